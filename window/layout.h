// The window's layout in Qt's types: the shared values of windowlayout.h, converted once.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include "windowlayout.h"

namespace grevo::layout {

constexpr QRect toQRect(windowlayout::Rect r) {
    return {r.left, r.top, r.width, r.height};
}

constexpr QColor toQColor(windowlayout::Rgb c) {
    return {c.red, c.green, c.blue};
}

inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline constexpr QSize kClientSize{windowlayout::kClientSize.width,
                                   windowlayout::kClientSize.height};

inline constexpr QRect kLblotsikko = toQRect(windowlayout::kLblotsikko.rect);
inline constexpr QRect kLblscore1 = toQRect(windowlayout::kLblscore1.rect);
inline constexpr QRect kLblscore2 = toQRect(windowlayout::kLblscore2.rect);
inline constexpr QRect kPic1 = toQRect(windowlayout::kPic1);
inline constexpr QRect kLbllevel1 = toQRect(windowlayout::kLbllevel1.rect);
inline constexpr QRect kLbllevel2 = toQRect(windowlayout::kLbllevel2.rect);
inline constexpr QRect kLblohje = toQRect(windowlayout::kLblohje.rect);
inline constexpr QRect kLblcopy = toQRect(windowlayout::kLblcopy.rect);
inline constexpr QRect kCmd1 = toQRect(windowlayout::kCmd1);
inline constexpr QRect kLblwritten = toQRect(windowlayout::kLblwritten.rect);

inline constexpr int kFieldTop = windowlayout::kFieldTop;
inline constexpr int kCellPitch = windowlayout::kCellPitch;
inline constexpr int kCellSize = windowlayout::kCellSize;
inline constexpr QRect kField = toQRect(windowlayout::kField);

// in: cell 0..4999. out: its square, relative to the field.
constexpr QRect cellRect(int cell) {
    return toQRect(windowlayout::cellRect(cell));
}

inline constexpr QColor kBackground = toQColor(windowlayout::kBackground);
inline constexpr QColor kYellow = toQColor(windowlayout::kYellow);
inline constexpr QColor kOrange = toQColor(windowlayout::kOrange);
inline constexpr QColor kCreditRed = toQColor(windowlayout::kCreditRed);

}  // namespace grevo::layout
