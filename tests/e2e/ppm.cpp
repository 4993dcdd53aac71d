// Reading binary PPM files: "P6", the width, the height and the largest value as decimal text
// separated by whitespace, one whitespace byte, then the rows of red, green and blue bytes.
#include "ppm.h"

#include <cctype>
#include <stdexcept>
#include <string>

namespace grevo::e2e {

namespace {

// out: the next whitespace-separated word from `at` on; `at` is left on the byte after it.
std::string_view nextWord(std::string_view bytes, std::size_t& at) {
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) {
        ++at;
    }
    const std::size_t start = at;
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) {
        ++at;
    }
    return bytes.substr(start, at - start);
}

int positiveNumber(std::string_view word) {
    if (word.empty() || word.size() > 6 || word.find_first_not_of("0123456789") != word.npos) {
        throw std::runtime_error("PPM: a bad number in the header");
    }
    const int number = std::stoi(std::string(word));
    if (number <= 0) {
        throw std::runtime_error("PPM: a bad number in the header");
    }
    return number;
}

}  // namespace

Image parsePpm(std::string_view bytes) {
    std::size_t at = 0;
    if (nextWord(bytes, at) != "P6") {
        throw std::runtime_error("PPM: not a binary PPM");
    }
    const int width = positiveNumber(nextWord(bytes, at));
    const int height = positiveNumber(nextWord(bytes, at));
    if (positiveNumber(nextWord(bytes, at)) != 255) {
        throw std::runtime_error("PPM: not 8 bits a channel");
    }
    const std::size_t start = at + 1;
    if (start + static_cast<std::size_t>(width) * height * 3 > bytes.size()) {
        throw std::runtime_error("PPM: the pixels do not fit the file");
    }

    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t pixel = start + (static_cast<std::size_t>(y) * width + x) * 3;
            image.set(x, y,
                      {static_cast<std::uint8_t>(bytes[pixel]),
                       static_cast<std::uint8_t>(bytes[pixel + 1]),
                       static_cast<std::uint8_t>(bytes[pixel + 2])});
        }
    }
    return image;
}

}  // namespace grevo::e2e
