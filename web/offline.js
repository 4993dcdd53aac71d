// Once the field is drawn, a page from a web server offers itself as an app and has the browser
// keep the site for play with no network: it links its manifest and registers its worker, sw.js,
// and on a visit that the worker opened it has the browser look for a newer build to keep. A page
// opened as a file does neither: a browser fetches no manifest for a file but logs an error, and
// allows it no worker; it plays as before. A worker that fails to register or update costs the
// game nothing, and the next visit tries again.
(Module['postRun'] = Module['postRun'] || []).push(function () {
  if (!/^https?:$/.test(location.protocol)) return;
  var manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  if (!('serviceWorker' in navigator)) return;
  var kept = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.register('sw.js').then(function (registration) {
    if (kept) return registration.update();
  }).catch(function () {});
});
