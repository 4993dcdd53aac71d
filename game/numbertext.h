// Whole numbers as the labels show them.
#pragma once

#include <cstdint>
#include <string>

namespace grevo {

// The decimal digits of `n` after one blank when it is 0 or more (" 0", " 12"), else "-3".
std::string numberText(std::int64_t n);

}  // namespace grevo
