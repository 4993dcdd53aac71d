// Reading XWD files: a header of big-endian 32-bit words, the window name, a colour table and
// then the rows of pixels in the byte order the header gives.
#include "xwd.h"

#include <bit>
#include <stdexcept>

namespace grevo::e2e {

namespace {

// The header fields used here, by their word index.
enum Field {
    kHeaderSize = 0,
    kVersion = 1,
    kFormat = 2,
    kWidth = 4,
    kHeight = 5,
    kByteOrder = 7,
    kBitsPerPixel = 11,
    kBytesPerLine = 12,
    kVisualClass = 13,
    kRedMask = 14,
    kGreenMask = 15,
    kBlueMask = 16,
    kColours = 19,
    kWords = 25
};

constexpr std::uint32_t kZPixmap = 2;
constexpr std::uint32_t kTrueColor = 4;
constexpr std::uint32_t kDirectColor = 5;
constexpr std::size_t kColourEntrySize = 12;

// The first byte is the most significant, so 00 00 01 02 gives 258 on any host. Nothing checks
// bounds here: at + 3 must lie inside `bytes`.
std::uint32_t word(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the cast, a byte such as 0xF8 would sign-extend where char is signed and
        // overwrite the bytes before it.
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    }
    return value;
}

// The 8-bit intensity of one channel of a pixel value.
std::uint8_t channel(std::uint32_t pixel, std::uint32_t mask) {
    // The mask must not be zero, or the division below is by zero; parseXwd rejects such masks.
    // For 0xF800 the shift is 11 and the maximum 31, so a field of 16 gives 16 * 255 / 31 = 131.
    const int shift = std::countr_zero(mask);
    const std::uint32_t maximum = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / maximum);
}

}  // namespace

Image parseXwd(std::string_view bytes) {
    // Comes before any field is read, as word() relies on these 100 bytes.
    if (bytes.size() < kWords * 4) {
        throw std::runtime_error("XWD: shorter than its header");
    }
    auto field = [bytes](Field f) { return word(bytes, static_cast<std::size_t>(f) * 4); };
    if (field(kVersion) != 7 || field(kFormat) != kZPixmap) {
        throw std::runtime_error("XWD: not a version 7 ZPixmap");
    }
    const std::uint32_t visual = field(kVisualClass);
    const std::uint32_t bits = field(kBitsPerPixel);
    const std::uint32_t red = field(kRedMask);
    const std::uint32_t green = field(kGreenMask);
    const std::uint32_t blue = field(kBlueMask);
    if ((visual != kTrueColor && visual != kDirectColor) ||
        (bits != 16 && bits != 24 && bits != 32) || red == 0 || green == 0 || blue == 0) {
        throw std::runtime_error("XWD: not a true-colour image");
    }
    const int width = static_cast<int>(field(kWidth));
    const int height = static_cast<int>(field(kHeight));
    const std::size_t perLine = field(kBytesPerLine);
    const std::size_t bytesPerPixel = bits / 8;
    const bool mostSignificantFirst = field(kByteOrder) == 1;
    // The header size counts the window name too: 107 with 256 colours puts the first pixel at 107
    // + 256 * 12 = 3179.
    const std::size_t start = field(kHeaderSize) + field(kColours) * kColourEntrySize;
    // A width or height beyond int turns negative in the cast and stops here. Rows may be padded:
    // 5 pixels of 24 bits take 15 bytes in a row of 16.
    if (width <= 0 || height <= 0 || perLine < width * bytesPerPixel ||
        start + perLine * static_cast<std::size_t>(height) > bytes.size()) {
        throw std::runtime_error("XWD: the pixels do not fit the file");
    }

    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = start + y * perLine + x * bytesPerPixel;
            std::uint32_t pixel = 0;
            for (std::size_t i = 0; i < bytesPerPixel; ++i) {
                const std::uint32_t byte = static_cast<std::uint8_t>(bytes[at + i]);
                // Bytes 12 34 with the most significant first, and 34 12 the other way, both give
                // 0x1234.
                pixel = mostSignificantFirst ? pixel << 8 | byte : pixel | byte << (8 * i);
            }
            image.set(x, y, {channel(pixel, red), channel(pixel, green), channel(pixel, blue)});
        }
    }
    return image;
}

}  // namespace grevo::e2e
