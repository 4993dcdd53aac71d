// The page side of the browser front end: the stage's controls as elements and the field as one
// canvas, placed at the stage's scale by fit.js; keys and swipes. It decides nothing; the
// WebAssembly side says what to show and gets the keys and clicks.
mergeInto(LibraryManager.library, {
  $page__deps: ['$fit'],
  $page: {
    stage: null,
    // The controls by number, with their rectangles on the stage at 1:1 and their fonts' sizes.
    controls: [],
    rects: [],
    fonts: [],
    canvas: null,
    context: null,
    field: null,
    repaint: null,
    fillStyle: '',

    place: function (element, left, top, width, height, fontPixels) {
      page.stage.appendChild(element);
      page.controls.push(element);
      page.rects.push([left, top, width, height]);
      page.fonts.push(fontPixels);
      fit.position(page.controls.length - 1);
      return page.controls.length - 1;
    },

    // A swipe steers as an arrow key does. It counts as soon as the finger has gone far enough,
    // before it lifts, so that a quick flick turns in time; a finger that goes on round a corner
    // swipes again from where the last swipe counted. Four cells of the layout, scaled with the
    // stage. A mouse does not swipe, and browsers make no click of a finger that moved, so a
    // swipe that ends on "Continue" does not click it.
    swipeReach: 32,
    steerBySwipes: function (keyDown) {
      var from = null;
      document.addEventListener('pointerdown', function (event) {
        if (event.pointerType === 'mouse') return;
        from = { id: event.pointerId, x: event.clientX, y: event.clientY };
      });
      document.addEventListener('pointermove', function (event) {
        if (!from || event.pointerId !== from.id) return;
        var dx = event.clientX - from.x;
        var dy = event.clientY - from.y;
        var reach = page.swipeReach * fit.scale / window.devicePixelRatio;
        if (Math.max(Math.abs(dx), Math.abs(dy)) < reach) return;
        if (Math.abs(dx) > Math.abs(dy)) keyDown(dx > 0 ? 39 : 37, 0);
        else keyDown(dy > 0 ? 40 : 38, 0);
        from.x = event.clientX;
        from.y = event.clientY;
      });
      var end = function (event) {
        if (from && event.pointerId === from.id) from = null;
      };
      document.addEventListener('pointerup', end);
      document.addEventListener('pointercancel', end);
    },
  },

  grevo_page_make_stage__deps: ['$page'],
  grevo_page_make_stage: function (width, height) {
    // The moment the controls exist and Tmr1 starts counting, for the tests and the benchmark.
    performance.mark('grevo started');
    document.getElementById('sign').hidden = true;
    page.stage = document.getElementById('stage');
    // The field does not wait for the labels' face, but the captions do: they show once it is
    // there, or in another face once it has failed, never in another one first.
    page.stage.classList.add('face-pending');
    document.fonts.load('italic 900 16px "Grevo Labels"').finally(function () {
      page.stage.classList.remove('face-pending');
      performance.mark('grevo captions shown');
    });
    fit.size = [width, height];
    if (matchMedia('(pointer: coarse)').matches) {
      fit.hint = document.createElement('p');
      fit.hint.id = 'hint';
      // In the labels' face, which holds these characters too (captions.cpp).
      fit.hint.textContent = 'Swipe to steer';
      document.body.appendChild(fit.hint);
    }
    fit.stage();
    fit.refitOnChanges();
    // As on the desktop, a click on the ground or a label leaves the focus where it is; only the
    // button takes it.
    document.addEventListener('mousedown', function (event) {
      if (event.target.tagName !== 'BUTTON') event.preventDefault();
      // In another site's frame that would also keep the focus out of the frame: the click
      // brings it in, as a click into a frame does.
      if (!document.hasFocus()) window.focus();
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
    fit.placeCanvas();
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
    var x = Math.round((f[0] + left) * fit.scale);
    var y = Math.round((f[1] + top) * fit.scale);
    page.context.fillRect(x - fit.canvasCorner[0], y - fit.canvasCorner[1],
                          Math.round((f[0] + left + width) * fit.scale) - x,
                          Math.round((f[1] + top + height) * fit.scale) - y);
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
