// Pic1: the one control that takes the keys.
#include "keysurface.h"

#include <QKeyEvent>

#include "keycodes.h"
#include "layout.h"

namespace grevo {

KeySurface::KeySurface(QWidget* parent) : QWidget(parent) {
    setObjectName("Pic1");
    setGeometry(toQRect(windowlayout::kPic1));
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, toQColor(windowlayout::kBackground));
    setPalette(palette);
}

// Every press counts, auto-repeats included: a held key raises repeated KeyDown events.
void KeySurface::keyPressEvent(QKeyEvent* event) {
    if (handler_) {
        handler_(keyCodeOf(event->key()), shiftStateOf(event->modifiers()));
    }
    event->accept();
}

}  // namespace grevo
