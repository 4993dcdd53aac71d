// Which pads there are, and which are plugged in or pulled out: udev on a real machine, a pipe a
// test writes into. Its descriptor turns readable only when something came or went.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grevo {

struct DeviceChange {
    bool added = false;
    std::string node;  // the device's event node, e.g. /dev/input/event5
};

class DeviceWatch {
  public:
    virtual ~DeviceWatch() = default;

    // out: readable when changes() has something.
    virtual int fd() const = 0;
    // out: the nodes of the pads there are now.
    virtual std::vector<std::string> present() = 0;
    // out: the pads that came and went since the last call, in order; nothing when none did.
    virtual std::vector<DeviceChange> changes() = 0;
};

// in: one of udev's events: its action and the device's node, and whether that node is a pad's.
// out: what it changes of the pads read. "add" plugs a pad in and "remove" pulls a node out;
// "change" tells of a device that stays, so it never pulls one: a pad's node changed (tagged or
// opened to the user anew, as `udevadm trigger` does after a new rule) is read if it is not yet.
// The other actions ("bind", "unbind", "move", ...) change nothing.
std::optional<DeviceChange> changeOf(std::string_view action, std::string_view node, bool pad);

// out: the pads udev tags as joysticks; nothing where udev cannot be reached.
std::unique_ptr<DeviceWatch> watchUdev();

}  // namespace grevo
