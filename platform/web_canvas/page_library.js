// SPDX-License-Identifier: MIT
// What the program's C library does differently in the page. Its fsync
// would write the whole of the browser's folder through to the browser's
// storage, which also takes out of it every file kept there meanwhile by
// another tab of the page. The folder is in memory, with nothing to flush;
// each save is written through to the storage, that file alone, once it
// is in place (keepInStorage).
mergeInto(LibraryManager.library, {
  fd_sync__sig: 'ii',
  fd_sync: function(fd) {
    return FS.streams[fd] ? 0 : {{{ cDefine('EBADF') }}};
  },
});
