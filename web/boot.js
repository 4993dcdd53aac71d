// Before the game starts: the labels' face must be loaded, so that no caption is ever drawn in
// another one first.
Module['preRun'] = [function () {
  addRunDependency('label face');
  document.fonts.load('italic 900 16px Lato').finally(function () {
    removeRunDependency('label face');
  });
}];
