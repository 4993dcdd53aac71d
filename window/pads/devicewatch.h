// Which pads there are, and which are plugged in or pulled out: udev on a real machine, a pipe a
// test writes into. Its descriptor turns readable only when something came or went.
#pragma once

#include <memory>
#include <string>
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

// out: the pads udev tags as joysticks; nothing where udev cannot be reached.
std::unique_ptr<DeviceWatch> watchUdev();

}  // namespace grevo
