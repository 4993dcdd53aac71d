// The pads' watch stood in for by a pipe: a test writes one line a change into it, "+node" for a
// pad plugged in, "-node" for one pulled out, as udev's monitor would tell them.
#pragma once

#include <unistd.h>

#include <string>
#include <vector>

#include "devicewatch.h"

namespace grevo::testing {

class PipeWatch final : public DeviceWatch {
  public:
    // in: the nodes present at start, and the pipe's read end, which the watch then owns.
    PipeWatch(std::vector<std::string> present, int readEnd)
        : present_(std::move(present)), fd_(readEnd) {}
    ~PipeWatch() override { ::close(fd_); }

    int fd() const override { return fd_; }
    std::vector<std::string> present() override { return present_; }
    std::vector<DeviceChange> changes() override {
        char buffer[512];
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        std::vector<DeviceChange> changes;
        std::size_t start = 0;
        const std::string text(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
        for (std::size_t end = text.find('\n'); end != std::string::npos;
             start = end + 1, end = text.find('\n', start)) {
            changes.push_back({text[start] == '+', text.substr(start + 1, end - start - 1)});
        }
        return changes;
    }

  private:
    std::vector<std::string> present_;
    int fd_;
};

}  // namespace grevo::testing
