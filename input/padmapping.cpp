// A pad's states in turn as presses of the arrow keys and of "Continue".
#include "padmapping.h"

#include <algorithm>

#include "playfield.h"

namespace grevo::input {

namespace {

// The order fixes what index d means in next(): stick_, held_ and dpad list their directions the
// same way.
constexpr std::array<std::int16_t, 4> kArrows{kKeyLeft, kKeyUp, kKeyRight, kKeyDown};

// in: one axis's value, `latched` whether the stick holds the axis's negative or positive
// direction. out: whether it holds it now.
bool stickHolds(double toward, bool latched) {
    // At 0.4 a direction already held stays held, but a released one is not pushed; exactly 0.5
    // does not push either.
    return latched ? toward > kStickRelease : toward > kStickPush;
}

}  // namespace

PadPresses::PadPresses(std::initializer_list<std::int16_t> arrows, bool continuePressed)
    : continue_(continuePressed) {
    for (std::int16_t arrow : arrows) {
        pressArrow(arrow);
    }
}

void PadPresses::pressArrow(std::int16_t keyCode) {
    // The count check guards the array's bound: once four are stored, a further code is dropped.
    if (count_ < arrows_.size() && std::find(begin(), end(), keyCode) == end()) {
        arrows_[count_++] = keyCode;
    }
}

bool PadPresses::operator==(const PadPresses& other) const {
    return std::equal(begin(), end(), other.begin(), other.end()) && continue_ == other.continue_;
}

PadPresses PadMapping::next(const PadState& state) {
    // Negating an axis makes left and up positive, so stickX -0.6 tests as 0.6 for left. The whole
    // list is built from the old latches before it replaces them.
    stick_ = {stickHolds(-state.stickX, stick_[0]), stickHolds(-state.stickY, stick_[1]),
              stickHolds(state.stickX, stick_[2]), stickHolds(state.stickY, stick_[3])};
    const std::array<bool, 4> dpad{state.left, state.up, state.right, state.down};
    PadPresses presses;
    for (std::size_t d = 0; d < kArrows.size(); ++d) {
        // D-pad and stick share one held flag, so adding the second while the first holds a
        // direction presses nothing, and both must let go before it can press again.
        const bool held = dpad[d] || stick_[d];
        if (held && !held_[d]) {
            presses.pressArrow(kArrows[d]);
        }
        held_[d] = held;
    }
    const bool button = state.south || state.start;
    if (button && !buttonHeld_) {
        presses.pressContinue();
    }
    buttonHeld_ = button;
    return presses;
}

PadPresses PadSet::next(int pad, const PadState& state) {
    const auto known = std::find_if(slots_.begin(), slots_.end(),
                                    [pad](const Slot& s) { return s.used && s.pad == pad; });
    if (known != slots_.end()) {
        return known->mapping.next(state);
    }
    const auto free =
        std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.used; });
    // With every slot taken the state is dropped, but the pad is looked up afresh at each call and
    // gets a slot once forget() frees one.
    if (free == slots_.end()) {
        return {};
    }
    *free = Slot{true, pad, {}};
    // The new mapping starts released, so a direction already held in this first state counts as a
    // press.
    return free->mapping.next(state);
}

void PadSet::forget(int pad) {
    for (Slot& slot : slots_) {
        if (slot.used && slot.pad == pad) {
            slot = Slot{};
        }
    }
}

}  // namespace grevo::input
