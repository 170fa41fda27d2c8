// SPDX-License-Identifier: MIT

#include "platform/dialogs/file_dialog.h"

#include "platform/charset/cp1252.h"
#include "platform/charset/shown_text.h"
#include "platform/dialogs/dialog.h"
#include "platform/dialogs/file_name_model.h"

namespace qwell::platform {

namespace fs = std::filesystem;

namespace {

// Runs the file-name dialog on top of a FileNameModel, which does the listing and the deciding.
// List and button notifications arrive in onCommand, which copies a selected file name into the
// field, opens a folder, or hands the field's name to choose. The model's outcome then leaves the
// dialog as it is, shows the new folder or mask through showFolder, or ends the dialog with a
// path. runFileDialog wraps the modal run and remembers the last folder for the next one.
constexpr int NAME_FIELD = 100;
constexpr int FOLDER_TEXT = 101;
constexpr int FILE_LIST = 102;
constexpr int FOLDER_LIST = 103;

DialogTemplate fileDialogTemplate(std::string_view caption) {
  DialogTemplate t;
  t.name = std::string(caption);
  t.className = "BORDLG";
  t.caption = std::string(caption);
  t.x = 40;
  t.y = 16;
  t.width = 234;
  t.height = 140;
  t.style = 0x80C800C0;
  // The order matters: a label's underlined letter moves the focus to the control after it, so
  // each label stands before its field or list. FileDialog uses the four named controls without a
  // null check, so their ids and classes must match its casts.
  t.controls = {
      {"STATIC", "File &name:", -1, 6, 4, 60, 8, 0x50020000},
      {"EDIT", "", NAME_FIELD, 6, 12, 180, 8, 0x50810000},
      {"STATIC", "&Files:", -1, 6, 36, 60, 8, 0x50020000},
      {"LISTBOX", "", FILE_LIST, 6, 44, 108, 92, 0x50A10001},
      // The folder's name and its list: Alt+D and Alt+O both go to the list.
      {"STATIC", "Fol&der:", -1, 6, 24, 30, 8, 0x50020000},
      {"STATIC", "", FOLDER_TEXT, 36, 24, 192, 8, 0x50020000},
      {"STATIC", "F&olders:", -1, 120, 36, 60, 8, 0x50020000},
      {"LISTBOX", "", FOLDER_LIST, 120, 44, 66, 92, 0x50A10001},
      {"BorBtn", "", 1, 192, 44, 36, 24, 0x50010000},
      {"BorBtn", "", 2, 192, 72, 36, 24, 0x50010000},
  };
  return t;
}

// The field holds the program's 8-bit text; names on disk are UTF-8.
std::string fieldToUtf8(std::string_view field) {
  std::string out;
  for (char c : field) appendUtf8(out, cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

// The name as the field can hold it, or nothing when it has characters
// the field's character set lacks.
std::optional<std::string> utf8ToField(std::string_view name) {
  std::string out;
  for (std::size_t i = 0; i < name.size();) {
    char32_t cp = nextUtf8(name, i);
    auto byte = unicodeToCp1252(cp);
    // One character outside the field's set rejects the whole name, so a converted name is never a
    // partial one.
    if (cp == U'\uFFFD' || !byte) return std::nullopt;
    out += char(*byte);
  }
  return out;
}

// The control pointers are borrowed from the base class, which is built first and owns the
// controls. The model holds the folder and mask; after changing either, call showFolder so that
// the lists and the field follow.
class FileDialog : public Dialog {
 public:
  FileDialog(WindowSystem& system, HWND owner, std::string_view caption, std::string_view mask,
             fs::path start)
      : Dialog(system, owner, fileDialogTemplate(caption)),
        model_(std::move(start), std::string(mask)),
        name_(dynamic_cast<EditControl*>(control(NAME_FIELD))),
        folder_(dynamic_cast<StaticControl*>(control(FOLDER_TEXT))),
        files_(dynamic_cast<ListBoxControl*>(control(FILE_LIST))),
        folders_(dynamic_cast<ListBoxControl*>(control(FOLDER_LIST))) {
    folder_->setPath(true);
    files_->setUtf8(true);
    folders_->setUtf8(true);
    showFolder();
  }

  const std::optional<fs::path>& chosen() const { return chosen_; }
  const fs::path& folder() const { return model_.folder(); }

  // A double click on a file chooses what the field holds, not the list's text, and so relies on
  // the selection change having put the name there.
  void onCommand(int id, int code) override {
    if (id == FILE_LIST) {
      const std::string* name = files_->list().selectedText();
      if (name && code == LBN_SELCHANGE) putName(*name);
      if (name && code == LBN_DBLCLK) choose(nameInField());
    } else if (id == FOLDER_LIST && code == LBN_DBLCLK) {
      openSelectedFolder();
    } else if (id == ID_OK && code == BN_CLICKED) {
      // With the focus on a selected folder, OK opens that folder and leaves the dialog running,
      // whatever the field says.
      if (focused() == folders_ && folders_->list().selectedText())
        openSelectedFolder();
      else
        choose(nameInField());
    } else {
      Dialog::onCommand(id, code);
    }
  }

 private:
  void showFolder() {
    std::string folder = model_.folder().string();
    // A folder that cannot be listed says why, rather than looking empty.
    if (!model_.listingError().empty()) folder += " (" + model_.listingError() + ")";
    folder_->setText(folder);
    files_->list().setItems(model_.files());
    folders_->list().setItems(model_.folders());
    name_->setText(fieldFor(model_.mask()));
    // Selecting comes after setText, which drops the selection, so that typing replaces the mask.
    name_->edit().selectAll();
    picked_.reset();
    refresh();
  }
  std::string fieldFor(const std::string& utf8) {
    auto field = utf8ToField(utf8);
    return field ? *field : std::string();
  }
  void putName(const std::string& raw) {
    auto field = utf8ToField(raw);
    // A name the field cannot show is kept as it is on disk, and shown as
    // nearly as the field can.
    std::string shown = field ? *field : utf8ToCp1252Shown(raw);
    name_->setText(shown);
    // The pair is needed just when the conversion lost something; a name the field can hold
    // converts back from the field's text.
    picked_ =
        field ? std::nullopt : std::optional<std::pair<std::string, std::string>>({shown, raw});
    refresh();
  }
  // The raw name counts only while the field still shows exactly what putName wrote. After an edit
  // the typed text is used instead.
  std::string nameInField() const {
    if (picked_ && picked_->first == name_->text()) return picked_->second;
    return fieldToUtf8(name_->text());
  }
  void openSelectedFolder() {
    if (const std::string* name = folders_->list().selectedText()) {
      model_.openFolder(*name);
      showFolder();
    }
  }
  // Stay, the outcome for an empty name, changes nothing. A new mask or folder puts the focus back
  // on the field, where the mask is selected again.
  void choose(const std::string& name) {
    FileNameModel::Outcome outcome = model_.enter(name);
    switch (outcome.kind) {
      case FileNameModel::Outcome::Stay:
        return;
      case FileNameModel::Outcome::NewMask:
      case FileNameModel::Outcome::NewFolder:
        showFolder();
        setFocus(name_);
        return;
      case FileNameModel::Outcome::Chosen:
        chosen_ = outcome.chosen;
        endDialog(ID_OK);
        return;
    }
  }

  FileNameModel model_;
  EditControl* name_;
  StaticControl* folder_;
  ListBoxControl* files_;
  ListBoxControl* folders_;
  std::optional<std::pair<std::string, std::string>> picked_;  // shown, raw
  std::optional<fs::path> chosen_;
};

}  // namespace

std::optional<fs::path> runFileDialog(WindowSystem& system, HWND owner, std::string_view caption,
                                      std::string_view mask, FileDialogFolder& start) {
  auto dialog = std::make_unique<FileDialog>(system, owner, caption, mask, start.folder());
  std::optional<fs::path> chosen;
  fs::path ended;
  // The run releases the dialog; what it decided is taken as it ends.
  int result = executeDialog(std::move(dialog), [&](Dialog& d) {
    auto& f = static_cast<FileDialog&>(d);
    chosen = f.chosen();
    ended = f.folder();
  });
  // The folder is remembered after a cancel too; it is empty here only if the callback never set
  // it.
  if (!ended.empty()) {
    std::error_code error;
    // A typed path can lead out of the listed folder: choosing /tmp/a.dic while /home is listed
    // remembers /tmp. If the parent is not an existing folder, the listed one is kept.
    fs::path folder = chosen ? chosen->parent_path() : ended;
    start.remember(fs::is_directory(folder, error) ? folder : ended);
  }
  return result == ID_OK ? chosen : std::nullopt;
}

}  // namespace qwell::platform
