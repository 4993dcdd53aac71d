// The page side of the browser front end: the stage's controls as elements and the field as one
// canvas. It decides nothing; the WebAssembly side says what to show and gets the keys and clicks.
mergeInto(LibraryManager.library, {
  $page: {
    stage: null,
    size: [0, 0],
    // The stage's corner in device pixels of the page.
    corner: [0, 0],
    controls: [],
    rects: [],
    fonts: [],
    canvas: null,
    context: null,
    field: null,
    repaint: null,
    // Device pixels per pixel of the layout: the device pixel ratio, or less where the stage is
    // shrunk to fit.
    scale: 1,
    // Where the canvas's corner lies from the stage's, in device pixels, and what the field was
    // last painted for.
    canvasCorner: [0, 0],
    painted: '',
    fillStyle: '',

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
      var left = Math.round(r[0] * page.scale);
      var top = Math.round(r[1] * page.scale);
      element.style.left = page.cssLength(left);
      element.style.top = page.cssLength(top);
      if (element.tagName === 'BUTTON') {
        // The browser's own button, its border and its font, shrunk as a whole: at a smaller font
        // alone its border would leave the caption no room.
        element.style.width = r[2] + 'px';
        element.style.height = r[3] + 'px';
        element.style.transform = 'scale(' + page.scale / window.devicePixelRatio + ')';
        return;
      }
      element.style.width = page.cssLength(Math.round((r[0] + r[2]) * page.scale) - left);
      element.style.height = page.cssLength(Math.round((r[1] + r[3]) * page.scale) - top);
      if (page.fonts[index]) {
        element.style.fontSize = page.fonts[index] * page.scale / window.devicePixelRatio + 'px';
      }
    },

    place: function (element, left, top, width, height, fontPixels) {
      page.stage.appendChild(element);
      page.controls.push(element);
      page.rects.push([left, top, width, height]);
      page.fonts.push(fontPixels);
      page.position(page.controls.length - 1);
      return page.controls.length - 1;
    },

    // The stage at 1:1 where it fits the visible part of the browser window, else at the largest
    // scale that fits; centred, its corner on a whole device pixel.
    fit: function () {
      var ratio = window.devicePixelRatio;
      var view = window.visualViewport;
      var roomWidth = Math.floor((view ? view.width : window.innerWidth) * ratio);
      var roomHeight = Math.floor((view ? view.height : window.innerHeight) * ratio);
      var scale = Math.min(ratio, roomWidth / page.size[0], roomHeight / page.size[1]);
      var width = Math.round(page.size[0] * scale);
      var height = Math.round(page.size[1] * scale);
      page.scale = scale;
      page.corner = [
        Math.ceil((view ? view.offsetLeft : 0) * ratio) + Math.floor((roomWidth - width) / 2),
        Math.ceil((view ? view.offsetTop : 0) * ratio) + Math.floor((roomHeight - height) / 2),
      ];
      page.stage.style.left = page.cssLength(page.corner[0]);
      page.stage.style.top = page.cssLength(page.corner[1]);
      page.stage.style.width = page.cssLength(width);
      page.stage.style.height = page.cssLength(height);
      for (var i = 0; i < page.controls.length; ++i) page.position(i);
      if (page.canvas) page.placeCanvas();
      if (page.hint) page.placeHint(roomWidth - width, roomHeight - height);
    },

    // On a touch screen a line outside the stage says how to steer: in the wider of the bands
    // that the stage leaves free, below it or to its right, and only where there is room for it.
    hint: null,
    placeHint: function (freeWidth, freeHeight) {
      var ratio = window.devicePixelRatio;
      var below = freeHeight >= freeWidth;
      var band = Math.floor((below ? freeHeight : freeWidth) / 2);
      var left = page.corner[0] + (below ? 0 : Math.round(page.size[0] * page.scale));
      var top = page.corner[1] + (below ? Math.round(page.size[1] * page.scale) : 0);
      page.hint.style.left = page.cssLength(left);
      page.hint.style.top = page.cssLength(top);
      page.hint.style.width = page.cssLength(below ? Math.round(page.size[0] * page.scale) : band);
      page.hint.style.height = page.cssLength(below ? band : Math.round(page.size[1] * page.scale));
      page.hint.hidden = band / ratio < 48;
    },

    // The canvas's box lies on whole device pixels that are also whole CSS pixels of the page, as
    // some engines place a canvas on whole CSS pixels and only then scale it to the device: off
    // them, the cells would be resampled and blurred. So the box reaches from such a pixel at or
    // before the field's corner to one at or after its far corner, over the black ground there,
    // and the cells are drawn into it where the scaled layout puts them. Its backing store has the
    // device pixels of the box one to one, and the field is painted anew whenever they move.
    placeCanvas: function () {
      var ratio = window.devicePixelRatio;
      var step = page.pixelStep(ratio) * ratio;
      var f = page.field;
      var near = function (start, at) {
        return Math.round(Math.floor((start + Math.round(at * page.scale)) / step) * step);
      };
      var far = function (start, at) {
        return Math.round(Math.ceil((start + Math.round(at * page.scale)) / step) * step);
      };
      var left = near(page.corner[0], f[0]);
      var top = near(page.corner[1], f[1]);
      var width = far(page.corner[0], f[0] + f[2]) - left;
      var height = far(page.corner[1], f[1] + f[3]) - top;
      page.canvasCorner = [left - page.corner[0], top - page.corner[1]];
      page.canvas.style.left = page.cssLength(page.canvasCorner[0]);
      page.canvas.style.top = page.cssLength(page.canvasCorner[1]);
      page.canvas.style.width = page.cssLength(width);
      page.canvas.style.height = page.cssLength(height);
      var painted = [page.scale, page.canvasCorner, width, height].join(' ');
      if (painted === page.painted) return;
      page.painted = painted;
      page.canvas.width = width;
      page.canvas.height = height;
      page.fillStyle = '';
      page.repaint();
    },

    // Refits whenever the room or the ratio of device to CSS pixels changes. A window moved to a
    // screen of another density changes the ratio without a resize: only the media query on the
    // resolution tells of it, once per ratio.
    refitOnChanges: function () {
      window.addEventListener('resize', page.fit);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', page.fit);
      if (screen.orientation) screen.orientation.addEventListener('change', page.fit);
      var watchRatio = function () {
        matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener(
          'change', function () {
            page.fit();
            watchRatio();
          }, { once: true });
      };
      watchRatio();
    },

    // A swipe steers as an arrow key does. It counts as soon as the finger has gone far enough,
    // before it lifts, so that a quick flick turns in time; a finger that goes on round a corner
    // swipes again from where the last swipe counted. Four cells of the layout, scaled with the
    // stage.
    swipeReach: 32,
    steerBySwipes: function (keyDown) {
      var from = null;
      var swiped = false;
      document.addEventListener('pointerdown', function (event) {
        swiped = false;
        if (event.pointerType === 'mouse') return;
        from = { id: event.pointerId, x: event.clientX, y: event.clientY };
      });
      document.addEventListener('pointermove', function (event) {
        if (!from || event.pointerId !== from.id) return;
        var dx = event.clientX - from.x;
        var dy = event.clientY - from.y;
        var reach = page.swipeReach * page.scale / window.devicePixelRatio;
        if (Math.max(Math.abs(dx), Math.abs(dy)) < reach) return;
        if (Math.abs(dx) > Math.abs(dy)) keyDown(dx > 0 ? 39 : 37, 0);
        else keyDown(dy > 0 ? 40 : 38, 0);
        from.x = event.clientX;
        from.y = event.clientY;
        swiped = true;
      });
      var end = function (event) {
        if (from && event.pointerId === from.id) from = null;
      };
      document.addEventListener('pointerup', end);
      document.addEventListener('pointercancel', end);
      // A swipe that ends on "Continue" is not a tap of it.
      document.addEventListener('click', function (event) {
        if (!swiped) return;
        swiped = false;
        event.preventDefault();
        event.stopPropagation();
      }, true);
    },
  },

  grevo_page_make_stage__deps: ['$page'],
  grevo_page_make_stage: function (width, height) {
    // The moment the controls exist and Tmr1 starts counting, for the tests and the benchmark.
    performance.mark('grevo started');
    page.stage = document.getElementById('stage');
    page.size = [width, height];
    if (matchMedia('(pointer: coarse)').matches) {
      page.hint = document.createElement('p');
      page.hint.id = 'hint';
      page.hint.textContent = 'Swipe to steer';
      document.body.appendChild(page.hint);
    }
    page.fit();
    page.refitOnChanges();
    // As on the desktop, a click on the ground or a label leaves the focus where it is; only the
    // button takes it.
    document.addEventListener('mousedown', function (event) {
      if (event.target.tagName !== 'BUTTON') event.preventDefault();
    });
    // The arrows steer; they never scroll the page, whatever has the focus.
    window.addEventListener('keydown', function (event) {
      if (event.key.startsWith('Arrow')) event.preventDefault();
    });
  },

  grevo_page_make_field__deps: ['$page', 'grevo_repaint_field', 'grevo_cell_colours'],
  grevo_page_make_field: function (left, top, width, height, cellCount, toolkit) {
    var canvas = document.createElement('canvas');
    canvas.id = 'lbl1';
    page.canvas = canvas;
    page.context = canvas.getContext('2d', { alpha: false });
    page.field = [left, top, width, height];
    page.repaint = function () {
      _grevo_repaint_field(toolkit);
    };
    page.place(canvas, left, top, width, height, 0);
    page.placeCanvas();
    performance.mark('grevo field drawn');
    // The colours the field holds, as the game reads them back: red, green, blue per cell.
    Module['cellColours'] = function () {
      var colours = _grevo_cell_colours(toolkit);
      return Array.from(HEAPU8.subarray(colours, colours + 3 * cellCount));
    };
  },

  // The rectangle's edges go to the device pixels nearest to the scaled layout's, measured from
  // the stage's corner as every control's edges are.
  grevo_page_fill__deps: ['$page'],
  grevo_page_fill: function (left, top, width, height, red, green, blue) {
    var style = 'rgb(' + red + ',' + green + ',' + blue + ')';
    if (style !== page.fillStyle) {
      page.context.fillStyle = style;
      page.fillStyle = style;
    }
    var f = page.field;
    var x = Math.round((f[0] + left) * page.scale);
    var y = Math.round((f[1] + top) * page.scale);
    page.context.fillRect(x - page.canvasCorner[0], y - page.canvasCorner[1],
                          Math.round((f[0] + left + width) * page.scale) - x,
                          Math.round((f[1] + top + height) * page.scale) - y);
  },

  grevo_page_make_label__deps: ['$page'],
  grevo_page_make_label: function (name, left, top, width, height, red, green, blue, fontPixels,
                                   centred, shown) {
    var label = document.createElement('div');
    label.id = UTF8ToString(name);
    label.className = 'label';
    label.style.color = 'rgb(' + red + ',' + green + ',' + blue + ')';
    label.style.textAlign = centred ? 'center' : 'left';
    label.hidden = !shown;
    return page.place(label, left, top, width, height, fontPixels);
  },

  grevo_page_set_text__deps: ['$page'],
  grevo_page_set_text: function (control, text, length) {
    page.controls[control].textContent = UTF8ToString(text, length);
  },

  grevo_page_set_shown__deps: ['$page'],
  grevo_page_set_shown: function (control, shown) {
    page.controls[control].hidden = !shown;
  },

  grevo_page_make_button__deps: ['$page', 'grevo_continue_clicked'],
  grevo_page_make_button: function (name, left, top, width, height, caption, toolkit) {
    var button = document.createElement('button');
    button.id = UTF8ToString(name);
    button.textContent = UTF8ToString(caption);
    button.hidden = true;
    button.addEventListener('click', function () {
      _grevo_continue_clicked(toolkit);
    });
    return page.place(button, left, top, width, height, 0);
  },

  // Keys are taken from the whole page, so that they reach the game whatever has the focus:
  // the body after Tab, or the ground after a click. Swipes come the same way.
  grevo_page_make_key_surface__deps: ['$page', 'grevo_key_down'],
  grevo_page_make_key_surface: function (name, left, top, width, height, toolkit) {
    var surface = document.createElement('div');
    surface.id = UTF8ToString(name);
    surface.tabIndex = 0;
    window.addEventListener('keydown', function (event) {
      var modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
      _grevo_key_down(toolkit, event.keyCode, modifiers);
    });
    page.steerBySwipes(function (keyCode, modifiers) {
      _grevo_key_down(toolkit, keyCode, modifiers);
    });
    return page.place(surface, left, top, width, height, 0);
  },

  grevo_page_focus__deps: ['$page'],
  grevo_page_focus: function (control) {
    page.controls[control].focus({ preventScroll: true });
  },
});
