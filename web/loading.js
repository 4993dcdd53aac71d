// What the page says until the game has made its stage: the loading sign, and in its place the
// reason when the game cannot start. It runs before the game's script, so it sees that script
// refused (a policy, a wrong MIME type under nosniff) and the WebAssembly failing.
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
  // The game's runtime takes this object as its Module and calls onAbort when it gives up.
  window.Module = {
    onAbort: function (what) {
      var blocked = typeof WebAssembly !== 'object' || what instanceof WebAssembly.CompileError;
      fail(blocked ? 'Grevo cannot start: this browser does not run its WebAssembly here.'
                   : 'Grevo stopped: ' + what);
    },
  };
  // The labels' face is fetched now, beside the game's script, rather than once the labels exist.
  document.fonts.load('italic 900 16px "Grevo Labels"');
})();
