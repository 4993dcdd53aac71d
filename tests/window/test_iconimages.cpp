// The window's icon is read from its file exactly as Qt's own image plugin reads it: the same
// images in the same order, pixel for pixel, the masked pixels transparent; a file cut short or
// not an icon at all gives the images it holds whole, and no more.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QResource>
#include <vector>

#include "iconimages.h"

namespace grevo::testing {
namespace {

QByteArray iconFile() {
    const QResource resource(":/grevo/grevo.ico");
    return QByteArray(reinterpret_cast<const char*>(resource.data()),
                      static_cast<qsizetype>(resource.size()));
}

std::vector<QImage> readByQt(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "ico");
    std::vector<QImage> images;
    const int count = reader.imageCount();
    for (int i = 0; i < count && reader.jumpToImage(i); ++i) {
        images.push_back(reader.read().convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

// Transparent pixels compare equal whatever colour they carry.
bool samePixels(const QImage& ours, const QImage& qts) {
    if (ours.size() != qts.size()) {
        return false;
    }
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb a = ours.pixel(x, y);
            const QRgb b = qts.pixel(x, y);
            if (qAlpha(a) != qAlpha(b) || (qAlpha(a) != 0 && a != b)) {
                return false;
            }
        }
    }
    return true;
}

// The 16 x 16 image's bytes are the file's last 296: its header, palette and colours, then its
// mask, 16 rows of 4 bytes, the bottom row first.
constexpr qsizetype kMaskOf16 = 1078 - 16 * 4;

TEST(IconImages, ReadsTheWindowsIconAsQtsImagePluginDoes) {
    const QByteArray file = iconFile();
    ASSERT_EQ(file.size(), 1078);
    // The same file with the small image's top row and the left half of its bottom row masked.
    QByteArray masked = file;
    masked[kMaskOf16 + 15 * 4] = masked[kMaskOf16 + 15 * 4 + 1] = '\xff';
    masked[kMaskOf16] = '\xff';
    struct Case {
        const char* name;
        QByteArray bytes;
        int transparent;
    };
    const std::vector<Case> cases{{"the icon", file, 0}, {"the icon, partly masked", masked, 24}};
    for (const Case& c : cases) {
        const std::vector<QImage> qts = readByQt(c.bytes);
        ASSERT_EQ(qts.size(), 2U) << c.name << ": the icon holds a 32 x 32 and a 16 x 16 image";
        const std::vector<QImage> ours = iconImages(c.bytes);
        ASSERT_EQ(ours.size(), qts.size()) << c.name;
        int transparent = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(ours[i].format(), QImage::Format_ARGB32);
            EXPECT_TRUE(samePixels(ours[i], qts[i])) << c.name << ", image " << i;
            for (int y = 0; y < ours[i].height(); ++y) {
                for (int x = 0; x < ours[i].width(); ++x) {
                    transparent += qAlpha(ours[i].pixel(x, y)) == 0 ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(transparent, c.transparent) << c.name;
        EXPECT_EQ(ours[1].pixel(0, 0) == 0, c.transparent > 0) << c.name;
    }
}

TEST(IconImages, KeepsOnlyTheImagesAFileHoldsWhole) {
    const QByteArray file = iconFile();
    // The directory lists the 32 x 32 image first and its bytes come first: 744 from byte 38 on.
    struct Case {
        const char* name;
        QByteArray bytes;
        std::size_t images;
    };
    const std::vector<Case> cases{
        {"the whole file", file, 2},
        {"cut after the first image's bytes", file.first(38 + 744), 1},
        {"cut inside the second image's mask", file.first(1078 - 1), 1},
        {"cut inside the first image's bytes", file.first(38 + 100), 0},
        {"the directory alone", file.first(6 + 2 * 16), 0},
        {"cut inside the directory", file.first(10), 0},
        {"empty", QByteArray(), 0},
        {"not an icon", QByteArray("\x89PNG\r\n\x1a\n and more of it"), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(iconImages(c.bytes).size(), c.images) << c.name;
    }
}

}  // namespace
}  // namespace grevo::testing
