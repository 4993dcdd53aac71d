// A window dressed after its first frame draws that frame with no caption and no icon of its own,
// so that loading the fonts does not hold it back; until then no label and no button has taken
// its caption (the first caption a control takes starts the accessibility bridge, which waits
// for the session bus), though the captions play sets are kept; from the next frame on it is the
// same, pixel for pixel, face for face and caption for caption, as a window dressed at once.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>

#include "frmgrevo.h"
#include "layout.h"

namespace grevo::testing {
namespace {

int colouredPixels(const QImage& image, const QRect& area, CellColour colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            n += image.pixelColor(x, y) == toQColor(colour) ? 1 : 0;
        }
    }
    return n;
}

TEST(Dressing, TheFirstFrameHasNoCaptionAndTheNextIsTheWindowDressedAtOnce) {
    frmgrevo atOnce;
    frmgrevo late(frmgrevo::Dressing::AfterFirstFrame);

    const QImage first = late.grab().toImage();
    EXPECT_EQ(colouredPixels(first, toQRect(windowlayout::kLblotsikko.rect), windowlayout::kYellow),
              0)
        << "the title was drawn in the first frame";
    EXPECT_EQ(colouredPixels(first, toQRect(windowlayout::kLblcopy.rect), windowlayout::kCreditRed),
              0)
        << "the credit was drawn in the first frame";
    EXPECT_TRUE(late.windowIcon().isNull());
    for (const QLabel* label : late.findChildren<QLabel*>()) {
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
    }
    EXPECT_TRUE(late.Cmd1().text().isEmpty());
    late.setCaption(Label::Lblscore2, " 42");
    atOnce.setCaption(Label::Lblscore2, " 42");
    EXPECT_EQ(late.caption(Label::Lblscore2), " 42");

    // The dressing waits in the queue behind the first frame.
    QCoreApplication::sendPostedEvents(&late, QEvent::MetaCall);
    EXPECT_EQ(late.grab().toImage(), atOnce.grab().toImage());
    EXPECT_EQ(late.windowIcon().availableSizes(), atOnce.windowIcon().availableSizes());
    EXPECT_EQ(late.Cmd1().text(), atOnce.Cmd1().text());
    EXPECT_EQ(late.label(Label::Lblscore2).text(), " 42");
    // Every label, in the order the window made them.
    const QList<QLabel*> lateLabels = late.findChildren<QLabel*>();
    const QList<QLabel*> atOnceLabels = atOnce.findChildren<QLabel*>();
    ASSERT_EQ(lateLabels.size(), atOnceLabels.size());
    for (qsizetype i = 0; i < lateLabels.size(); ++i) {
        EXPECT_EQ(lateLabels[i]->font(), atOnceLabels[i]->font())
            << lateLabels[i]->objectName().toStdString();
        EXPECT_EQ(lateLabels[i]->text(), atOnceLabels[i]->text())
            << lateLabels[i]->objectName().toStdString();
    }
}

}  // namespace
}  // namespace grevo::testing
