// A kernel event device's records as a pad's state.
#include "evdevpad.h"

#include <array>
#include <cstdint>
#include <utility>

namespace grevo {

namespace {

// out: `value` from -1 at the range's minimum to 1 at its maximum; 0 for an empty range.
double scaled(int value, const AxisRange& range) {
    if (range.maximum <= range.minimum) {
        return 0;
    }
    const double span = static_cast<double>(range.maximum) - range.minimum;
    return 2 * (value - static_cast<double>(range.minimum)) / span - 1;
}

}  // namespace

EvdevPad::EvdevPad(const DeviceFacts& facts) : xRange_(facts.x), yRange_(facts.y) {
    resync(facts);
}

EvdevPad::Outcome EvdevPad::take(const input_event& record) {
    if (record.type == EV_SYN && record.code == SYN_DROPPED) {
        // The records up to the next report are incomplete: the device's state is asked after it.
        dropping_ = true;
        return Outcome::Nothing;
    }
    if (record.type == EV_SYN && record.code == SYN_REPORT) {
        if (dropping_) {
            dropping_ = false;
            return Outcome::Resync;
        }
        state_ = stateOf(pending_);
        return Outcome::Report;
    }
    if (!dropping_) {
        apply(record);
    }
    return Outcome::Nothing;
}

// What the facts do not tell, the device does not have: released, its stick in the middle.
void EvdevPad::resync(const DeviceFacts& facts) {
    pending_ = Controls{};
    pending_.x = xRange_.minimum + (xRange_.maximum - xRange_.minimum) / 2;
    pending_.y = yRange_.minimum + (yRange_.maximum - yRange_.minimum) / 2;
    for (const input_event& record : facts.now) {
        apply(record);
    }
    state_ = stateOf(pending_);
}

// A key's value 2 is the kernel's auto-repeat of a key still held.
void EvdevPad::apply(const input_event& record) {
    // The controls read, by the code the driver reports each under.
    static constexpr std::array<std::pair<std::uint16_t, bool Controls::*>, 6> kButtons{{
        {BTN_DPAD_UP, &Controls::up},
        {BTN_DPAD_DOWN, &Controls::down},
        {BTN_DPAD_LEFT, &Controls::left},
        {BTN_DPAD_RIGHT, &Controls::right},
        {BTN_SOUTH, &Controls::south},
        {BTN_START, &Controls::start},
    }};
    static constexpr std::array<std::pair<std::uint16_t, int Controls::*>, 4> kAxes{{
        {ABS_HAT0X, &Controls::hatX},
        {ABS_HAT0Y, &Controls::hatY},
        {ABS_X, &Controls::x},
        {ABS_Y, &Controls::y},
    }};
    if (record.type == EV_KEY) {
        for (const auto& [code, button] : kButtons) {
            if (record.code == code) {
                pending_.*button = record.value != 0;
            }
        }
    } else if (record.type == EV_ABS) {
        for (const auto& [code, axis] : kAxes) {
            if (record.code == code) {
                pending_.*axis = record.value;
            }
        }
    }
}

input::PadState EvdevPad::stateOf(const Controls& controls) const {
    input::PadState state;
    state.up = controls.up || controls.hatY < 0;
    state.down = controls.down || controls.hatY > 0;
    state.left = controls.left || controls.hatX < 0;
    state.right = controls.right || controls.hatX > 0;
    state.stickX = scaled(controls.x, xRange_);
    state.stickY = scaled(controls.y, yRange_);
    state.south = controls.south;
    state.start = controls.start;
    return state;
}

}  // namespace grevo
