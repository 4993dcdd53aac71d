// The desktop's game pads, read as they report and as they come and go.
#include "pads.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "padslog.h"

namespace grevo {

namespace {

// A notifier may not be deleted while it signals: it is switched off and goes with the event loop.
void retire(std::unique_ptr<QSocketNotifier> notifier) {
    // An empty pointer is passed over.
    if (notifier) {
        notifier->setEnabled(false);
        // release() gives the notifier up to the event loop; left in the unique_ptr, it would be
        // deleted as this function returns, perhaps inside its own signal.
        notifier.release()->deleteLater();
    }
}

}  // namespace

Pads::Pads(std::unique_ptr<DeviceWatch> watch, Describe describe, Handler handler)
    : watch_(std::move(watch)), describe_(std::move(describe)), handler_(std::move(handler)) {
    watchNotifier_ = std::make_unique<QSocketNotifier>(watch_->fd(), QSocketNotifier::Read);
    QObject::connect(watchNotifier_.get(), &QSocketNotifier::activated, watchNotifier_.get(),
                     [this] { onChanges(); });
    // The watch has been listening since before it was handed over, so a pad plugged in about now
    // may be both listed here and told of as a change; open() passes over the second telling.
    for (const std::string& node : watch_->present()) {
        open(node);
    }
}

Pads::Descriptor::~Descriptor() {
    // A moved-from Descriptor holds -1, as does one whose open failed, so each descriptor is
    // closed once.
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

void Pads::onChanges() {
    for (const DeviceChange& change : watch_->changes()) {
        if (change.added) {
            open(change.node);
        } else {
            close(change.node);
        }
    }
}

void Pads::open(const std::string& node) {
    // A node can be told of again while open, since udev's "change" counts as added too; the
    // device keeps its id and state.
    if (devices_.contains(node)) {
        return;
    }
    // Non-blocking, because readRecords reads until nothing is left: a blocking read would then
    // hold up the GUI thread.
    Descriptor descriptor(::open(node.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (descriptor.fd() < 0) {
        // Kept at once, as the logging may itself change errno.
        const int why = errno;
        qCInfo(padsLog, "the pad at %s is not read: %s", node.c_str(), std::strerror(why));
        return;
    }
    const std::optional<DeviceFacts> facts = describe_(node, descriptor.fd());
    if (!facts) {
        return;
    }
    auto notifier = std::make_unique<QSocketNotifier>(descriptor.fd(), QSocketNotifier::Read);
    // The slot holds the node's name and looks the device up each time, so it keeps no reference
    // to a map entry that may be gone.
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(),
                     [this, node] { onReadable(node); });
    // Ids are not reused: with pads 0 and 1 open, pulling out 0 and plugging it in again gives it
    // 2, even at the same node.
    devices_.emplace(node, Device{nextId_++,
                                  std::move(descriptor),
                                  {facts->vendor, facts->product},
                                  EvdevPad(*facts),
                                  std::move(notifier)});
}

// The pad's held directions go with it: nothing else of the game changes.
void Pads::close(const std::string& node) {
    const auto found = devices_.find(node);
    if (found == devices_.end()) {
        return;
    }
    // This may run inside this notifier's own signal, by way of onReadable, hence retire. It comes
    // before the erase, which closes the descriptor the notifier watches.
    retire(std::move(found->second.notifier));
    mapping_.forget(found->second.id);
    devices_.erase(found);
}

void Pads::onReadable(const std::string& node) {
    const auto found = devices_.find(node);
    if (found != devices_.end() && !readRecords(node, found->second)) {
        close(node);
    }
}

bool Pads::readRecords(const std::string& node, Device& device) {
    std::array<input_event, 64> records{};
    for (;;) {
        const ssize_t got = ::read(device.descriptor.fd(), records.data(), sizeof records);
        // Running out of records (EAGAIN) is the usual way out of the loop and keeps the device
        // open.
        if (got < 0) {
            // Pulled out, a device's reads fail with ENODEV until it is closed.
            return errno == EAGAIN || errno == EINTR;
        }
        if (got == 0) {
            return false;
        }
        const auto count = static_cast<std::size_t>(got) / sizeof(input_event);
        for (std::size_t i = 0; i < count; ++i) {
            switch (device.pad.take(records[i])) {
                case EvdevPad::Outcome::Nothing:
                    break;
                // The pad's state is taken afresh from the device; if that cannot be had, the
                // state it has is reported as it stands.
                case EvdevPad::Outcome::Resync:
                    if (const std::optional<DeviceFacts> facts =
                            describe_(node, device.descriptor.fd())) {
                        device.pad.resync(*facts);
                    }
                    report(device);
                    break;
                case EvdevPad::Outcome::Report:
                    report(device);
                    break;
            }
        }
    }
}

void Pads::report(const Device& device) {
    // The mapping is given the state even when the presses are then withheld, so it keeps up with
    // a shadowed pad.
    const input::PadPresses presses = mapping_.next(device.id, device.pad.state());
    std::vector<DeviceIds> others;
    for (const auto& [node, other] : devices_) {
        if (other.id != device.id) {
            others.push_back(other.ids);
        }
    }
    // With a raw Valve controller and the virtual pad both open, the raw one's presses stop here
    // and the virtual one's go through. The open devices are gathered at each report, so a virtual
    // pad that comes or goes counts from the next one.
    if (!presses.empty() && !shadowedBySteam(device.ids, others)) {
        handler_(presses);
    }
}

std::unique_ptr<Pads> openPads(Pads::Handler handler) {
    std::unique_ptr<DeviceWatch> watch = watchUdev();
    if (!watch) {
        return nullptr;
    }
    return std::make_unique<Pads>(std::move(watch), describeEventDevice, std::move(handler));
}

}  // namespace grevo
