// Once the field is drawn, the page has the browser keep the site for play with no network (the
// worker sw.js). Only a page from a web server may have a worker: opened as a file, it plays as
// before. A worker that fails to register costs the game nothing, and the next visit tries again.
Module['postRun'] = [function () {
  if (!/^https?:$/.test(location.protocol) || !('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch(function () {});
}];
