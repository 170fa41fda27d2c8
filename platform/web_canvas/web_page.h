#pragma once
// SPDX-License-Identifier: MIT
// What the program tells the page around its canvas, and the folder kept in
// the browser's own storage (IndexedDB) where its files live.

#include <string>

namespace qwell::platform {

// Makes `folder` the folder kept in the browser's storage and fills it with
// what was kept there before; false when the browser keeps nothing (it
// then holds files until the page is left).
bool openStorageFolder(const std::string& folder);

// Writes the file at `path` through to the browser's storage, when it lies
// in the storage folder (elsewhere it lasts only until the page is left);
// 0, or the system error number that says why it could not (ENOSPC when the
// browser's quota is used up).
int keepInStorage(const std::string& path);

// Whether leaving the page should ask first (the Dictionary holds changes
// that no file holds).
void setLeavingAsks(bool asks);

// The program has ended with `exitCode`: the page says so and offers to start
// it again.
void showProgramEnded(int exitCode);

}  // namespace qwell::platform
