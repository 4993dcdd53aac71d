// libudev and libevdev loaded on first use, each once for the program's life.
#include "padlibraries.h"

#include <dlfcn.h>

#include <optional>

#include "padslog.h"

namespace grevo {

namespace {

// Opens a shared library at run time and fills a struct of function pointers from it, one dlsym()
// lookup per field. udevCalls() and evdevCalls() each give load() a lambda that chains bind() with
// &&, so the first missing symbol ends the binding and the whole table is dropped. A caller
// therefore gets either a complete table or null, and needs no check on the single pointers.
template <typename Function>
bool bind(void* library, const char* name, Function& call) {
    call = reinterpret_cast<Function>(dlsym(library, name));
    if (call == nullptr) {
        qCInfo(padsLog, "gamepads are not read: %s", dlerror());
    }
    return call != nullptr;
}

// in: `bindAll` binds every call of `Calls` from the library it is given. out: the calls, or
// nothing where the library or one of them is missing.
template <typename Calls, typename BindAll>
std::optional<Calls> load(const char* name, BindAll bindAll) {
    // A failure to open is already logged by openPadLibrary(), so nothing is added here.
    void* library = openPadLibrary(name);
    if (library == nullptr) {
        return std::nullopt;
    }
    Calls calls;
    if (!bindAll(library, calls)) {
        // Pointers bound before the failure would dangle once the library is closed; they go away
        // with the local `calls`.
        dlclose(library);
        return std::nullopt;
    }
    // The handle is deliberately not closed on success: the pointers are valid only while the
    // library stays mapped.
    return calls;
}

}  // namespace

// Off below warnings, so that nothing is said unless a user asks.
Q_LOGGING_CATEGORY(padsLog, "grevo.pads", QtWarningMsg)

void* openPadLibrary(const char* name) {
    // RTLD_NOW resolves the library's own symbols here, so an unmet one fails the open instead of
    // a later call. RTLD_LOCAL keeps its names from resolving symbols of libraries loaded
    // afterwards.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        qCInfo(padsLog, "gamepads are not read: %s", dlerror());
    }
    return library;
}

const UdevCalls* udevCalls() {
    // The static is initialised once, even with several threads calling, and it keeps a failure as
    // well: a library missing at the first call is not tried again.
    static const std::optional<UdevCalls> calls = load<UdevCalls>(kUdevLibrary, [](void* library,
                                                                                   UdevCalls& c) {
        // Each name must match its field, since the cast in bind() hides a mismatch from the
        // compiler. A field added to UdevCalls without a line here would stay null in a table
        // still reported as complete.
        return bind(library, "udev_new", c.udev_new) && bind(library, "udev_unref", c.udev_unref) &&
               bind(library, "udev_monitor_new_from_netlink", c.udev_monitor_new_from_netlink) &&
               bind(library, "udev_monitor_filter_add_match_subsystem_devtype",
                    c.udev_monitor_filter_add_match_subsystem_devtype) &&
               bind(library, "udev_monitor_enable_receiving", c.udev_monitor_enable_receiving) &&
               bind(library, "udev_monitor_get_fd", c.udev_monitor_get_fd) &&
               bind(library, "udev_monitor_receive_device", c.udev_monitor_receive_device) &&
               bind(library, "udev_monitor_unref", c.udev_monitor_unref) &&
               bind(library, "udev_enumerate_new", c.udev_enumerate_new) &&
               bind(library, "udev_enumerate_add_match_subsystem",
                    c.udev_enumerate_add_match_subsystem) &&
               bind(library, "udev_enumerate_add_match_property",
                    c.udev_enumerate_add_match_property) &&
               bind(library, "udev_enumerate_scan_devices", c.udev_enumerate_scan_devices) &&
               bind(library, "udev_enumerate_get_list_entry", c.udev_enumerate_get_list_entry) &&
               bind(library, "udev_enumerate_unref", c.udev_enumerate_unref) &&
               bind(library, "udev_list_entry_get_next", c.udev_list_entry_get_next) &&
               bind(library, "udev_list_entry_get_name", c.udev_list_entry_get_name) &&
               bind(library, "udev_device_new_from_syspath", c.udev_device_new_from_syspath) &&
               bind(library, "udev_device_get_devnode", c.udev_device_get_devnode) &&
               bind(library, "udev_device_get_property_value", c.udev_device_get_property_value) &&
               bind(library, "udev_device_get_action", c.udev_device_get_action) &&
               bind(library, "udev_device_unref", c.udev_device_unref);
    });
    return calls ? &*calls : nullptr;
}

const EvdevCalls* evdevCalls() {
    // Held apart from udev's table, so either library can be missing without affecting the other's
    // result.
    static const std::optional<EvdevCalls> calls =
        load<EvdevCalls>(kEvdevLibrary, [](void* library, EvdevCalls& c) {
            return bind(library, "libevdev_new_from_fd", c.libevdev_new_from_fd) &&
                   bind(library, "libevdev_free", c.libevdev_free) &&
                   bind(library, "libevdev_get_id_vendor", c.libevdev_get_id_vendor) &&
                   bind(library, "libevdev_get_id_product", c.libevdev_get_id_product) &&
                   bind(library, "libevdev_get_abs_info", c.libevdev_get_abs_info) &&
                   bind(library, "libevdev_has_event_code", c.libevdev_has_event_code) &&
                   bind(library, "libevdev_get_event_value", c.libevdev_get_event_value);
        });
    return calls ? &*calls : nullptr;
}

}  // namespace grevo
