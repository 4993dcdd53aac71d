// Once the field is drawn, the page has the browser keep the site for play with no network (the
// worker sw.js), and a page that the worker opened has it look for a newer build to keep next.
// Only a page from a web server may have a worker: opened as a file, it plays as before. A worker
// that fails to register or update costs the game nothing, and the next visit tries again.
Module['postRun'] = [function () {
  if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
  var kept = navigator.serviceWorker.controller !== null;
  navigator.serviceWorker.register('sw.js').then(function (registration) {
    if (kept) return registration.update();
  }).catch(function () {});
}];
