// Where a window's frame goes on the area a screen leaves free for windows.
#pragma once

#include <QRect>

namespace grevo {

// out: a rectangle of `frame` size centred on `available`; where it does not fit, its top-left
// corner stays inside `available`, so the title bar remains on the screen to drag it by.
QRect centredFrame(QSize frame, const QRect& available);

}  // namespace grevo
