// libudev and libevdev, loaded when the pads are first looked for, after the window's first frame,
// rather than by the loader before main: the start-up then maps and binds no more libraries than
// a bare Qt window does.
#pragma once

#include <libevdev/libevdev.h>
#include <libudev.h>

namespace grevo {

// The libraries by the names their run-time packages (libudev1, libevdev2) give them, as every
// player has them: a name without the number comes only with a development package.
inline constexpr const char* kUdevLibrary = "libudev.so.1";
inline constexpr const char* kEvdevLibrary = "libevdev.so.2";

// out: the library `name` opened, or nothing where it cannot be, which is said in padsLog
// (padslog.h).
void* openPadLibrary(const char* name);

// The calls of libudev the pads make, each named as libudev names it.
struct UdevCalls {
    decltype(&::udev_new) udev_new = nullptr;
    decltype(&::udev_unref) udev_unref = nullptr;
    decltype(&::udev_monitor_new_from_netlink) udev_monitor_new_from_netlink = nullptr;
    decltype(&::udev_monitor_filter_add_match_subsystem_devtype)
        udev_monitor_filter_add_match_subsystem_devtype = nullptr;
    decltype(&::udev_monitor_enable_receiving) udev_monitor_enable_receiving = nullptr;
    decltype(&::udev_monitor_get_fd) udev_monitor_get_fd = nullptr;
    decltype(&::udev_monitor_receive_device) udev_monitor_receive_device = nullptr;
    decltype(&::udev_monitor_unref) udev_monitor_unref = nullptr;
    decltype(&::udev_enumerate_new) udev_enumerate_new = nullptr;
    decltype(&::udev_enumerate_add_match_subsystem) udev_enumerate_add_match_subsystem = nullptr;
    decltype(&::udev_enumerate_add_match_property) udev_enumerate_add_match_property = nullptr;
    decltype(&::udev_enumerate_scan_devices) udev_enumerate_scan_devices = nullptr;
    decltype(&::udev_enumerate_get_list_entry) udev_enumerate_get_list_entry = nullptr;
    decltype(&::udev_enumerate_unref) udev_enumerate_unref = nullptr;
    decltype(&::udev_list_entry_get_next) udev_list_entry_get_next = nullptr;
    decltype(&::udev_list_entry_get_name) udev_list_entry_get_name = nullptr;
    decltype(&::udev_device_new_from_syspath) udev_device_new_from_syspath = nullptr;
    decltype(&::udev_device_get_devnode) udev_device_get_devnode = nullptr;
    decltype(&::udev_device_get_property_value) udev_device_get_property_value = nullptr;
    decltype(&::udev_device_get_action) udev_device_get_action = nullptr;
    decltype(&::udev_device_unref) udev_device_unref = nullptr;
};

// The calls of libevdev the pads make, each named as libevdev names it.
struct EvdevCalls {
    decltype(&::libevdev_new_from_fd) libevdev_new_from_fd = nullptr;
    decltype(&::libevdev_free) libevdev_free = nullptr;
    decltype(&::libevdev_get_id_vendor) libevdev_get_id_vendor = nullptr;
    decltype(&::libevdev_get_id_product) libevdev_get_id_product = nullptr;
    decltype(&::libevdev_get_abs_info) libevdev_get_abs_info = nullptr;
    decltype(&::libevdev_has_event_code) libevdev_has_event_code = nullptr;
    decltype(&::libevdev_get_event_value) libevdev_get_event_value = nullptr;
};

// out: libudev's calls, loaded on the first call; nothing where the library or a call is missing.
const UdevCalls* udevCalls();
// out: libevdev's calls, the same way.
const EvdevCalls* evdevCalls();

}  // namespace grevo
