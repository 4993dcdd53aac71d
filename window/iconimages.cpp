// The images of a Windows icon file, read without Qt's image plugins.
#include "iconimages.h"

#include <cstdint>
#include <cstring>

namespace grevo {

namespace {

// The file's numbers are little-endian.
std::uint32_t read(QByteArrayView bytes, qsizetype at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// Rows of a bitmap are padded to whole 32-bit words.
qsizetype rowBytes(int width, int bits) {
    return (static_cast<qsizetype>(width) * bits + 31) / 32 * 4;
}

// in: the bytes of one image as the directory points at them: a BITMAPINFOHEADER, the palette,
// the colours' bitmap and the 1-bit mask, each bottom row first. out: the image, or a null one.
QImage bitmap(QByteArrayView dib) {
    constexpr qsizetype kHeader = 40;
    if (dib.size() < kHeader || read(dib, 0, 4) < kHeader) {
        return {};
    }
    const qsizetype header = read(dib, 0, 4);
    const int width = static_cast<int>(read(dib, 4, 4));
    // The height counts the colours' rows and the mask's.
    const int height = static_cast<int>(read(dib, 8, 4)) / 2;
    const int bits = static_cast<int>(read(dib, 14, 2));
    const bool paletted = bits == 1 || bits == 4 || bits == 8;
    if (width <= 0 || width > 256 || height <= 0 || height > 256 || (!paletted && bits != 32) ||
        read(dib, 16, 4) != 0) {
        return {};
    }
    const std::uint32_t listed = read(dib, 32, 4);
    const qsizetype colours = paletted ? (listed != 0 ? listed : 1U << bits) : 0;
    const qsizetype pixels = header + colours * 4;
    const qsizetype mask = pixels + rowBytes(width, bits) * height;
    if (dib.size() < mask + rowBytes(width, 1) * height) {
        return {};
    }
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const qsizetype row = pixels + rowBytes(width, bits) * (height - 1 - y);
        const qsizetype maskRow = mask + rowBytes(width, 1) * (height - 1 - y);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb colour = 0;
            if (paletted) {
                const qsizetype bit = static_cast<qsizetype>(x) * bits;
                const auto byte = static_cast<std::uint8_t>(dib[row + bit / 8]);
                const auto index =
                    static_cast<std::uint32_t>((byte >> (8 - bits - bit % 8)) & ((1U << bits) - 1));
                const std::uint32_t bgr = index < colours ? read(dib, header + index * 4, 3) : 0;
                colour = qRgb(bgr >> 16 & 0xff, bgr >> 8 & 0xff, bgr & 0xff);
            } else {
                colour = read(dib, row + static_cast<qsizetype>(x) * 4, 4);
            }
            const bool masked =
                (static_cast<std::uint8_t>(dib[maskRow + x / 8]) >> (7 - x % 8) & 1) != 0;
            // A paletted image's pixels are opaque where the mask is clear; a 32-bit one carries
            // its own alpha.
            line[x] = masked ? 0 : (paletted ? colour | 0xff000000U : colour);
        }
    }
    return image;
}

}  // namespace

std::vector<QImage> iconImages(QByteArrayView ico) {
    std::vector<QImage> images;
    constexpr qsizetype kDirectory = 6;
    constexpr qsizetype kEntry = 16;
    if (ico.size() < kDirectory || read(ico, 0, 2) != 0 || read(ico, 2, 2) != 1) {
        return images;
    }
    const qsizetype count = read(ico, 4, 2);
    for (qsizetype i = 0; i < count && kDirectory + (i + 1) * kEntry <= ico.size(); ++i) {
        const qsizetype entry = kDirectory + i * kEntry;
        const qsizetype size = read(ico, entry + 8, 4);
        const qsizetype offset = read(ico, entry + 12, 4);
        if (offset < 0 || size <= 0 || offset > ico.size() || size > ico.size() - offset) {
            continue;
        }
        if (QImage image = bitmap(ico.sliced(offset, size)); !image.isNull()) {
            images.push_back(std::move(image));
        }
    }
    return images;
}

}  // namespace grevo
