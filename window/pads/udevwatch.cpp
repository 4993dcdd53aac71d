// The pads udev knows of and tells of as they come and go.
#include <cstring>
#include <utility>

#include "devicewatch.h"
#include "padlibraries.h"

namespace grevo {

namespace {

// Only the event nodes: a joystick's legacy /dev/input/js* node reports the same controls again.
bool isPadNode(const UdevCalls& u, udev_device* device) {
    // The node is null for input devices that have no file under /dev, such as the parent of an
    // event node.
    const char* node = u.udev_device_get_devnode(device);
    const char* joystick = u.udev_device_get_property_value(device, "ID_INPUT_JOYSTICK");
    // The prefix is 16 characters long, so /dev/input/event3 passes and /dev/input/js0 does not.
    return node != nullptr && std::strncmp(node, "/dev/input/event", 16) == 0 &&
           joystick != nullptr && std::strcmp(joystick, "1") == 0;
}

// Owns the udev context and the monitor it is given, and lets go of both when it is destroyed.
class UdevWatch final : public DeviceWatch {
  public:
    UdevWatch(const UdevCalls& calls, udev* context, udev_monitor* monitor)
        : u_(calls), udev_(context), monitor_(monitor) {}
    ~UdevWatch() override {
        // The monitor was made from the context, so it goes first.
        u_.udev_monitor_unref(monitor_);
        u_.udev_unref(udev_);
    }
    UdevWatch(const UdevWatch&) = delete;
    UdevWatch& operator=(const UdevWatch&) = delete;

    int fd() const override { return u_.udev_monitor_get_fd(monitor_); }

    std::vector<std::string> present() override {
        std::vector<std::string> nodes;
        udev_enumerate* list = u_.udev_enumerate_new(udev_);
        // Without a list no pad is found at the start, but those plugged in later are still told
        // of by changes().
        if (list == nullptr) {
            return nodes;
        }
        u_.udev_enumerate_add_match_subsystem(list, "input");
        // These matches also let through a pad's parent device and its js node, so isPadNode still
        // sorts each entry below.
        u_.udev_enumerate_add_match_property(list, "ID_INPUT_JOYSTICK", "1");
        u_.udev_enumerate_scan_devices(list);
        for (udev_list_entry* entry = u_.udev_enumerate_get_list_entry(list); entry != nullptr;
             entry = u_.udev_list_entry_get_next(entry)) {
            udev_device* device =
                u_.udev_device_new_from_syspath(udev_, u_.udev_list_entry_get_name(entry));
            // Null where the device went away between the scan and this lookup.
            if (device != nullptr && isPadNode(u_, device)) {
                // The name belongs to the device, so it is copied before the unref.
                nodes.emplace_back(u_.udev_device_get_devnode(device));
            }
            u_.udev_device_unref(device);
        }
        u_.udev_enumerate_unref(list);
        return nodes;
    }

    std::vector<DeviceChange> changes() override {
        std::vector<DeviceChange> changes;
        // Takes events until none is left, so that several waiting at one wake come back together,
        // in the order they arrived.
        while (udev_device* device = u_.udev_monitor_receive_device(monitor_)) {
            const char* action = u_.udev_device_get_action(device);
            const char* node = u_.udev_device_get_devnode(device);
            if (action != nullptr && node != nullptr) {
                // changeOf makes its own copy of the node's name, which therefore outlasts the
                // unref below.
                if (std::optional<DeviceChange> change =
                        changeOf(action, node, isPadNode(u_, device))) {
                    changes.push_back(std::move(*change));
                }
            }
            u_.udev_device_unref(device);
        }
        return changes;
    }

  private:
    // The table of calls is referred to, not copied, so it must outlive the watch.
    const UdevCalls& u_;
    udev* udev_;
    udev_monitor* monitor_;
};

}  // namespace

// A removed device is told by its node alone, whatever it was: one that was never read is passed
// over by the pads.
std::optional<DeviceChange> changeOf(std::string_view action, std::string_view node, bool pad) {
    // A "change" may be what first marks a device as a pad, so it counts as an arrival: "change"
    // on a pad's event3 gives {true, event3's node}, while "add" of a mouse gives nothing.
    if ((action == "add" || action == "change") && pad) {
        return DeviceChange{true, std::string(node)};
    }
    if (action == "remove") {
        return DeviceChange{false, std::string(node)};
    }
    return std::nullopt;
}

// Listens to the events udev sends on once its rules have run, not the kernel's raw ones, so the
// property isPadNode reads is already set. Receiving is enabled before the watch is returned,
// hence before present() can be called: no pad falls between the list and the first change.
std::unique_ptr<DeviceWatch> watchUdev() {
    const UdevCalls* u = udevCalls();
    if (u == nullptr) {
        return nullptr;
    }
    udev* context = u->udev_new();
    if (context == nullptr) {
        return nullptr;
    }
    // The filter runs in the kernel: events of other subsystems never wake the game.
    udev_monitor* monitor = u->udev_monitor_new_from_netlink(context, "udev");
    // The checks stop at the first failure, so a null monitor is never filtered, and the filter is
    // in place before receiving starts.
    if (monitor == nullptr ||
        u->udev_monitor_filter_add_match_subsystem_devtype(monitor, "input", nullptr) < 0 ||
        u->udev_monitor_enable_receiving(monitor) < 0) {
        u->udev_monitor_unref(monitor);
        u->udev_unref(context);
        return nullptr;
    }
    // From here the watch owns the context and the monitor.
    return std::make_unique<UdevWatch>(*u, context, monitor);
}

}  // namespace grevo
