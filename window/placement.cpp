// Where a window's frame goes on the area a screen leaves free for windows.
#include "placement.h"

#include <algorithm>

namespace grevo {

QRect centredFrame(QSize frame, const QRect& available) {
    // The odd pixel of an uneven margin goes to the right and to the bottom.
    const int left = available.left() + (available.width() - frame.width()) / 2;
    const int top = available.top() + (available.height() - frame.height()) / 2;
    return {QPoint(std::max(left, available.left()), std::max(top, available.top())), frame};
}

}  // namespace grevo
