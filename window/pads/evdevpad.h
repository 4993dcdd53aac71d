// A kernel event device's records as a pad's state, by the kernel's gamepad conventions: the
// d-pad as BTN_DPAD_* buttons or as the hat ABS_HAT0X/ABS_HAT0Y, the left stick ABS_X/ABS_Y over
// the device's own range, BTN_SOUTH and BTN_START.
#pragma once

#include <linux/input.h>

#include "devicefacts.h"
#include "padstate.h"

namespace grevo {

class EvdevPad {
  public:
    enum class Outcome {
        Nothing,  // the record is part of a report still coming
        Report,   // a report ended: state() holds the pad's state after it
        Resync,   // the kernel dropped records: hand the device's facts now to resync()
    };

    // in: the device's facts when it was opened.
    explicit EvdevPad(const DeviceFacts& facts);

    // in: the device's next record.
    Outcome take(const input_event& record);
    // in: the device's facts read after a Resync. out: state() holds the state they tell.
    void resync(const DeviceFacts& facts);

    const input::PadState& state() const { return state_; }

  private:
    struct Controls {
        bool up = false;
        bool down = false;
        bool left = false;
        bool right = false;
        bool south = false;
        bool start = false;
        int hatX = 0;
        int hatY = 0;
        int x = 0;
        int y = 0;
    };

    void apply(const input_event& record);
    input::PadState stateOf(const Controls& controls) const;

    AxisRange xRange_;
    AxisRange yRange_;
    Controls pending_;
    bool dropping_ = false;
    input::PadState state_;
};

}  // namespace grevo
