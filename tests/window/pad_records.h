// Records as a pad's kernel driver writes them, for the tests of the desktop's pads.
#pragma once

#include <linux/input.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "devicefacts.h"

namespace grevo::testing {

inline input_event key(std::uint16_t code, int value) {
    input_event e{};
    e.type = EV_KEY;
    e.code = code;
    e.value = value;
    return e;
}

inline input_event abs(std::uint16_t code, int value) {
    input_event e{};
    e.type = EV_ABS;
    e.code = code;
    e.value = value;
    return e;
}

inline input_event syn(std::uint16_t code = SYN_REPORT) {
    input_event e{};
    e.type = EV_SYN;
    e.code = code;
    return e;
}

// out: the records of one report: `changes`, then SYN_REPORT.
inline std::vector<input_event> report(std::initializer_list<input_event> changes) {
    std::vector<input_event> records(changes);
    records.push_back(syn());
    return records;
}

// xpad's stick range, and the value at `fraction` of the way from the stick's middle to an end.
inline constexpr AxisRange kXpadStick{-32768, 32767};
inline int xpadAt(double fraction) {
    const double span = static_cast<double>(kXpadStick.maximum) - kXpadStick.minimum;
    return static_cast<int>(std::lround((fraction + 1) * span / 2 + kXpadStick.minimum));
}

}  // namespace grevo::testing
