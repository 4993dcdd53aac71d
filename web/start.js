// The start of the page: the loading sign, and in its place the reason when the game cannot start
// or stops; the game's WebAssembly compiled; and, once the field is drawn, the manifest and the
// worker that keeps the site for play with no network.
//
// It is a plain page script, run before the game's script grevo.js, and not a part of it: it must
// run where grevo.js does not (refused by a policy, served under a wrong MIME type with nosniff,
// or missing) to say so, and it hands the game's runtime its Module before that runtime starts.
(function () {
  'use strict';
  var sign = document.getElementById('sign');
  // A script runs: the sign need not say in time that none does.
  sign.classList.add('watched');
  var fail = function (reason) {
    sign.textContent = reason;
    sign.classList.add('failed');
    sign.hidden = false;
  };
  document.querySelector('script[src="grevo.js"]').addEventListener('error', function () {
    fail('Grevo cannot start: this browser refused to run its script grevo.js.');
  });
  var stopped = function (what) {
    var blocked = typeof WebAssembly !== 'object' || what instanceof WebAssembly.CompileError;
    fail(blocked ? 'Grevo cannot start: this browser does not run its WebAssembly here.'
                 : 'Grevo stopped: ' + what);
  };

  // A page from a web server offers itself as an app and has the browser keep the site: it links
  // its manifest and registers its worker, sw.js, and on a visit that the worker opened from what
  // it keeps it has the browser look for a newer build, in the background. A page opened as a
  // file does neither: a browser fetches no manifest for a file but logs an error, and allows it
  // no worker. A page in another site's frame links no manifest, as a frame is no app; sandboxed
  // without its origin it may not even ask for a worker, and reading navigator.serviceWorker
  // throws there. A worker that cannot be had, or fails to register or update, costs the game
  // nothing: it plays as it does from a file, and the next visit tries again.
  var keepForOffline = function () {
    if (!/^https?:$/.test(location.protocol)) return;
    if (window.top === window) {
      var manifest = document.createElement('link');
      manifest.rel = 'manifest';
      manifest.href = 'manifest.webmanifest';
      document.head.appendChild(manifest);
    }
    var workers = null;
    try {
      workers = navigator.serviceWorker || null;
    } catch (refused) {
      return;
    }
    if (workers === null) return;
    var kept = workers.controller !== null;
    workers.register('sw.js').then(function (registration) {
      if (kept) return registration.update();
    }).catch(function () {});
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
      var text = atob(wasmBinaryFile.slice(wasmBinaryFile.indexOf(',') + 1));
      var binary = new Uint8Array(text.length);
      for (var i = 0; i < text.length; ++i) binary[i] = text.charCodeAt(i);
      WebAssembly.instantiate(binary, imports).then(function (result) {
        receiveInstance(result.instance, result.module);
      }, stopped);
      return {};
    },
    postRun: [keepForOffline],
    // The labels' face, fetched now, beside the game's script, rather than once the labels exist.
    labelFace: document.fonts.load('italic 900 16px "Grevo Labels"'),
  };
})();
