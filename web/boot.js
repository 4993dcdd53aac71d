// Before the game starts: the labels' face must be loaded, so that no caption is ever drawn in
// another one first. The face is declared in the stylesheet, which may still be on its way when
// this script runs; until it is there the browser knows no face to load.
Module['preRun'] = [function () {
  addRunDependency('label face');
  var sheet = document.querySelector('link[rel="stylesheet"]');
  var styled = new Promise(function (resolve) {
    if (sheet.sheet) return resolve();
    sheet.addEventListener('load', resolve);
    sheet.addEventListener('error', resolve);
  });
  styled.then(function () {
    return document.fonts.load('italic 900 16px Lato');
  }).finally(function () {
    removeRunDependency('label face');
  });
}];
