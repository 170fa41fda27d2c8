// SPDX-License-Identifier: MIT

#include "platform/web_canvas/web_page.h"

#include <emscripten.h>

#include <cerrno>

// The bodies are JavaScript, kept to what the C++ formatter leaves as it
// is (no arrow functions).

// Mounts the browser's storage at `folder` and reads it in; 0 on success.
EM_ASYNC_JS(int, qwell_page_open_storage, (const char* folder), {
  var path = UTF8ToString(folder);
  QwellPage.folder = path;
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    return 1;
  }
  return await new Promise(function(resolve) {
    FS.syncfs(
        true, function(error) { resolve(error ? 1 : 0); });
  });
});

// Writes the file at `path` through to the browser's storage: 0, 1 when the
// quota is used up, 2 for any other refusal.
EM_ASYNC_JS(int, qwell_page_keep_file, (const char* path), {
  var name = UTF8ToString(path);
  return await new Promise(function(resolve) {
    QwellPage.keepFile(
        name, function(error) { resolve(QwellPage.storageFailure(error)); });
  });
});

EM_JS(void, qwell_page_leaving_asks, (int asks), { QwellPage.setLeavingAsks(asks != 0); });

EM_JS(void, qwell_page_ended, (int code), { QwellPage.programEnded(code); });

namespace qwell::platform {

bool openStorageFolder(const std::string& folder) {
  return qwell_page_open_storage(folder.c_str()) == 0;
}

int keepInStorage(const std::string& path) {
  switch (qwell_page_keep_file(path.c_str())) {
    case 0:
      return 0;
    case 1:
      return ENOSPC;
    default:
      return EIO;
  }
}

void setLeavingAsks(bool asks) {
  static int told = -1;
  if (told == int(asks)) return;
  told = int(asks);
  qwell_page_leaving_asks(asks ? 1 : 0);
}

void showProgramEnded(int exitCode) {
  qwell_page_ended(exitCode);
}

}  // namespace qwell::platform
