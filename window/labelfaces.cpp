// The faces of the window's labels.
#include "labelfaces.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <algorithm>

#include "windowlayout.h"

namespace grevo {

namespace {

// "Arial Black" where it is installed; otherwise Lato's black italic, which the set-up installs,
// keeps the same heavy look on every machine; where neither is, the system's heavy italic sans.
QFont labelFont(int pixels) {
    QFont font;
    font.setFamilies({"Arial Black", "Lato"});
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Black);
    font.setItalic(true);
    font.setPixelSize(pixels);
    return font;
}

bool fits(const QFont& font, const QSize& box, const QStringList& captions) {
    const QFontMetrics metrics(font);
    if (metrics.height() > box.height()) {
        return false;
    }
    return std::all_of(captions.begin(), captions.end(), [&](const QString& caption) {
        // The ink of an italic face leans past its advance; it must fit as well.
        return metrics.horizontalAdvance(caption) <= box.width() &&
               metrics.boundingRect(caption).width() <= box.width();
    });
}

}  // namespace

QFont fittedLabelFont(int pixels, const QSize& box, const QStringList& captions) {
    QFont font = labelFont(pixels);
    while (font.pixelSize() > 1 && !fits(font, box, captions)) {
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

bool labelFaceMissing() {
    // Qt names a family only for a face it found; with no font it still lists its generic ones.
    return QFontInfo(labelFont(windowlayout::kScorePixels)).family().isEmpty();
}

}  // namespace grevo
