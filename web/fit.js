// The stage fitted to the browser window: its scale, and every control's box on whole device
// pixels at that scale, fitted again whenever the window or its pixel ratio changes.
mergeInto(LibraryManager.library, {
  $fit: {
    // The stage's size at 1:1, and its corner in device pixels of the page.
    size: [0, 0],
    corner: [0, 0],
    // Device pixels per pixel of the layout: the device pixel ratio, or less where the stage is
    // shrunk to fit.
    scale: 1,
    // Where the canvas's corner lies from the stage's, in device pixels, and what the field was
    // last painted for.
    canvasCorner: [0, 0],
    painted: '',
    // On a touch screen, the line that says how to steer.
    hint: null,

    // out: a CSS length of a whole number of device pixels.
    cssLength: function (devicePixels) {
      return devicePixels / window.devicePixelRatio + 'px';
    },

    // out: the fewest CSS pixels that make a whole number of device pixels (4 at 1.25, 3 at 2/3).
    pixelStep: function (ratio) {
      var step = 1;
      while (step < 100 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-5) ++step;
      return step;
    },

    // Sets a control's box from its rectangle on the stage: every edge on the device pixel nearest
    // to where the scaled layout puts it, the font scaled alike.
    position: function (index) {
      var element = page.controls[index];
      var r = page.rects[index];
      if (element === page.canvas) return;
      var left = Math.round(r[0] * fit.scale);
      var top = Math.round(r[1] * fit.scale);
      element.style.left = fit.cssLength(left);
      element.style.top = fit.cssLength(top);
      if (element.tagName === 'BUTTON') {
        // The browser's own button, its border and its font, shrunk as a whole: at a smaller font
        // alone its border would leave the caption no room.
        element.style.width = r[2] + 'px';
        element.style.height = r[3] + 'px';
        element.style.transform = 'scale(' + fit.scale / window.devicePixelRatio + ')';
        return;
      }
      element.style.width = fit.cssLength(Math.round((r[0] + r[2]) * fit.scale) - left);
      element.style.height = fit.cssLength(Math.round((r[1] + r[3]) * fit.scale) - top);
      if (page.fonts[index]) {
        element.style.fontSize = page.fonts[index] * fit.scale / window.devicePixelRatio + 'px';
      }
    },

    // The stage at 1:1 where it fits the visible part of the browser window, else at the largest
    // scale that fits; centred, its corner on a whole device pixel.
    stage: function () {
      var ratio = window.devicePixelRatio;
      var view = window.visualViewport;
      var roomWidth = Math.floor((view ? view.width : window.innerWidth) * ratio);
      var roomHeight = Math.floor((view ? view.height : window.innerHeight) * ratio);
      var scale = Math.min(ratio, roomWidth / fit.size[0], roomHeight / fit.size[1]);
      var width = Math.round(fit.size[0] * scale);
      var height = Math.round(fit.size[1] * scale);
      fit.scale = scale;
      fit.corner = [
        Math.ceil((view ? view.offsetLeft : 0) * ratio) + Math.floor((roomWidth - width) / 2),
        Math.ceil((view ? view.offsetTop : 0) * ratio) + Math.floor((roomHeight - height) / 2),
      ];
      page.stage.style.left = fit.cssLength(fit.corner[0]);
      page.stage.style.top = fit.cssLength(fit.corner[1]);
      page.stage.style.width = fit.cssLength(width);
      page.stage.style.height = fit.cssLength(height);
      for (var i = 0; i < page.controls.length; ++i) fit.position(i);
      if (page.canvas) fit.placeCanvas();
      if (fit.hint) fit.placeHint(roomWidth - width, roomHeight - height);
    },

    // On a touch screen a line outside the stage says how to steer: in the wider of the bands
    // that the stage leaves free, below it or to its right, and only where there is room for it.
    placeHint: function (freeWidth, freeHeight) {
      var ratio = window.devicePixelRatio;
      var below = freeHeight >= freeWidth;
      var band = Math.floor((below ? freeHeight : freeWidth) / 2);
      var left = fit.corner[0] + (below ? 0 : Math.round(fit.size[0] * fit.scale));
      var top = fit.corner[1] + (below ? Math.round(fit.size[1] * fit.scale) : 0);
      fit.hint.style.left = fit.cssLength(left);
      fit.hint.style.top = fit.cssLength(top);
      fit.hint.style.width = fit.cssLength(below ? Math.round(fit.size[0] * fit.scale) : band);
      fit.hint.style.height = fit.cssLength(below ? band : Math.round(fit.size[1] * fit.scale));
      fit.hint.hidden = band / ratio < 48;
    },

    // The canvas's box lies on whole device pixels that are also whole CSS pixels of the page, as
    // some engines place a canvas on whole CSS pixels and only then scale it to the device: off
    // them, the cells would be resampled and blurred. So the box reaches from such a pixel at or
    // before the field's corner to one at or after its far corner, over the black ground there,
    // and the cells are drawn into it where the scaled layout puts them. Its backing store has the
    // device pixels of the box one to one, and the field is painted anew whenever they move.
    placeCanvas: function () {
      var ratio = window.devicePixelRatio;
      var step = fit.pixelStep(ratio) * ratio;
      var f = page.field;
      var near = function (start, at) {
        return Math.round(Math.floor((start + Math.round(at * fit.scale)) / step) * step);
      };
      var far = function (start, at) {
        return Math.round(Math.ceil((start + Math.round(at * fit.scale)) / step) * step);
      };
      var left = near(fit.corner[0], f[0]);
      var top = near(fit.corner[1], f[1]);
      var width = far(fit.corner[0], f[0] + f[2]) - left;
      var height = far(fit.corner[1], f[1] + f[3]) - top;
      fit.canvasCorner = [left - fit.corner[0], top - fit.corner[1]];
      page.canvas.style.left = fit.cssLength(fit.canvasCorner[0]);
      page.canvas.style.top = fit.cssLength(fit.canvasCorner[1]);
      page.canvas.style.width = fit.cssLength(width);
      page.canvas.style.height = fit.cssLength(height);
      var painted = [fit.scale, fit.canvasCorner, width, height].join(' ');
      if (painted === fit.painted) return;
      fit.painted = painted;
      page.canvas.width = width;
      page.canvas.height = height;
      page.fillStyle = '';
      page.repaint();
    },

    // Refits whenever the room or the ratio of device to CSS pixels changes. A window moved to a
    // screen of another density changes the ratio without a resize: only the media query on the
    // resolution tells of it, once per ratio.
    refitOnChanges: function () {
      window.addEventListener('resize', fit.stage);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', fit.stage);
      if (screen.orientation) screen.orientation.addEventListener('change', fit.stage);
      var watchRatio = function () {
        matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener(
          'change', function () {
            fit.stage();
            watchRatio();
          }, { once: true });
      };
      watchRatio();
    },
  },
});
