// The faces of the window's labels: the heavy italic look, at a size where every caption a label
// shows fits it.
#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

namespace grevo {

// out: the labels' face at `pixels`, or at a smaller size where a wider face than the two chosen
// ones stands in (DejaVu's is) and would clip one of `captions` in `box`. Loads the system's
// fonts on the first call: some milliseconds.
QFont fittedLabelFont(int pixels, const QSize& box, const QStringList& captions);

// out: whether no face at all can be found for the labels, not even one standing in: the system
// has no font, and no caption can be drawn.
bool labelFaceMissing();

}  // namespace grevo
