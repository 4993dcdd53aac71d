// Reading the score caption off a screenshot: the caption is held against the game's own label
// drawn at every score, and the nearest of them is what it says.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "image.h"

namespace grevo::e2e {

class ScoreReader {
  public:
    // in: the program that draws the captions (score_captions) and the highest score to read.
    ScoreReader(const std::string& drawer, int highest);

    // out: the score the caption in `screenshot` shows, or nothing when no drawn caption comes
    // near it (the label hidden, or caught half-way through a repaint).
    std::optional<int> read(const Image& screenshot) const;

  private:
    std::vector<Image> captions_;
};

}  // namespace grevo::e2e
