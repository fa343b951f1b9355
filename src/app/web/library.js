// The page's side of src/app/web/WebGame.cpp (linked with --js-library): the data folder on
// IndexedDB, the marks of the start-up and the messages to the page.
mergeInto(LibraryManager.library, {
  // A named moment of the start-up, on the page's performance timeline ("skyhop:NAME").
  skyhop_js_mark: function (name) {
    if (typeof performance !== 'undefined' && performance.mark) performance.mark('skyhop:' + UTF8ToString(name));
  },

  // Mounts the data folder on IndexedDB and calls skyhop_web_start once what is stored there has
  // been read back. The page never waits on the storage without saying so: when the database
  // does not open within a few seconds (another Skyhop tab or an old copy of the page holds it),
  // or the browser refuses it (private mode, no space, blocked), the page says what happened and
  // offers to try again or to play without saving. Playing without saving never writes, so a
  // stored game is never replaced by the new one.
  skyhop_js_mount__deps: ['$FS', '$IDBFS'],
  skyhop_js_mount: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    var st = Module['skyhopStorage'] = { dir: dir, db: null, opening: false, failed: false, noSave: false,
                                         started: false, waiting: [] };
    var page = function (kind) { if (Module['skyhopStorageProblem']) Module['skyhopStorageProblem'](kind); };
    var clear = function () { if (Module['skyhopStorageProblem']) Module['skyhopStorageProblem'](null); };
    var start = function () {
      if (st.started) return;
      st.started = true;
      clear();
      Module['_skyhop_web_start']();
    };
    try {
      FS.mkdir(dir);
    } catch (e) {}
    try {
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      st.noSave = true;
      page('refused');
      return;
    }
    // The connection IDBFS uses, opened here so that its answers (or the lack of one) are seen.
    var open = function (done) {
      if (st.db) return done(null);
      st.waiting.push(done);
      if (st.opening) return;
      st.opening = true;
      var finish = function (err) {
        st.opening = false;
        var list = st.waiting;
        st.waiting = [];
        list.forEach(function (f) { f(err); });
      };
      var req;
      try {
        req = IDBFS.indexedDB().open(dir, IDBFS.DB_VERSION);
      } catch (e) {
        return finish(e);
      }
      req.onupgradeneeded = function (e) {
        var db = e.target.result, tx = e.target.transaction;
        var store = db.objectStoreNames.contains(IDBFS.DB_STORE_NAME) ? tx.objectStore(IDBFS.DB_STORE_NAME)
                                                                       : db.createObjectStore(IDBFS.DB_STORE_NAME);
        if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
      };
      req.onsuccess = function () {
        var db = req.result;
        // A newer copy of the page asking for the database gets it: this one reopens when it
        // next saves.
        db.onversionchange = function () { db.close(); if (st.db === db) { st.db = null; delete IDBFS.dbs[dir]; } };
        st.db = db;
        IDBFS.dbs[dir] = db;
        finish(null);
      };
      req.onerror = function (e) {
        e.preventDefault();
        finish(req.error || new Error('the storage did not open'));
      };
      req.onblocked = function () { page('busy'); };
    };
    var readBack = function () {
      var answered = false;
      var slow = setTimeout(function () { if (!answered && !st.started) page('busy'); }, 4000);
      open(function (err) {
        answered = true;
        clearTimeout(slow);
        if (st.started) return;  // the player went on without saving meanwhile
        if (err) {
          console.error('skyhop: the browser storage did not open: ' + err);
          return page(/quota/i.test(String(err && err.name) + err) ? 'full' : 'refused');
        }
        FS.syncfs(true, function (err) {
          if (st.started) return;
          if (err) {
            console.error('skyhop: cannot read the saved game: ' + err);
            return page('unreadable');
          }
          start();
        });
      });
    };
    Module['skyhopRetryStorage'] = function () {
      if (st.started) return;
      clear();
      readBack();
    };
    Module['skyhopPlayWithoutSaving'] = function () {
      if (st.started) return;
      st.noSave = true;
      start();
    };
    // Hands what is not yet stored to the browser when the page goes away, on the connection
    // that is already open: a database first created or opened while the page is being put
    // away can be left half-open by the browser and then holds up every later visit.
    var flush = function (then) {
      if (!st.db || st.noSave || !st.started || Module['_skyhop_web_persisted']()) return then && then();
      FS.syncfs(false, function () { if (then) then(); });
    };
    window.addEventListener('pagehide', function (e) {
      flush(function () {
        // Kept for a return (the back button)? Let go of the database meanwhile; the next
        // save opens it again.
        if (e.persisted && st.db) { st.db.close(); st.db = null; delete IDBFS.dbs[dir]; }
      });
    });
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') flush();
    });
    Module['skyhopOpenStorage'] = open;
    // The page asked the browser early whether anything is stored (shell.html): on a first visit
    // there is nothing to read back, so the game starts at once while the database is created.
    if (Module['skyhopStored']) {
      Module['skyhopStored'].then(function (stored) {
        if (stored) return readBack();
        start();
        var answered = false;
        var slow = setTimeout(function () { if (!answered) page('cannot-save'); }, 4000);
        open(function (err) {
          answered = true;
          clearTimeout(slow);
          if (err) {
            st.failed = true;
            page('cannot-save');
          } else if (Module['skyhopStorageProblem']) {
            clear();  // it opened after all: saving works
          }
        });
      });
    } else {
      readBack();
    }
  },

  // Hands the data folder to IndexedDB; skyhop_web_synced(1 or 0) when done. Without storage
  // (the player chose to play without saving) nothing is written and every write counts as done.
  skyhop_js_sync__deps: ['$FS'],
  skyhop_js_sync: function () {
    var st = Module['skyhopStorage'];
    if (!st || st.noSave) return Module['_skyhop_web_synced'](1);
    var done = function (err) {
      if (!err) {
        st.failed = false;
        return Module['_skyhop_web_synced'](1);
      }
      console.error('skyhop: saving to the browser storage failed: ' + err);
      if (!st.failed && Module['skyhopStorageProblem'])
        Module['skyhopStorageProblem'](/quota/i.test(String(err && err.name) + err) ? 'full-later' : 'cannot-save');
      st.failed = true;
      // Tried again a little later, not on every frame.
      setTimeout(function () { Module['_skyhop_web_synced'](0); }, 3000);
    };
    Module['skyhopOpenStorage'](function (err) {
      if (err) return done(err);
      FS.syncfs(false, done);
    });
  },

  // kind: "draw" (no WebGL 2 canvas) or "start" (the game itself could not start).
  skyhop_js_error: function (kind, message) {
    if (Module['skyhopError']) Module['skyhopError'](UTF8ToString(kind), UTF8ToString(message));
  },

  // The haptics of a phone's browser (app/SdlHaptics.cpp): whether it can vibrate, and a pulse.
  skyhop_js_can_vibrate: function () {
    return typeof navigator !== 'undefined' && typeof navigator.vibrate === 'function' ? 1 : 0;
  },
  skyhop_js_vibrate: function (ms) {
    try { navigator.vibrate(ms); } catch (e) {}
  },

  // The progress file (app/web/WebGame.cpp): handed to the browser as a download of that name.
  skyhop_js_download: function (namePtr, bytesPtr, length) {
    var name = UTF8ToString(namePtr);
    try {
      var url = URL.createObjectURL(new Blob([HEAPU8.slice(bytesPtr, bytesPtr + length)], { type: 'application/json' }));
      var a = document.createElement('a');
      a.href = url;
      a.download = name;
      a.style.display = 'none';
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(url); }, 60000);
    } catch (e) {
      console.error('skyhop: the progress file could not be offered: ' + e);
    }
  },

  // The page's file picker for a progress file: the first maxBytes bytes of the picked file go to
  // `path` in the game's memory file system, then skyhop_web_file_chosen(name, 1); a closed
  // picker answers 0 and a file that cannot be read -1.
  skyhop_js_choose_file__deps: ['$FS'],
  skyhop_js_choose_file: function (pathPtr, maxBytes) {
    var path = UTF8ToString(pathPtr);
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.json,application/json';
    input.style.display = 'none';
    var answered = false;
    var answer = function (name, ok) {
      if (answered) return;
      answered = true;
      input.remove();
      Module.ccall('skyhop_web_file_chosen', null, ['string', 'number'], [name, ok]);
    };
    input.addEventListener('cancel', function () { answer('', 0); });
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      if (!file) return answer('', 0);
      file.slice(0, maxBytes).arrayBuffer().then(function (buffer) {
        try {
          FS.writeFile(path, new Uint8Array(buffer));
        } catch (e) {
          console.error('skyhop: the chosen file could not be handed to the game: ' + e);
          return answer(file.name, -1);
        }
        answer(file.name, 1);
      }, function (e) {
        console.error('skyhop: the chosen file could not be read: ' + e);
        answer(file.name, -1);
      });
    });
    document.body.appendChild(input);
    input.click();
  },

  // 1 on a device driven by touch (a phone or tablet), where key hints mean nothing.
  skyhop_js_touch_device: function () {
    var coarse = typeof matchMedia === 'function' && matchMedia('(any-pointer: coarse)').matches;
    return coarse || (navigator.maxTouchPoints || 0) > 0 ? 1 : 0;
  },

  // What the page's device is, into out[0..5]: device pixels per page pixel, 1 for touch, and
  // the safe-area insets (left, top, right, bottom) the browser gives the page through
  // env(safe-area-inset-*), in device pixels. Measured on a hidden element padded by them, again
  // at once when the page's shape changes (a turn, full screen, the browser's bars) and else
  // twice a second, for a browser that changes them without saying so.
  skyhop_js_device: function (out) {
    var d = Module['skyhopDevice'];
    if (!d) {
      d = Module['skyhopDevice'] = { probe: null, insets: null, at: 0 };
      var stale = function () { d.insets = null; };
      window.addEventListener('resize', stale);
      window.addEventListener('orientationchange', stale);
      document.addEventListener('fullscreenchange', stale);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', stale);
    }
    var ratio = window.devicePixelRatio || 1;
    var now = performance.now();
    if (now - d.at >= 500) d.insets = null;
    if (!d.insets) {
      d.at = now;
      if (!d.probe) {
        d.probe = document.createElement('div');
        d.probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
          'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) ' +
          'env(safe-area-inset-left,0px)';
        document.body.appendChild(d.probe);
      }
      var cs = getComputedStyle(d.probe);
      var px = function (v) { var n = parseFloat(v); return isFinite(n) && n > 0 ? n : 0; };
      d.insets = [px(cs.paddingLeft), px(cs.paddingTop), px(cs.paddingRight), px(cs.paddingBottom)];
    }
    var touch = (typeof matchMedia === 'function' && matchMedia('(any-pointer: coarse)').matches) ||
                (navigator.maxTouchPoints || 0) > 0;
    HEAPF32[(out >> 2) + 0] = ratio;
    HEAPF32[(out >> 2) + 1] = touch ? 1 : 0;
    for (var i = 0; i < 4; i++) HEAPF32[(out >> 2) + 2 + i] = d.insets[i] * ratio;
  },

  // The page's languages, most wanted first ("es-ES,es,en"), into out (size bytes).
  skyhop_js_locales: function (out, size) {
    var list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    stringToUTF8(Array.prototype.join.call(list, ','), out, size);
  },

  skyhop_js_first_frame: function () {
    if (Module['skyhopFirstFrame']) Module['skyhopFirstFrame']();
  }
});
