// Records as a pad's kernel driver writes them, for the tests of the desktop's pads.
#pragma once

#include <linux/input.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "devicefacts.h"

namespace grevo::testing {

// out: one record of `type`, as the driver writes it.
inline input_event record(std::uint16_t type, std::uint16_t code, int value) {
    input_event e{};
    e.type = type;
    e.code = code;
    e.value = value;
    return e;
}

inline input_event key(std::uint16_t code, int value) {
    return record(EV_KEY, code, value);
}

inline input_event abs(std::uint16_t code, int value) {
    return record(EV_ABS, code, value);
}

inline input_event syn(std::uint16_t code = SYN_REPORT) {
    return record(EV_SYN, code, 0);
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
