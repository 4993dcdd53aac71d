// The start of the page: the loading sign, and in its place the reason when the game cannot start
// or stops; the game's WebAssembly compiled; and, once the field is drawn, the manifest and the
// worker that keeps the site for play with no network.
//
// It is a plain page script, run before the game's script grevo.js, and not a part of it: it must
// run where grevo.js does not (refused by a policy, served under a wrong MIME type with nosniff,
// missing, or cut short) to say so, and it hands the game's runtime its Module before that
// runtime starts.
(function () {
  'use strict';
  var sign = document.getElementById('sign');
  // A script runs: the sign need not say in time that none does.
  sign.classList.add('watched');
  var served = /^https?:$/.test(location.protocol);
  var nothing = function () {};
  // The first reason is the one to tell: what follows from it says less.
  var failed = false;
  var fail = function (reason, offerReload) {
    if (failed) return;
    failed = true;
    var line = document.createElement('span');
    line.textContent = reason;
    sign.textContent = '';
    sign.appendChild(line);
    sign.classList.add('failed');
    sign.hidden = false;
    if (offerReload) {
      var reload = document.createElement('button');
      reload.type = 'button';
      reload.textContent = 'Reload';
      reload.addEventListener('click', function () {
        fetchAnew().then(function () {
          location.reload();
        });
      });
      line.append(' ', reload);
      reload.focus();
    }
  };
  var script = document.querySelector('script[src="grevo.js"]');
  script.addEventListener('error', function () {
    fail('Grevo cannot start: this browser refused to run its script grevo.js.');
  });
  var stopped = function (what) {
    var blocked = typeof WebAssembly !== 'object' || what instanceof WebAssembly.CompileError;
    fail(blocked ? 'Grevo cannot start: this browser does not run its WebAssembly here.'
                 : 'Grevo stopped: ' + what);
  };

  // The page's files fetched again past every cache: the worker's kept copy forgotten (the
  // worker unregistered, every build it kept dropped) and the browser's HTTP cache refreshed, so
  // that a reload, or the next visit, gets what the server has now. Where the page may keep
  // nothing (opened as a file, or in a frame sandboxed without its origin), there is nothing to
  // forget, and reading what it would keep throws.
  var fetchAnew = function () {
    if (!served) return Promise.resolve();
    var forgetting = [];
    try {
      var workers = navigator.serviceWorker;
      if (workers) {
        // The worker that answers this page may be keeping something for it right now, which
        // would bring back a build dropped here: it is told to forget too, once that is kept. A
        // worker of an older build may not know the word, and drops nothing itself.
        if (workers.controller) workers.controller.postMessage('grevo-forget');
        forgetting.push(workers.getRegistration().then(function (registration) {
          return registration && registration.unregister();
        }));
      }
      if (window.caches) {
        forgetting.push(caches.keys().then(function (names) {
          return Promise.all(names.filter(function (name) {
            return name === 'grevo' || name.startsWith('grevo-');
          }).map(function (name) {
            return caches.delete(name);
          }));
        }));
      }
    } catch (refused) {
      // Nothing kept, nothing to forget.
    }
    return Promise.all(forgetting).catch(nothing).then(function () {
      var files = [location.href.split('#')[0], 'start.js', 'grevo.js', 'page.css'];
      return Promise.all(files.map(function (file) {
        return fetch(file, { cache: 'reload' }).then(function (response) {
          return response.arrayBuffer();
        }).catch(nothing);
      }));
    });
  };
  // grevo.js arrived, but not as it was built: it did not run to its end, or its WebAssembly is
  // not WebAssembly. A copy the worker kept, or the browser's HTTP cache holds, may be the one at
  // fault, so both are forgotten at once, and the reload offered fetches anew.
  var cannotStart = function (reason) {
    if (failed) return;
    fail(reason, true);
    fetchAnew();
  };
  var kCutShort = 'Grevo cannot start: its script grevo.js arrived cut short or damaged.';
  var kWasmDamaged =
      'Grevo cannot start: the WebAssembly inside its script grevo.js arrived damaged.';

  // A page from a web server offers itself as an app and has the browser keep the site: it links
  // its manifest and registers its worker, sw.js, and on a visit that the worker opened from what
  // it keeps it has the browser look for a newer build, in the background. A page opened as a
  // file does neither: a browser fetches no manifest for a file but logs an error, and allows it
  // no worker. A page in another site's frame links no manifest, as a frame is no app; sandboxed
  // without its origin it may not even ask for a worker, and reading navigator.serviceWorker
  // throws there. A worker that cannot be had, or fails to register or update, costs the game
  // nothing: it plays as it does from a file, and the next visit tries again. Under a host that
  // requires Trusted Types the worker's address is one of the page's own policy, "grevo-worker",
  // which vouches for sw.js alone; a host that allows no policy of that name has no worker.
  var keepForOffline = function () {
    if (!served) return;
    if (window.top === window) {
      var manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = 'manifest.webmanifest';
      document.head.appendChild(manifest);
    }
    var workers = null;
    var worker = 'sw.js';
    try {
      workers = navigator.serviceWorker || null;
      if (workers !== null && window.trustedTypes) {
        worker = trustedTypes.createPolicy('grevo-worker', {
          createScriptURL: function (address) {
            if (address !== 'sw.js') throw new TypeError('grevo-worker vouches for sw.js alone');
            return address;
          },
        }).createScriptURL(worker);
      }
    } catch (refused) {
      return;
    }
    if (workers === null) return;
    var kept = workers.controller !== null;
    workers.register(worker).then(function (registration) {
      if (kept) return registration.update();
    }).catch(nothing);
  };

  // A whole grevo.js runs to its end without an error, asking on its way for its WebAssembly;
  // once that is instantiated, the runtime runs the game to its postRun at once. A script cut
  // short fails to parse, or stops with an error at the cut, or, cut between two statements,
  // leaves out one of these steps.
  var asked = false;
  var thrown = false;
  var started = false;
  window.addEventListener('error', function (event) {
    if (event.filename === script.src) thrown = true;
  });
  script.addEventListener('load', function () {
    if (!asked || thrown) cannotStart(kCutShort);
  });
  // out: whether `binary` is WebAssembly at all, which a policy that refuses to compile it does
  // not hide: validation compiles nothing. Where the check itself is refused, it is taken to be.
  var wellFormed = function (binary) {
    try {
      return WebAssembly.validate(binary);
    } catch (refused) {
      return true;
    }
  };

  // The game's runtime takes this object as its Module: it calls onAbort when it gives up,
  // instantiateWasm where it would fetch its WebAssembly, and postRun once the game has made its
  // window and drawn the field; the stage shows the captions once labelFace has settled.
  window.Module = {
    onAbort: stopped,
    // The WebAssembly lies inside grevo.js as base64, in the runtime's global wasmBinaryFile (the
    // name Debian's Emscripten gives it). It is decoded and compiled here, where the runtime
    // would fetch that data: address, which a page under a strict policy may not fetch.
    instantiateWasm: function (imports, receiveInstance) {
      asked = true;
      var binary;
      try {
        var text = atob(wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1));
        binary = new Uint8Array(text.length);
        for (var i = 0; i < text.length; ++i) binary[i] = text.charCodeAt(i);
      } catch (notBase64) {
        cannotStart(kWasmDamaged);
        return {};
      }
      WebAssembly.instantiate(binary, imports).then(function (result) {
        if (failed) return;
        // The runtime runs the game from inside this call, and a script cut short may throw
        // there: whatever comes of it, a game that has not started says so.
        try {
          receiveInstance(result.instance, result.module);
        } finally {
          if (!started) cannotStart(kCutShort);
        }
      }, function (error) {
        // A module that does not fit the script's imports is as damaged as one that is no module.
        if (error instanceof WebAssembly.LinkError || !wellFormed(binary)) {
          cannotStart(kWasmDamaged);
        } else {
          stopped(error);
        }
      });
      return {};
    },
    // The runtime may reach its postRun without having run main, where the script was cut just
    // before the call: the game has started only once it has made its stage.
    postRun: [function () {
      started = performance.getEntriesByName('grevo started').length > 0;
      if (started) keepForOffline();
    }],
    // The labels' face, fetched now, beside the game's script, rather than once the labels exist.
    labelFace: document.fonts.load('italic 900 16px "Grevo Labels"'),
  };
})();
