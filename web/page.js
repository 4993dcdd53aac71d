// The page side of the browser front end: the stage's controls as elements and the field as one
// canvas. It decides nothing; the WebAssembly side says what to show and gets the keys and clicks.
mergeInto(LibraryManager.library, {
  $page: {
    stage: null,
    controls: [],
    canvas: null,
    context: null,
    scale: 1,
    fillStyle: '',

    place: function (element, left, top, width, height) {
      element.style.left = left + 'px';
      element.style.top = top + 'px';
      element.style.width = width + 'px';
      element.style.height = height + 'px';
      page.stage.appendChild(element);
      page.controls.push(element);
      return page.controls.length - 1;
    },

    // Sizes the backing store to the canvas's device pixels, so each CSS pixel maps onto whole
    // device pixels and nothing is scaled afterwards.
    // out: the fewest CSS pixels that make a whole number of device pixels (4 at 1.25).
    pixelStep: function (ratio) {
      var step = 1;
      while (step < 64 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-6) ++step;
      return step;
    },

    sizeBackingStore: function (deviceWidth, deviceHeight, ratio, toolkit) {
      page.canvas.width = deviceWidth;
      page.canvas.height = deviceHeight;
      page.scale = ratio;
      page.fillStyle = '';
      _grevo_repaint_field(toolkit);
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
    page.stage.style.width = width + 'px';
    page.stage.style.height = height + 'px';
    // Centred in the browser window, with its corner on a whole device pixel: the canvas over a
    // fraction of one would be resampled, and the cells blurred.
    var centre = function () {
      var step = page.pixelStep(window.devicePixelRatio);
      var place = function (room) {
        return Math.max(0, Math.round((room / 2) / step) * step) + 'px';
      };
      page.stage.style.left = place(window.innerWidth - width);
      page.stage.style.top = place(window.innerHeight - height);
    };
    centre();
    window.addEventListener('resize', centre);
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
    page.place(canvas, left, top, width, height);
    // The backing store has the device pixels of the canvas's box, one to one, sized anew
    // whenever the ratio of device to CSS pixels changes (another screen, the browser's zoom).
    // The box is a whole number of device pixels, so it may reach a little beyond the field,
    // over the black ground; the stage clips it.
    var fit = function () {
      var ratio = window.devicePixelRatio;
      var step = page.pixelStep(ratio);
      var boxWidth = Math.ceil(width / step) * step;
      var boxHeight = Math.ceil(height / step) * step;
      var deviceWidth = Math.round(boxWidth * ratio);
      var deviceHeight = Math.round(boxHeight * ratio);
      if (deviceWidth !== canvas.width || deviceHeight !== canvas.height) {
        canvas.style.width = boxWidth + 'px';
        canvas.style.height = boxHeight + 'px';
        page.sizeBackingStore(deviceWidth, deviceHeight, ratio, toolkit);
      }
    };
    canvas.width = 0;
    fit();
    performance.mark('grevo field drawn');
    window.addEventListener('resize', fit);
    // The colours the field holds, as the game reads them back: red, green, blue per cell.
    Module['cellColours'] = function () {
      var colours = _grevo_cell_colours(toolkit);
      return Array.from(HEAPU8.subarray(colours, colours + 3 * cellCount));
    };
  },

  grevo_page_fill__deps: ['$page'],
  grevo_page_fill: function (left, top, width, height, red, green, blue) {
    var style = 'rgb(' + red + ',' + green + ',' + blue + ')';
    if (style !== page.fillStyle) {
      page.context.fillStyle = style;
      page.fillStyle = style;
    }
    var x = Math.round(left * page.scale);
    var y = Math.round(top * page.scale);
    page.context.fillRect(x, y, Math.round((left + width) * page.scale) - x,
                          Math.round((top + height) * page.scale) - y);
  },

  grevo_page_make_label__deps: ['$page'],
  grevo_page_make_label: function (name, left, top, width, height, red, green, blue, fontPixels,
                                   centred, shown) {
    var label = document.createElement('div');
    label.id = UTF8ToString(name);
    label.className = 'label';
    label.style.color = 'rgb(' + red + ',' + green + ',' + blue + ')';
    label.style.fontSize = fontPixels + 'px';
    label.style.textAlign = centred ? 'center' : 'left';
    label.hidden = !shown;
    return page.place(label, left, top, width, height);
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
    return page.place(button, left, top, width, height);
  },

  grevo_page_make_key_surface__deps: ['$page', 'grevo_key_down'],
  grevo_page_make_key_surface: function (name, left, top, width, height, toolkit) {
    var surface = document.createElement('div');
    surface.id = UTF8ToString(name);
    surface.tabIndex = 0;
    surface.addEventListener('keydown', function (event) {
      var modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
      _grevo_key_down(toolkit, event.keyCode, modifiers);
    });
    return page.place(surface, left, top, width, height);
  },

  grevo_page_focus__deps: ['$page'],
  grevo_page_focus: function (control) {
    page.controls[control].focus({ preventScroll: true });
  },
});
