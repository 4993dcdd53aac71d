// At every screen scale the field is drawn crisp: each device pixel shows exactly the colour of
// the cell on top there, with no gap, seam or blend between cells.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <functional>
#include <random>

#include "layout.h"
#include "window_game.h"

namespace grevo::robustness {
namespace {

// The scale the test runs at, as its CTest entry sets it.
double scale() {
    bool ok = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

// out: the cell on top at device pixel (x, y) of the window at scale `s`. Cell i owns the device
// square from its corner to the next cell's corner, its right and lower neighbours lying over
// the rest of it; the last column and row reach the edges of the field.
int cellAt(int x, int y, double s) {
    const double pitch = windowlayout::kCellPitch * s;
    const int column = std::min(kColumns - 1, static_cast<int>(x / pitch));
    const int row =
        std::min(kRows - 1, static_cast<int>((y - windowlayout::kFieldTop * s) / pitch));
    return row * kColumns + column;
}

QRgb rgbOf(CellColour c) {
    return qRgb(c.red, c.green, c.blue);
}

struct Fill {
    const char* name;
    std::function<CellColour(int cell)> colour;
};

// Long runs of one colour, single cells between neighbours of other colours, and a mixture.
std::vector<Fill> fills() {
    auto palette = [](int i) {
        static constexpr std::array<CellColour, 9> kColours{{{0, 0, 255},
                                                             {255, 255, 0},
                                                             {0, 255, 255},
                                                             {255, 0, 255},
                                                             {128, 64, 0},
                                                             {255, 255, 255},
                                                             {64, 128, 192},
                                                             {0, 128, 0},
                                                             {200, 0, 90}}};
        return kColours[i % kColours.size()];
    };
    return {{"one colour inside the ring",
             [](int cell) {
                 return isRingCell(cell) ? kGreen : CellColour{0, 0, 255};
             }},
            {"every neighbour different",
             [palette](int cell) { return palette(3 * (rowOf(cell) % 3) + columnOf(cell) % 3); }},
            {"random runs", [palette](int /*cell*/) {
                 static std::mt19937 rng(5000);
                 return palette(static_cast<int>(rng() % 4));
             }}};
}

// out: how many device pixels of the field in `image` differ from the cell on top there; the
// first one is described in `first`.
int wrongPixels(const QImage& image, const std::array<CellColour, kCellCount>& cells, double s,
                std::string& first) {
    // The scales tested put every cell edge on a whole device pixel but for the right and lower
    // edges of the field, which a partly covered last pixel may blend: it is left out.
    const int right = static_cast<int>(toQRect(windowlayout::kField).width() * s);
    const int top = static_cast<int>(windowlayout::kFieldTop * s);
    const int bottom =
        static_cast<int>((windowlayout::kFieldTop + toQRect(windowlayout::kField).height()) * s);
    int wrong = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < right; ++x) {
            const int cell = cellAt(x, y, s);
            const QRgb want = rgbOf(cells[cell]);
            const QRgb got = image.pixel(x, y) & RGB_MASK;
            if (got != (want & RGB_MASK) && wrong++ == 0) {
                first = "device pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                        ") shows " + QColor(got).name().toStdString() + ", cell " +
                        std::to_string(cell) + " is " + QColor(want).name().toStdString();
            }
        }
    }
    return wrong;
}

class ScaledField : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_DOUBLE_EQ(live.window.devicePixelRatioF(), s) << "the scale did not take";
        live.toolkit.setLabelVisible(Label::Lblohje, false);  // it lies over the field
    }

    void paint(const Fill& fill) {
        for (int cell = 0; cell < kCellCount; ++cell) {
            cells[cell] = fill.colour(cell);
            live.toolkit.setCellColour(cell, cells[cell]);
        }
    }

    const double s = scale();
    testing::WindowGame<> live;
    std::array<CellColour, kCellCount> cells{};
};

// Invariant: the window renders at the scale's device size, 1602 x 1074 at scale 2.
TEST_F(ScaledField, TheWindowGrabsAtDeviceSize) {
    const QPixmap grab = live.window.grab();
    EXPECT_DOUBLE_EQ(grab.devicePixelRatio(), s);
    EXPECT_EQ(grab.size(), (QSizeF(toQSize(windowlayout::kClientSize)) * s).toSize());
}

// Invariant: each device pixel of the field shows the colour of the cell on top there, whatever
// the pattern: at scale 2 a cell is an 18 x 18 square at a 16 px pitch, device pixel (16, 176)
// shows cell 1 and (16, 192) cell 101; at 1.25 and 1.5 no pixel is a gap, seam or blend.
TEST_F(ScaledField, EveryDevicePixelShowsTheCellOnTop) {
    for (const Fill& fill : fills()) {
        paint(fill);
        const QImage image = live.window.grab().toImage();
        std::string first;
        EXPECT_EQ(wrongPixels(image, cells, s, first), 0) << fill.name << ": " << first;
    }
}

}  // namespace
}  // namespace grevo::robustness
