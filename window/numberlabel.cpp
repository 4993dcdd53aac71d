// A label for the score and the level, drawn as a run of glyphs.
#include "numberlabel.h"

#include <QEvent>
#include <QGlyphRun>
#include <QPainter>

namespace grevo {

// Drawn as QLabel draws a one-line caption aligned to the top left: the baseline one ascent below
// the top of the contents.
void NumberLabel::paintEvent(QPaintEvent* /*event*/) {
    if (!rawFont_.isValid()) {
        rawFont_ = QRawFont::fromFont(font());
    }
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(text());
    const QList<QPointF> advances = rawFont_.advancesForGlyphIndexes(glyphs);
    QList<QPointF> positions;
    positions.reserve(advances.size());
    QPointF pen(0, rawFont_.ascent());
    for (const QPointF& advance : advances) {
        positions.append(pen);
        pen += advance;
    }
    QGlyphRun run;
    run.setRawFont(rawFont_);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);

    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawGlyphRun(contentsRect().topLeft(), run);
}

void NumberLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        rawFont_ = QRawFont();
    }
    QLabel::changeEvent(event);
}

}  // namespace grevo
