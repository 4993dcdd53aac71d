// A label's face is the largest, up to the size asked for, in which every caption fits its box
// whole: the line's full height (not its ascent alone) within the box's height, and both the
// caption's advance and its ink, which an italic face leans past the advance, within its width.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <vector>

#include "labelfaces.h"

namespace grevo::testing {
namespace {

constexpr int kAsked = 40;
// A caption whose last letter leans past its advance in an italic face.
const QString kCaption = "Grevolf";

bool fitsWhole(const QFont& font, QSize box) {
    const QFontMetrics metrics(font);
    return metrics.height() <= box.height() && metrics.horizontalAdvance(kCaption) <= box.width() &&
           metrics.boundingRect(kCaption).width() <= box.width();
}

TEST(LabelFaces, TheFaceIsTheLargestInWhichTheCaptionFitsWhole) {
    const QSize unbounded(100000, 100000);
    const QFont full = fittedLabelFont(kAsked, unbounded, {kCaption});
    ASSERT_EQ(full.pixelSize(), kAsked);
    const QFontMetrics metrics(full);
    const int ink = metrics.boundingRect(kCaption).width();
    const int advance = metrics.horizontalAdvance(kCaption);
    // The cases below tell the height from the ascent and the ink from the advance only where
    // the face has them apart.
    ASSERT_LT(metrics.ascent(), metrics.height());
    ASSERT_GT(ink, advance) << full.family().toStdString();

    struct Case {
        const char* name;
        QSize box;
        bool asked;  // whether the size asked for fits
    };
    const std::vector<Case> cases{
        {"room to spare", unbounded, true},
        {"the line's height exactly", {100000, metrics.height()}, true},
        {"the ascent's height only", {100000, metrics.ascent()}, false},
        {"the ink's width exactly", {ink, 100000}, true},
        {"the advance's width only", {advance, 100000}, false},
        {"half the ink's width", {ink / 2, 100000}, false},
    };
    for (const Case& c : cases) {
        const QFont fitted = fittedLabelFont(kAsked, c.box, {kCaption});
        EXPECT_EQ(fitted.pixelSize() == kAsked, c.asked) << c.name;
        EXPECT_TRUE(fitsWhole(fitted, c.box)) << c.name << ": " << fitted.pixelSize() << " px";
        QFont larger = fitted;
        larger.setPixelSize(fitted.pixelSize() + 1);
        EXPECT_TRUE(fitted.pixelSize() == kAsked || !fitsWhole(larger, c.box))
            << c.name << ": " << fitted.pixelSize() << " px is smaller than it need be";
    }
}

}  // namespace
}  // namespace grevo::testing
