// Reading the score caption off a screenshot.
#include "score_reader.h"

#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "layout.h"
#include "ppm.h"
#include "process.h"

namespace grevo::e2e {

namespace {

// out: how far the caption in `screenshot` lies from `caption`, summed over every channel of
// every pixel.
long distance(const Image& screenshot, const Image& caption) {
    const QPoint origin = toQRect(windowlayout::kLblscore2.rect).topLeft();
    long sum = 0;
    for (int y = 0; y < caption.height(); ++y) {
        for (int x = 0; x < caption.width(); ++x) {
            const CellColour a = screenshot.at(origin.x() + x, origin.y() + y);
            const CellColour b = caption.at(x, y);
            sum +=
                std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue);
        }
    }
    return sum;
}

}  // namespace

ScoreReader::ScoreReader(const std::string& drawer, int highest) {
    const Result drawn = run({drawer, std::to_string(highest)}, currentEnvironment());
    if (!drawn.ending.exited || drawn.ending.status != 0) {
        throw std::runtime_error("the captions were not drawn: " + drawn.err);
    }
    const Image sheet = parsePpm(drawn.out);
    const QSize size = toQRect(windowlayout::kLblscore2.rect).size();
    if (sheet.width() != size.width() || sheet.height() != size.height() * (highest + 1)) {
        throw std::runtime_error("the captions were drawn at another size");
    }
    for (int score = 0; score <= highest; ++score) {
        Image caption(size.width(), size.height());
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                caption.set(x, y, sheet.at(x, score * size.height() + y));
            }
        }
        captions_.push_back(std::move(caption));
    }
}

std::optional<int> ScoreReader::read(const Image& screenshot) const {
    long best = std::numeric_limits<long>::max();
    long secondBest = best;
    int score = -1;
    for (std::size_t i = 0; i < captions_.size(); ++i) {
        const long d = distance(screenshot, captions_[i]);
        if (d < best) {
            secondBest = best;
            best = d;
            score = static_cast<int>(i);
        } else if (d < secondBest) {
            secondBest = d;
        }
    }
    // Captions of two scores differ in whole glyphs; one that differs from the nearest by more
    // than half as much as from the next is none of them.
    if (score < 0 || best * 2 > secondBest) {
        return std::nullopt;
    }
    return score;
}

}  // namespace grevo::e2e
