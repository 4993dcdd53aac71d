// The stage of the browser front end: the controls as elements and the field as one canvas, fitted
// to the browser window at the stage's scale; the drawing of the field; keys, swipes, taps and pads;
// and what a screen reader hears of it. It decides nothing: the WebAssembly side says what to show
// and gets the keys and clicks.
mergeInto(LibraryManager.library, {
  $stage: {
    // The element that holds the controls, and the stage's size at 1:1.
    element: null,
    size: [0, 0],
    // The controls by number, with their rectangles on the stage at 1:1 and their fonts' sizes.
    controls: [],
    rects: [],
    fonts: [],
    // The field: its canvas, its rectangle on the stage, and what paints it all again.
    canvas: null,
    context: null,
    field: null,
    repaint: null,
    fillStyle: '',
    // The fit last made (fitStage()) and the canvas's box in it (fitCanvas()), and what the field
    // was last painted for.
    fit: null,
    canvasCorner: [0, 0],
    painted: '',
    // On a touch screen, the line that says how to steer.
    hint: null,
    // "Continue", and what a press of it does.
    button: null,
    pressButton: null,

    // Fitting: pure arithmetic of sizes in device pixels, which the placing below applies.

    // out: the stage at 1:1 where it fits the room, else at the largest scale that fits; centred
    // in the room whose corner is at `offset` (CSS pixels), its corner on a whole device pixel.
    // `scale` is device pixels per pixel of the layout; `room` the room's box.
    fitStage: function (size, roomWidth, roomHeight, offset, ratio) {
      var scale = Math.min(ratio, roomWidth / size[0], roomHeight / size[1]);
      var width = Math.round(size[0] * scale);
      var height = Math.round(size[1] * scale);
      var room = [Math.ceil(offset[0] * ratio), Math.ceil(offset[1] * ratio), roomWidth, roomHeight];
      return {
        scale: scale,
        corner: [room[0] + Math.floor((roomWidth - width) / 2),
                 room[1] + Math.floor((roomHeight - height) / 2)],
        width: width,
        height: height,
        room: room,
      };
    },

    // out: the fewest CSS pixels that make a whole number of device pixels (4 at 1.25, 3 at 2/3).
    pixelStep: function (ratio) {
      var step = 1;
      while (step < 100 && Math.abs(step * ratio - Math.round(step * ratio)) > 1e-5) ++step;
      return step;
    },

    // The canvas's box lies on whole device pixels that are also whole CSS pixels of the page, as
    // some engines place a canvas on whole CSS pixels and only then scale it to the device: off
    // them, the cells would be resampled and blurred. So the box reaches from such a pixel at or
    // before the field's corner to one at or after its far corner, over the black ground there.
    // out: the box from the stage's corner, in device pixels.
    fitCanvas: function (fit, field, ratio) {
      var step = stage.pixelStep(ratio) * ratio;
      var near = function (start, at) {
        return Math.round(Math.floor((start + Math.round(at * fit.scale)) / step) * step);
      };
      var far = function (start, at) {
        return Math.round(Math.ceil((start + Math.round(at * fit.scale)) / step) * step);
      };
      var left = near(fit.corner[0], field[0]);
      var top = near(fit.corner[1], field[1]);
      return {
        left: left - fit.corner[0],
        top: top - fit.corner[1],
        width: far(fit.corner[0], field[0] + field[2]) - left,
        height: far(fit.corner[1], field[1] + field[3]) - top,
      };
    },

    // On a touch screen a line outside the stage says how to steer: in the wider of the bands
    // that the stage leaves free in the room, below it or to its right, and only where there is
    // room for it. out: its box in device pixels of the page, and whether it is shown.
    fitHint: function (fit, roomWidth, roomHeight, ratio) {
      var freeWidth = roomWidth - fit.width;
      var freeHeight = roomHeight - fit.height;
      var below = freeHeight >= freeWidth;
      var band = Math.floor((below ? freeHeight : freeWidth) / 2);
      return {
        left: fit.corner[0] + (below ? 0 : fit.width),
        top: fit.corner[1] + (below ? fit.height : 0),
        width: below ? fit.width : band,
        height: below ? band : fit.height,
        shown: band / ratio >= 48,
      };
    },

    // The least a thumb is sure to hit, in CSS pixels each way: the 44 of the common touch
    // guidelines and some more, so that no rounding takes it under.
    thumb: 48,

    // A target for a thumb around a control's rectangle on the stage: a thumb's size or the
    // rectangle's, whichever is larger each way, centred on it, but moved back into the room
    // where it would reach past it. out: its size and its move from there, in pixels of the
    // layout.
    fitTarget: function (fit, rect, ratio) {
      var least = stage.thumb * ratio / fit.scale;
      var width = Math.max(rect[2], least);
      var height = Math.max(rect[3], least);
      // in: one way: the stage's corner and the room's in device pixels, the rectangle's start
      // and length and the target's length on the stage. out: the move, from the room's start.
      var into = function (corner, roomStart, roomLength, start, length, size) {
        var from = (corner - roomStart) / fit.scale + start + (length - size) / 2;
        var end = roomLength / fit.scale;
        if (from + size > end) return Math.max(end - from - size, -from);
        return Math.max(0, -from);
      };
      return {
        width: width,
        height: height,
        move: [into(fit.corner[0], fit.room[0], fit.room[2], rect[0], rect[2], width),
               into(fit.corner[1], fit.room[1], fit.room[3], rect[1], rect[3], height)],
      };
    },

    // Placing: the fits applied to the elements.

    // out: a CSS length of a whole number of device pixels.
    cssLength: function (devicePixels) {
      return devicePixels / window.devicePixelRatio + 'px';
    },

    placeBox: function (element, left, top, width, height) {
      element.style.left = stage.cssLength(left);
      element.style.top = stage.cssLength(top);
      element.style.width = stage.cssLength(width);
      element.style.height = stage.cssLength(height);
    },

    // Sets a control's box from its rectangle on the stage: every edge on the device pixel nearest
    // to where the scaled layout puts it, the font scaled alike.
    position: function (index) {
      var element = stage.controls[index];
      var r = stage.rects[index];
      var scale = stage.fit.scale;
      if (element === stage.canvas) return;
      var left = Math.round(r[0] * scale);
      var top = Math.round(r[1] * scale);
      if (element.tagName === 'BUTTON') {
        // The browser's own button, its border and its font, shrunk as a whole: at a smaller font
        // alone its border would leave the caption no room. Its target for a finger keeps a
        // thumb's size on the screen whatever the shrinking (page.css).
        element.style.left = stage.cssLength(left);
        element.style.top = stage.cssLength(top);
        element.style.width = r[2] + 'px';
        element.style.height = r[3] + 'px';
        element.style.transform = 'scale(' + scale / window.devicePixelRatio + ')';
        var target = stage.fitTarget(stage.fit, r, window.devicePixelRatio);
        element.style.setProperty('--target-width', target.width + 'px');
        element.style.setProperty('--target-height', target.height + 'px');
        element.style.setProperty('--target-move-x', target.move[0] + 'px');
        element.style.setProperty('--target-move-y', target.move[1] + 'px');
        return;
      }
      stage.placeBox(element, left, top, Math.round((r[0] + r[2]) * scale) - left,
                     Math.round((r[1] + r[3]) * scale) - top);
      if (stage.fonts[index]) {
        element.style.fontSize = stage.fonts[index] * scale / window.devicePixelRatio + 'px';
      }
    },

    // Fits the stage to the visible part of the browser window, and everything on it.
    refit: function () {
      var ratio = window.devicePixelRatio;
      var view = window.visualViewport;
      var roomWidth = Math.floor((view ? view.width : window.innerWidth) * ratio);
      var roomHeight = Math.floor((view ? view.height : window.innerHeight) * ratio);
      var offset = view ? [view.offsetLeft, view.offsetTop] : [0, 0];
      var fit = stage.fitStage(stage.size, roomWidth, roomHeight, offset, ratio);
      stage.fit = fit;
      stage.placeBox(stage.element, fit.corner[0], fit.corner[1], fit.width, fit.height);
      for (var i = 0; i < stage.controls.length; ++i) stage.position(i);
      if (stage.canvas) stage.placeCanvas();
      if (stage.hint) {
        var hint = stage.fitHint(fit, roomWidth, roomHeight, ratio);
        stage.placeBox(stage.hint, hint.left, hint.top, hint.width, hint.height);
        stage.hint.hidden = !hint.shown;
      }
    },

    // The canvas's backing store has the device pixels of its box one to one, and the field is
    // painted anew whenever they move; the cells are drawn into it where the scaled layout puts
    // them.
    placeCanvas: function () {
      var box = stage.fitCanvas(stage.fit, stage.field, window.devicePixelRatio);
      stage.canvasCorner = [box.left, box.top];
      stage.placeBox(stage.canvas, box.left, box.top, box.width, box.height);
      var painted = [stage.fit.scale, stage.canvasCorner, box.width, box.height].join(' ');
      if (painted === stage.painted) return;
      stage.painted = painted;
      stage.canvas.width = box.width;
      stage.canvas.height = box.height;
      stage.fillStyle = '';
      stage.repaint();
    },

    // Refits whenever the room or the ratio of device to CSS pixels changes. A window moved to a
    // screen of another density changes the ratio without a resize: only the media query on the
    // resolution tells of it, once per ratio.
    refitOnChanges: function () {
      window.addEventListener('resize', stage.refit);
      if (window.visualViewport) window.visualViewport.addEventListener('resize', stage.refit);
      if (screen.orientation) screen.orientation.addEventListener('change', stage.refit);
      var watchRatio = function () {
        matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)').addEventListener(
          'change', function () {
            stage.refit();
            watchRatio();
          }, { once: true });
      };
      watchRatio();
    },

    place: function (element, left, top, width, height, fontPixels) {
      stage.element.appendChild(element);
      stage.controls.push(element);
      stage.rects.push([left, top, width, height]);
      stage.fonts.push(fontPixels);
      stage.position(stage.controls.length - 1);
      return stage.controls.length - 1;
    },

    // Input.

    // What the C++ side names for the keys: the arrows' codes, the modifiers' bits, and how far a
    // finger goes on the stage at 1:1 before it swipes.
    keys: null,

    // The keys that scroll a page. The game's own page cannot scroll, and in a frame some
    // engines then scroll the page around it instead (Firefox does with Space, Page Down and End).
    scrollingKeys: ['ArrowLeft', 'ArrowUp', 'ArrowRight', 'ArrowDown', ' ', 'PageUp', 'PageDown',
                    'Home', 'End'],

    scrolls: function (event) {
      return stage.scrollingKeys.indexOf(event.key) >= 0;
    },

    // out: whether the key is the browser's, neither cancelled nor the game's: with Alt or Meta,
    // any key that scrolls (an arrow goes back or forward, Alt+Home goes home); with Ctrl, an
    // arrow (a move by words) and Page Up or Down (the next or the last tab). Ctrl+Home and
    // Ctrl+End only scroll, as Space does.
    browsersKey: function (event) {
      if (event.altKey || event.metaKey) return stage.scrolls(event);
      if (!event.ctrlKey) return false;
      return event.key.startsWith('Arrow') || event.key === 'PageUp' || event.key === 'PageDown';
    },

    // Every key is the game's but the browser's own, whatever has the focus: the keys that would
    // scroll never scroll, neither the page nor a host's around its frame. "Continue" takes Space
    // and Enter as a button does, and Space on it scrolls nothing.
    // in: keyDown(key code, modifiers) hands a key to the game.
    followKeys: function (keyDown) {
      window.addEventListener('keydown', function (event) {
        if (stage.browsersKey(event)) return;
        var pressesButton = event.target === stage.button && (event.key === ' ' ||
                                                                event.key === 'Enter');
        if (stage.scrolls(event) && !pressesButton) event.preventDefault();
        keyDown(event.keyCode, stage.modifiersOf(event));
      });
    },

    // out: a key press's modifiers as the game reads them.
    modifiersOf: function (event) {
      var bits = stage.keys.modifierBits;
      return (event.shiftKey ? bits.shift : 0) | (event.ctrlKey ? bits.control : 0) |
             (event.altKey ? bits.alt : 0);
    },

    // A touch or a pen on the page swipes, and its tap presses "Continue"; a mouse does neither,
    // as on the desktop, where the mouse only clicks.
    //
    // A swipe steers as an arrow key does. It counts as soon as the finger has gone far enough,
    // before it lifts, so that a quick flick turns in time; a finger that goes on round a corner
    // swipes again from where the last swipe counted. The reach scales with the stage.
    //
    // A tap of "Continue" presses it as the finger lifts over the button's target: a browser may
    // make no click of a tap that comes soon after a quick swipe. A finger that swiped presses
    // nothing, wherever it lifts.
    followPointers: function (keyDown) {
      var arrows = stage.keys.arrows;
      var from = null;
      document.addEventListener('pointerdown', function (event) {
        if (event.pointerType === 'mouse') return;
        from = { id: event.pointerId, x: event.clientX, y: event.clientY, swiped: false };
      });
      document.addEventListener('pointermove', function (event) {
        if (!from || event.pointerId !== from.id) return;
        var dx = event.clientX - from.x;
        var dy = event.clientY - from.y;
        var reach = stage.keys.swipeReach * stage.fit.scale / window.devicePixelRatio;
        if (Math.max(Math.abs(dx), Math.abs(dy)) < reach) return;
        if (Math.abs(dx) > Math.abs(dy)) keyDown(dx > 0 ? arrows.right : arrows.left, 0);
        else keyDown(dy > 0 ? arrows.down : arrows.up, 0);
        from.x = event.clientX;
        from.y = event.clientY;
        from.swiped = true;
      });
      document.addEventListener('pointerup', function (event) {
        if (!from || event.pointerId !== from.id) return;
        var tapped = !from.swiped &&
                     document.elementFromPoint(event.clientX, event.clientY) === stage.button;
        from = null;
        if (tapped) stage.pressButton();
      });
      document.addEventListener('pointercancel', function (event) {
        if (from && event.pointerId === from.id) from = null;
      });
    },

    // What a screen reader hears: a polite live region, which speaks the news the C++ side tells.
    news: null,

    // Gamepads. The browser tells of a pad only once one of its buttons has been pressed; from
    // then on the connected pads are sampled once an animation frame while the page is visible,
    // and nothing runs when the last one goes. The C++ side maps the buttons and axes.
    //
    // A sample is the game's only while the page has the focus: a page in sight but not in the
    // focus has lost its player to another window or to the page around its frame, who may be
    // playing something else with the same pad. Its samples still tell the mapping what is held,
    // so that a direction pushed while away presses nothing as the player comes back; so does the
    // first sample after the page was hidden, when none was read.
    // The indices of the pads connected, the animation frame asked for their next sample, and
    // whether the page has been hidden since the last.
    pads: null,
    padFrame: 0,
    padsUnseen: false,

    // out: bit i set while button i is pressed, for the first 32: a pad with fewer has none of
    // the others pressed. Old engines gave a button as its value alone.
    buttonsOf: function (pad) {
      var bits = 0;
      for (var i = 0; i < Math.min(pad.buttons.length, 32); ++i) {
        var button = pad.buttons[i];
        var pressed = typeof button === 'object' && button !== null ? button.pressed : button > 0.5;
        if (pressed) bits |= 1 << i;
      }
      return bits >>> 0;
    },

    // out: axis `index` of the pad, 0 where it has none or it reads as no number.
    axisOf: function (pad, index) {
      var value = pad.axes[index];
      return typeof value === 'number' && isFinite(value) ? value : 0;
    },

    samplePads: function (sampled) {
      stage.padFrame = 0;
      // A frame asked for just before the page was hidden may come after.
      if (document.hidden) return;
      var taken = document.hasFocus() && !stage.padsUnseen;
      stage.padsUnseen = false;
      var pads = navigator.getGamepads();
      for (var i = 0; i < pads.length; ++i) {
        var pad = pads[i];
        if (pad && pad.connected && stage.pads.has(pad.index)) {
          sampled(pad.index, stage.buttonsOf(pad), stage.axisOf(pad, 0), stage.axisOf(pad, 1),
                  taken);
        }
      }
      stage.samplePadsNext(sampled);
    },

    samplePadsNext: function (sampled) {
      if (stage.padFrame || stage.pads.size === 0 || document.hidden) return;
      stage.padFrame = requestAnimationFrame(function () {
        stage.samplePads(sampled);
      });
    },

    watchPads: function (sampled, gone) {
      stage.pads = new Set();
      if (!navigator.getGamepads) return;
      window.addEventListener('gamepadconnected', function (event) {
        stage.pads.add(event.gamepad.index);
        stage.samplePadsNext(sampled);
      });
      window.addEventListener('gamepaddisconnected', function (event) {
        stage.pads.delete(event.gamepad.index);
        gone(event.gamepad.index);
      });
      // A frame asked for before the page was hidden asks for no other while it is.
      document.addEventListener('visibilitychange', function () {
        if (document.hidden) stage.padsUnseen = true;
        stage.samplePadsNext(sampled);
      });
    },
  },

  grevo_page_make_stage__deps: ['$stage'],
  grevo_page_make_stage: function (width, height, hint, hintLength) {
    // The moment the controls exist and Tmr1 starts counting, for the tests and the benchmark.
    performance.mark('grevo started');
    document.getElementById('sign').hidden = true;
    stage.element = document.getElementById('stage');
    // The field does not wait for the labels' face, but the captions do: they show once it is
    // there, or in another face once it has failed, never in another one first. The page's start
    // asked for it (start.js).
    stage.element.classList.add('face-pending');
    Module['labelFace'].finally(function () {
      stage.element.classList.remove('face-pending');
      performance.mark('grevo captions shown');
    });
    stage.size = [width, height];
    // The numbers the C++ side gave the stage, for the tests to hold their own against.
    Module['stageNumbers'] = function () {
      return { size: stage.size, keys: stage.keys };
    };
    if (matchMedia('(pointer: coarse)').matches) {
      stage.hint = document.createElement('p');
      stage.hint.id = 'hint';
      // In the labels' face, which holds these characters too (captions.cpp).
      stage.hint.textContent = UTF8ToString(hint, hintLength);
      document.body.appendChild(stage.hint);
    }
    stage.news = document.createElement('div');
    stage.news.id = 'news';
    stage.news.setAttribute('role', 'status');
    stage.news.setAttribute('aria-live', 'polite');
    document.body.appendChild(stage.news);
    stage.refit();
    stage.refitOnChanges();
    // As on the desktop, a click on the ground or a label leaves the focus where it is; only the
    // button takes it.
    document.addEventListener('mousedown', function (event) {
      if (event.target.tagName !== 'BUTTON') event.preventDefault();
      // In another site's frame that would also keep the focus out of the frame: the click
      // brings it in, as a click into a frame does.
      if (!document.hasFocus()) window.focus();
    });
  },

  grevo_page_make_field__deps: ['$stage', 'grevo_repaint_field', 'grevo_cell_colours'],
  grevo_page_make_field: function (left, top, width, height, cellCount, toolkit) {
    var canvas = document.createElement('canvas');
    canvas.id = 'lbl1';
    canvas.setAttribute('role', 'img');
    canvas.setAttribute('aria-label', 'The field: the line, the walls and the obstacles');
    stage.canvas = canvas;
    stage.context = canvas.getContext('2d', { alpha: false });
    stage.field = [left, top, width, height];
    stage.repaint = function () {
      _grevo_repaint_field(toolkit);
    };
    stage.place(canvas, left, top, width, height, 0);
    stage.placeCanvas();
    performance.mark('grevo field drawn');
    // The colours the field holds, as the game reads them back: red, green, blue per cell.
    Module['cellColours'] = function () {
      var colours = _grevo_cell_colours(toolkit);
      return Array.from(HEAPU8.subarray(colours, colours + 3 * cellCount));
    };
  },

  // The rectangle's edges go to the device pixels nearest to the scaled layout's, measured from
  // the stage's corner as every control's edges are.
  grevo_page_fill__deps: ['$stage'],
  grevo_page_fill: function (left, top, width, height, red, green, blue) {
    var style = 'rgb(' + red + ',' + green + ',' + blue + ')';
    if (style !== stage.fillStyle) {
      stage.context.fillStyle = style;
      stage.fillStyle = style;
    }
    var f = stage.field;
    var scale = stage.fit.scale;
    var x = Math.round((f[0] + left) * scale);
    var y = Math.round((f[1] + top) * scale);
    stage.context.fillRect(x - stage.canvasCorner[0], y - stage.canvasCorner[1],
                           Math.round((f[0] + left + width) * scale) - x,
                           Math.round((f[1] + top + height) * scale) - y);
  },

  grevo_page_make_label__deps: ['$stage'],
  grevo_page_make_label: function (name, left, top, width, height, red, green, blue, fontPixels,
                                   centred, shown) {
    var label = document.createElement('div');
    label.id = UTF8ToString(name);
    label.className = 'label';
    label.style.color = 'rgb(' + red + ',' + green + ',' + blue + ')';
    label.style.textAlign = centred ? 'center' : 'left';
    label.hidden = !shown;
    return stage.place(label, left, top, width, height, fontPixels);
  },

  grevo_page_set_text__deps: ['$stage'],
  grevo_page_set_text: function (control, text, length) {
    var element = stage.controls[control];
    element.textContent = UTF8ToString(text, length);
  },

  grevo_page_set_shown__deps: ['$stage'],
  grevo_page_set_shown: function (control, shown) {
    stage.controls[control].hidden = !shown;
  },

  grevo_page_make_button__deps: ['$stage', 'grevo_continue_clicked'],
  grevo_page_make_button: function (name, left, top, width, height, caption, toolkit) {
    var button = document.createElement('button');
    button.id = UTF8ToString(name);
    button.textContent = UTF8ToString(caption);
    button.hidden = true;
    stage.button = button;
    stage.pressButton = function () {
      // Each press, for the tests.
      performance.mark('grevo continue pressed');
      _grevo_continue_clicked(toolkit);
    };
    // A pen's tap pressed as it lifted still makes a click of the button it was lifted on, now
    // hidden: a hidden button presses nothing.
    button.addEventListener('click', function () {
      if (!button.hidden) stage.pressButton();
    });
    return stage.place(button, left, top, width, height, 0);
  },

  // Keys are taken from the whole page, so that they reach the game whatever has the focus:
  // the body after Tab, or the ground after a click. Swipes come the same way.
  grevo_page_make_key_surface__deps: ['$stage', 'grevo_key_down'],
  grevo_page_make_key_surface: function (name, left, top, width, height, keyLeft, keyUp,
                                         keyRight, keyDown, swipeReach, shiftBit, controlBit,
                                         altBit, toolkit) {
    stage.keys = {
      arrows: { left: keyLeft, up: keyUp, right: keyRight, down: keyDown },
      modifierBits: { shift: shiftBit, control: controlBit, alt: altBit },
      swipeReach: swipeReach,
    };
    var surface = document.createElement('div');
    surface.id = UTF8ToString(name);
    surface.tabIndex = 0;
    // It takes the arrows itself, as an application does, rather than leave them to a screen
    // reader.
    surface.setAttribute('role', 'application');
    surface.setAttribute('aria-label', 'Grevo: the arrow keys steer the line');
    var keyDown = function (keyCode, modifiers) {
      _grevo_key_down(toolkit, keyCode, modifiers);
    };
    stage.followKeys(keyDown);
    stage.followPointers(keyDown);
    return stage.place(surface, left, top, width, height, 0);
  },

  grevo_page_watch_pads__deps: ['$stage', 'grevo_pad_sampled', 'grevo_pad_gone'],
  grevo_page_watch_pads: function (toolkit) {
    stage.watchPads(function (pad, buttons, axis0, axis1, taken) {
      _grevo_pad_sampled(toolkit, pad, buttons, axis0, axis1, taken);
    }, function (pad) {
      _grevo_pad_gone(toolkit, pad);
    });
  },

  grevo_page_tell__deps: ['$stage'],
  grevo_page_tell: function (text, length) {
    stage.news.textContent = UTF8ToString(text, length);
  },

  grevo_page_focus__deps: ['$stage'],
  grevo_page_focus: function (control) {
    stage.controls[control].focus({ preventScroll: true });
  },

  // The player has gone when the page is out of sight (another tab, the window minimised) or no
  // longer takes the keys (another window, or the page around the frame that holds the game).
  // Only the window's own blur counts: a control's blur reaches the window's listeners too in
  // some engines. Coming back is no event: an arrow key is.
  grevo_page_watch_away__deps: ['grevo_hold'],
  grevo_page_watch_away: function (toolkit) {
    document.addEventListener('visibilitychange', function () {
      if (document.hidden) _grevo_hold(toolkit);
    });
    window.addEventListener('blur', function (event) {
      if (event.target === window) _grevo_hold(toolkit);
    });
  },
});
