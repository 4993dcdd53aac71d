// The desktop's game pads: each one's event device read as it reports, and pads plugged in or
// pulled out as udev tells, every descriptor on a socket notifier of the GUI thread. Nothing
// wakes the game while no pad reports.
#pragma once

#include <QSocketNotifier>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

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
    // want of access among others, is passed over, said only in padsLog (padslog.h).
    Pads(std::unique_ptr<DeviceWatch> watch, Describe describe, Handler handler);
    Pads(const Pads&) = delete;
    Pads& operator=(const Pads&) = delete;

    // out: how many devices are open.
    int opened() const { return static_cast<int>(devices_.size()); }

  private:
    // An open event node's descriptor, closed when it goes.
    class Descriptor {
      public:
        explicit Descriptor(int fd) : fd_(fd) {}
        ~Descriptor();
        Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
        Descriptor& operator=(Descriptor&&) = delete;
        int fd() const { return fd_; }

      private:
        int fd_;
    };

    // The descriptor comes before its notifier, so that it is closed only once the notifier no
    // longer watches it, however the device goes.
    struct Device {
        int id = 0;
        Descriptor descriptor;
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
