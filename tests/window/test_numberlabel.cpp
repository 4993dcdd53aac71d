// The score and level labels, drawn as glyph runs, look exactly as a plain label with the same
// caption, font and colours would.
#include <gtest/gtest.h>

#include <QLabel>

#include "frmgrevo.h"
#include "numberlabel.h"

namespace grevo::testing {
namespace {

// Renders a NumberLabel and a plain QLabel with the same settings to images of one format, so that
// comparing the images compares their pixels.
QImage render(QLabel& label) {
    return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(NumberLabel, DrawsItsCaptionAsAPlainLabelWould) {
    frmgrevo window;
    const QLabel& score = window.label(Label::Lblscore2);
    // Makes sure the window itself uses a NumberLabel; otherwise the comparison below would say
    // nothing about its score.
    ASSERT_NE(dynamic_cast<const NumberLabel*>(&score), nullptr);
    for (const char* caption : {" 0", " 1", " 47", " 1000", " 32768", " 100000", "-3"}) {
        // Both labels are locals destroyed before their parent window, so the window never deletes
        // them.
        NumberLabel drawn(caption, &window);
        QLabel plain(caption, &window);
        for (QLabel* label : {static_cast<QLabel*>(&drawn), &plain}) {
            label->setGeometry(score.geometry());
            label->setFont(score.font());
            label->setPalette(score.palette());
            label->setAutoFillBackground(true);
            label->setAlignment(score.alignment());
        }
        const QImage expected = render(plain);
        EXPECT_EQ(render(drawn), expected) << "caption \"" << caption << "\"";
        // Two blank images would be equal as well, so the plain label must show more than ten
        // pixels that are not black.
        int lit = 0;
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                lit += expected.pixel(x, y) != qRgb(0, 0, 0);
            }
        }
        EXPECT_GT(lit, 10) << "the caption shows";
    }
}

}  // namespace
}  // namespace grevo::testing
