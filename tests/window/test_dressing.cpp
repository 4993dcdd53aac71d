// A window dressed after its first frame draws that frame with no caption and no icon of its own,
// so that loading the fonts does not hold it back; from the next frame on it is the same, pixel for
// pixel and face for face, as a window dressed at once.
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

    // The dressing waits in the queue behind the first frame.
    QCoreApplication::sendPostedEvents(&late, QEvent::MetaCall);
    EXPECT_EQ(late.grab().toImage(), atOnce.grab().toImage());
    EXPECT_EQ(late.windowIcon().availableSizes(), atOnce.windowIcon().availableSizes());
    // Every label, in the order the window made them.
    const QList<QLabel*> lateLabels = late.findChildren<QLabel*>();
    const QList<QLabel*> atOnceLabels = atOnce.findChildren<QLabel*>();
    ASSERT_EQ(lateLabels.size(), atOnceLabels.size());
    for (qsizetype i = 0; i < lateLabels.size(); ++i) {
        EXPECT_EQ(lateLabels[i]->font(), atOnceLabels[i]->font())
            << lateLabels[i]->objectName().toStdString();
    }
}

}  // namespace
}  // namespace grevo::testing
