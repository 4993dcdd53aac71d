// Steam, on a handheld, reads the built-in controls through their raw device and stands a
// virtual pad in for them; reading both would press every arrow twice.
#pragma once

#include <cstdint>
#include <vector>

namespace grevo {

struct DeviceIds {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
};

// out: whether `device` is a raw Valve controller that Steam's virtual pad, among `others`
// open beside it, already stands for.
bool shadowedBySteam(const DeviceIds& device, const std::vector<DeviceIds>& others);

}  // namespace grevo
