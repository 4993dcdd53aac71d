// The icons a desktop shows for Grevo are the pictures the window itself carries.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QSet>

namespace {

QString gIconFile;      // the window's icon file, grevo.ico
QString gInstalledDir;  // share/icons/hicolor of the installed tree

QImage opaque(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

QMap<int, QImage> windowIconImages() {
    QMap<int, QImage> images;
    QImageReader reader(gIconFile, "ico");
    do {
        const QImage image = reader.read();
        if (!image.isNull()) {
            images.insert(image.width(), opaque(image));
        }
    } while (reader.jumpToNextImage());
    return images;
}

QImage installedIcon(int size) {
    return opaque(
        QImage(QStringLiteral("%1/%2x%2/apps/org.grevo.Grevo.png").arg(gInstalledDir).arg(size)));
}

// The first pixel where two images differ, for the failure message.
std::string firstDifference(const QImage& expected, const QImage& actual) {
    if (expected.size() != actual.size()) {
        return "size differs";
    }
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (expected.pixel(x, y) != actual.pixel(x, y)) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
            }
        }
    }
    return "";
}

class PixelIcon : public ::testing::TestWithParam<int> {};

// The 16 x 16 and 32 x 32 icons are the icon file's images of that size, pixel for pixel, in at
// most 16 colours.
TEST_P(PixelIcon, IsTheWindowIconImage) {
    const int size = GetParam();
    ASSERT_FALSE(gIconFile.isEmpty()) << "usage: grevo_icon_tests ICO HICOLOR_DIR";
    const QMap<int, QImage> window = windowIconImages();
    ASSERT_TRUE(window.contains(size)) << "grevo.ico has no " << size << " x " << size << " image";
    const QImage installed = installedIcon(size);
    ASSERT_FALSE(installed.isNull());
    EXPECT_EQ(firstDifference(window[size], installed), "");

    QSet<QRgb> colours;
    for (int y = 0; y < installed.height(); ++y) {
        for (int x = 0; x < installed.width(); ++x) {
            colours.insert(installed.pixel(x, y));
        }
    }
    EXPECT_LE(colours.size(), 16);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PixelIcon, ::testing::Values(16, 32));

// The 48 x 48 icon is the 16 x 16 image with every pixel grown to a 3 x 3 block, so its edges
// stay as hard as the small one's.
TEST(PixelIcon48, IsTheSmallImageTripled) {
    ASSERT_FALSE(gIconFile.isEmpty()) << "usage: grevo_icon_tests ICO HICOLOR_DIR";
    const QImage small = windowIconImages().value(16);
    ASSERT_FALSE(small.isNull());
    const QImage big = installedIcon(48);
    ASSERT_EQ(big.size(), QSize(48, 48));
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(big.pixel(x, y), small.pixel(x / 3, y / 3))
                << "at (" << x << ", " << y << ")";
        }
    }
}

}  // namespace

// Usage: grevo_icon_tests ICO HICOLOR_DIR. Without them the tests can be listed but not run.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    if (argc == 3) {
        gIconFile = QString::fromLocal8Bit(argv[1]);
        gInstalledDir = QString::fromLocal8Bit(argv[2]);
    }
    return RUN_ALL_TESTS();
}
