// Whole numbers as the labels show them.
#include "numbertext.h"

namespace grevo {

std::string numberText(std::int64_t n) {
    return n >= 0 ? " " + std::to_string(n) : std::to_string(n);
}

}  // namespace grevo
