// A real event device's facts, read through libevdev, which asks the kernel for them all at once.
#include "devicefacts.h"

#include <array>
#include <memory>

#include "padlibraries.h"

namespace grevo {

namespace {

// Turns an open event descriptor into DeviceFacts. describeEventDevice() fetches the table of
// loaded libevdev calls and passes it to describeThrough(), which builds a libevdev device on the
// descriptor, copies out ids, stick ranges and current values, and frees it on return. The library
// is reached only through that table, so the deleter carries a pointer to it too.
struct FreeDevice {
    const EvdevCalls* e;
    void operator()(libevdev* device) const { e->libevdev_free(device); }
};

constexpr std::array<unsigned, 6> kKeys{BTN_DPAD_UP,    BTN_DPAD_DOWN, BTN_DPAD_LEFT,
                                        BTN_DPAD_RIGHT, BTN_SOUTH,     BTN_START};
constexpr std::array<unsigned, 4> kAxes{ABS_X, ABS_Y, ABS_HAT0X, ABS_HAT0Y};

AxisRange rangeOf(const EvdevCalls& e, const libevdev* device, unsigned axis) {
    // Null means the device lacks the axis; the 0..0 range returned then makes EvdevPad scale that
    // axis to 0.
    const input_absinfo* info = e.libevdev_get_abs_info(device, axis);
    if (info == nullptr) {
        return {};
    }
    return {info->minimum, info->maximum};
}

input_event record(unsigned type, unsigned code, int value) {
    input_event event{};
    event.type = static_cast<std::uint16_t>(type);
    event.code = static_cast<std::uint16_t>(code);
    event.value = value;
    return event;
}

}  // namespace

std::optional<DeviceFacts> describeEventDevice(const std::string& /*node*/, int fd) {
    const EvdevCalls* e = evdevCalls();
    if (e == nullptr) {
        return std::nullopt;
    }
    return describeThrough(*e, fd);
}

std::optional<DeviceFacts> describeThrough(const EvdevCalls& e, int fd) {
    libevdev* opened = nullptr;
    if (e.libevdev_new_from_fd(fd, &opened) != 0) {
        return std::nullopt;
    }
    // The deleter keeps the address of `e`, so the table must outlive `device`. Freeing it leaves
    // `fd` open for the caller.
    const std::unique_ptr<libevdev, FreeDevice> device(opened, FreeDevice{&e});
    DeviceFacts facts;
    facts.vendor = static_cast<std::uint16_t>(e.libevdev_get_id_vendor(device.get()));
    facts.product = static_cast<std::uint16_t>(e.libevdev_get_id_product(device.get()));
    facts.x = rangeOf(e, device.get(), ABS_X);
    facts.y = rangeOf(e, device.get(), ABS_Y);
    for (unsigned key : kKeys) {
        if (e.libevdev_has_event_code(device.get(), EV_KEY, key)) {
            facts.now.push_back(
                record(EV_KEY, key, e.libevdev_get_event_value(device.get(), EV_KEY, key)));
        }
    }
    for (unsigned axis : kAxes) {
        // An absent control gets no record, so EvdevPad::resync() leaves it at rest. A hat held
        // left gives ABS_HAT0X with -1, which reads as left.
        if (e.libevdev_has_event_code(device.get(), EV_ABS, axis)) {
            facts.now.push_back(
                record(EV_ABS, axis, e.libevdev_get_event_value(device.get(), EV_ABS, axis)));
        }
    }
    return facts;
}

}  // namespace grevo
