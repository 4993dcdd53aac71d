// What a kernel event device tells only through its ioctls: who made it, its stick's range and
// the state of its controls now. A real device answers through libevdev; a test answers for the
// descriptor it writes records into.
#pragma once

#include <linux/input.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace grevo {

struct AxisRange {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
};

struct DeviceFacts {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    // The left stick's axes, empty (minimum == maximum) where the device has none.
    AxisRange x;
    AxisRange y;
    // The controls' state now, as the records that would report it: EV_KEY and EV_ABS ones.
    std::vector<input_event> now;
};

// in: the device's node and its descriptor, open for reading. out: its facts, or nothing where
// it gives none (then it is not read).
using Describe = std::function<std::optional<DeviceFacts>(const std::string& node, int fd)>;

struct EvdevCalls;

// in: `e` libevdev's calls. out: the facts of the event device open on `fd`, read through them:
// every control the pad's state is made of, the hat too, as it stands now.
std::optional<DeviceFacts> describeThrough(const EvdevCalls& e, int fd);

// out: the facts of a real event device, read through the libevdev the program loads.
std::optional<DeviceFacts> describeEventDevice(const std::string& node, int fd);

}  // namespace grevo
