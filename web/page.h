// What the page offers the WebAssembly side (stage.js): the controls of the stage as elements and
// the field as one canvas. Controls are named by the number their maker returns. Positions are in
// pixels of the stage at 1:1, colours RGB.
#pragma once

extern "C" {

// out: the stage, `width` × `height` on black, centred in the browser window, at 1:1 where it
// fits and else scaled down to fit; it is fitted again whenever the window or its pixel ratio
// changes. Every position below is in pixels of the unscaled stage. On a touch screen, where there
// is room beside the stage, `hint` (UTF-8, `hintLength` bytes) says there how to steer.
void grevo_page_make_stage(int width, int height, const char* hint, int hintLength);

// out: the field's canvas over the rectangle; its backing store has the device pixels of its box
// at the stage's scale, and whenever it is sized anew the page asks `toolkit` to paint every cell
// again. The page can read the `cellCount` colours back through grevo_cell_colours(toolkit).
void grevo_page_make_field(int left, int top, int width, int height, int cellCount, void* toolkit);

// out: the rectangle of the field, in field coordinates, filled with the colour, its edges on
// whole device pixels so that rectangles which tile the field leave no seam.
void grevo_page_fill(int left, int top, int width, int height, int red, int green, int blue);

// out: a label drawn over the controls made before it: opaque black, caption at the top in the
// labels' heavy italic face. `name` is its id on the page.
int grevo_page_make_label(const char* name, int left, int top, int width, int height, int red,
                          int green, int blue, int fontPixels, int centred, int shown);

// out: the control shows `text` (UTF-8, `length` bytes).
void grevo_page_set_text(int control, const char* text, int length);

// out: a hidden control is not drawn and takes no clicks.
void grevo_page_set_shown(int control, int shown);

// out: a real button; each click of it calls grevo_continue_clicked(toolkit).
int grevo_page_make_button(const char* name, int left, int top, int width, int height,
                           const char* caption, void* toolkit);

// out: the focusable key surface. Each key press in the page, repeats included, whatever has the
// focus, calls grevo_key_down(toolkit, key code, modifiers), the modifiers held as the sum of
// `shiftBit`, `controlBit` and `altBit`, but for the browser's own keys (an arrow with Alt, Ctrl
// or Meta). So does each swipe, with the code of the arrow key in its direction (`keyLeft` ...)
// and no modifier, once the finger has gone `swipeReach` pixels of the stage at 1:1, scaled with
// the stage. The keys that scroll a page scroll neither the page nor one around its frame.
int grevo_page_make_key_surface(const char* name, int left, int top, int width, int height,
                                int keyLeft, int keyUp, int keyRight, int keyDown, int swipeReach,
                                int shiftBit, int controlBit, int altBit, void* toolkit);

// out: a screen reader hears `text` (UTF-8, `length` bytes), the game's news, from the page's
// polite live region, which is drawn nowhere.
void grevo_page_tell(const char* text, int length);

// out: the control has the keyboard focus.
void grevo_page_focus(int control);

// out: whenever the page goes out of sight or its window, or the frame that holds it, loses the
// focus, grevo_hold(toolkit) is called.
void grevo_page_watch_away(void* toolkit);

// out: from the first gamepad the browser tells of, each connected pad is sampled at most once
// an animation frame while the page is visible, by grevo_pad_sampled(toolkit, pad, buttons
// pressed as bits, axis 0, axis 1, taken), `taken` 1 where the page has the focus and was not
// hidden since the last sample, else 0; a pad that goes calls grevo_pad_gone(toolkit, pad).
// Nothing runs while no pad is connected or the page is hidden.
void grevo_page_watch_pads(void* toolkit);

}  // extern "C"
