// The page's side of src/app/web/WebGame.cpp (linked with --js-library): the data folder on
// IndexedDB, the marks of the start-up and the messages to the page.
mergeInto(LibraryManager.library, {
  // A named moment of the start-up, on the page's performance timeline ("skyhop:NAME").
  skyhop_js_mark: function (name) {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark('skyhop:' + UTF8ToString(name));
  },

  // Mounts the data folder on IndexedDB and calls skyhop_web_start once what is stored there has
  // been read back (at once when nothing is stored yet). Where the browser has no IndexedDB (some private modes) the game runs on
  // memory only and says so.
  skyhop_js_mount__deps: ['$FS', '$IDBFS'],
  skyhop_js_mount: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    var start = function () { Module['_skyhop_web_start'](); };
    try {
      FS.mkdir(dir);
    } catch (e) {}
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      console.error('skyhop: no persistent storage; saves last until the page closes');
      start();
      return;
    }
    var flush = function () { FS.syncfs(false, function () {}); };
    window.addEventListener('pagehide', flush);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') flush();
    });
    var readBack = function () {
      FS.syncfs(true, function (err) {
        if (err) console.error('skyhop: cannot read the saved game: ' + err);
        start();
      });
    };
    // The page asked the browser early whether anything is stored (shell.html): on a first visit
    // there is nothing to read back, and the first flush creates the storage.
    if (Module['skyhopStored']) {
      Module['skyhopStored'].then(function (stored) {
        if (stored) readBack();
        else start();
      });
    } else {
      readBack();
    }
  },

  // Hands the data folder to IndexedDB; skyhop_web_synced(1 or 0) when done.
  skyhop_js_sync__deps: ['$FS'],
  skyhop_js_sync: function () {
    FS.syncfs(false, function (err) {
      if (err) console.error('skyhop: saving to the browser storage failed: ' + err);
      Module['_skyhop_web_synced'](err ? 0 : 1);
    });
  },

  skyhop_js_error: function (message) {
    if (Module['skyhopError']) Module['skyhopError'](UTF8ToString(message));
  },

  skyhop_js_first_frame: function () {
    if (Module['skyhopFirstFrame']) Module['skyhopFirstFrame']();
  }
});
