// The window's layout in Qt's types: the values of windowlayout.h, which both front ends draw,
// converted where the desktop's widgets take them. The names stay windowlayout's own.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string_view>

#include "cellcolour.h"
#include "windowlayout.h"

namespace grevo {

constexpr QRect toQRect(windowlayout::Rect r) {
    return {r.left, r.top, r.width, r.height};
}

constexpr QSize toQSize(windowlayout::Size s) {
    return {s.width, s.height};
}

constexpr QColor toQColor(CellColour c) {
    return {c.red, c.green, c.blue};
}

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace grevo
