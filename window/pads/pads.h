// The desktop's game pads: each one's event device read as it reports, and pads plugged in or
// pulled out as udev tells, every descriptor on a socket notifier of the GUI thread. Nothing
// wakes the game while no pad reports.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "devicefacts.h"
#include "devicewatch.h"
#include "evdevpad.h"
#include "padmapping.h"
#include "steamshadow.h"

namespace grevo {

class Pads {
  public:
    using Handler = std::function<void(const input::PadPresses& presses)>;

    // in: `watch` names the pads and their comings and goings; `describe` answers for each
    // device opened. out: the pads there are now are read, and each one plugged in later; a
    // pad's presses go to `handler`, one report at a time. A node that cannot be opened, for
    // want of access among others, is passed over without a word.
    Pads(std::unique_ptr<DeviceWatch> watch, Describe describe, Handler handler);
    ~Pads();
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;

    // out: how many devices are open.
    int opened() const { return static_cast<int>(devices_.size()); }

  private:
    struct Device {
        int id = 0;
        int fd = -1;
        DeviceIds ids;
        EvdevPad pad;
        std::unique_ptr<QSocketNotifier> notifier;
    };

    void onChanges();
    void open(const std::string& node);
    void close(const std::string& node);
    void onReadable(const std::string& node);
    // out: whether the device is still open after its records.
    bool readRecords(const std::string& node, Device& device);
    void report(const Device& device);

    std::unique_ptr<DeviceWatch> watch_;
    Describe describe_;
    Handler handler_;
    std::unique_ptr<QSocketNotifier> watchNotifier_;
    std::map<std::string, Device> devices_;
    input::PadSet mapping_;
    int nextId_ = 0;
};

// out: the pads of this machine, found through udev and read through libevdev; none where udev
// cannot be reached.
std::unique_ptr<Pads> openPads(Pads::Handler handler);

}  // namespace grevo
