// A device's facts, read through libevdev's calls as a pad is opened, tell the state now of every
// control its pad's state is made of (the d-pad's buttons and its hat, the stick, south and
// Start), who made it and its stick's range; a device libevdev refuses gives none. The calls here
// answer for a device of the test's making, as libevdev answers for a real one.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "devicefacts.h"
#include "padlibraries.h"

namespace grevo::testing {
namespace {

struct StandIn {
    bool refused = false;
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    std::map<unsigned, input_absinfo> axes;               // the axes it has, with their ranges
    std::map<std::pair<unsigned, unsigned>, int> values;  // every code it has, by type and code
};

// libevdev's calls are plain functions: they find the device they answer for here.
const StandIn* device = nullptr;
int freed = 0;

EvdevCalls standInCalls() {
    EvdevCalls e;
    e.libevdev_new_from_fd = [](int, libevdev** opened) {
        *opened = reinterpret_cast<libevdev*>(const_cast<StandIn*>(device));
        return device->refused ? -ENOTTY : 0;
    };
    e.libevdev_free = [](libevdev*) { ++freed; };
    e.libevdev_get_id_vendor = [](const libevdev*) { return static_cast<int>(device->vendor); };
    e.libevdev_get_id_product = [](const libevdev*) { return static_cast<int>(device->product); };
    e.libevdev_get_abs_info = [](const libevdev*, unsigned axis) -> const input_absinfo* {
        const auto found = device->axes.find(axis);
        return found == device->axes.end() ? nullptr : &found->second;
    };
    e.libevdev_has_event_code = [](const libevdev*, unsigned type, unsigned code) {
        return device->values.contains({type, code}) ? 1 : 0;
    };
    e.libevdev_get_event_value = [](const libevdev*, unsigned type, unsigned code) {
        const auto found = device->values.find({type, code});
        return found == device->values.end() ? 0 : found->second;
    };
    return e;
}

using Record = std::tuple<unsigned, unsigned, int>;  // type, code, value

struct FactsCase {
    const char* name;
    StandIn device;
    std::vector<Record> now;  // in any order
};

TEST(PadFacts, TheStateOfEveryControlReadIsToldAsThePadOpens) {
    const input_absinfo xpad{0, -32768, 32767, 16, 128, 0};
    const FactsCase cases[] = {
        {"an Xbox pad with its hat held left and up, south down",
         {false,
          0x045e,
          0x028e,
          {{ABS_X, xpad}, {ABS_Y, xpad}},
          {{{EV_ABS, ABS_X}, 1200},
           {{EV_ABS, ABS_Y}, -300},
           {{EV_ABS, ABS_HAT0X}, -1},
           {{EV_ABS, ABS_HAT0Y}, -1},
           {{EV_ABS, ABS_RX}, 500},
           {{EV_KEY, BTN_SOUTH}, 1},
           {{EV_KEY, BTN_START}, 0},
           {{EV_KEY, BTN_EAST}, 1}}},
         {{EV_ABS, ABS_X, 1200},
          {EV_ABS, ABS_Y, -300},
          {EV_ABS, ABS_HAT0X, -1},
          {EV_ABS, ABS_HAT0Y, -1},
          {EV_KEY, BTN_SOUTH, 1},
          {EV_KEY, BTN_START, 0}}},
        {"a Switch pad with its d-pad's buttons, right and down held, no stick",
         {false,
          0x057e,
          0x2009,
          {},
          {{{EV_KEY, BTN_DPAD_UP}, 0},
           {{EV_KEY, BTN_DPAD_DOWN}, 1},
           {{EV_KEY, BTN_DPAD_LEFT}, 0},
           {{EV_KEY, BTN_DPAD_RIGHT}, 1},
           {{EV_KEY, BTN_START}, 1}}},
         {{EV_KEY, BTN_DPAD_UP, 0},
          {EV_KEY, BTN_DPAD_DOWN, 1},
          {EV_KEY, BTN_DPAD_LEFT, 0},
          {EV_KEY, BTN_DPAD_RIGHT, 1},
          {EV_KEY, BTN_START, 1}}},
    };
    const EvdevCalls calls = standInCalls();
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(c.name);
        device = &c.device;
        freed = 0;
        const std::optional<DeviceFacts> facts = describeThrough(calls, -1);
        ASSERT_TRUE(facts.has_value());
        EXPECT_EQ(facts->vendor, c.device.vendor);
        EXPECT_EQ(facts->product, c.device.product);
        const bool stick = c.device.axes.contains(ABS_X);
        EXPECT_EQ(facts->x.minimum, stick ? xpad.minimum : 0);
        EXPECT_EQ(facts->x.maximum, stick ? xpad.maximum : 0);
        EXPECT_EQ(facts->y.maximum, stick ? xpad.maximum : 0);
        std::vector<Record> now;
        for (const input_event& e : facts->now) {
            now.emplace_back(e.type, e.code, e.value);
        }
        std::vector<Record> expected = c.now;
        std::sort(now.begin(), now.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(now, expected);
        EXPECT_EQ(freed, 1) << "libevdev's device is freed once read";
    }
    device = nullptr;
}

// A device libevdev cannot take (not an event device, or gone) gives no facts, so it is not read.
TEST(PadFacts, ADeviceLibevdevRefusesGivesNone) {
    const StandIn refused{true, 0x045e, 0x028e, {}, {{{EV_KEY, BTN_SOUTH}, 1}}};
    device = &refused;
    EXPECT_FALSE(describeThrough(standInCalls(), -1).has_value());
    device = nullptr;
}

}  // namespace
}  // namespace grevo::testing
