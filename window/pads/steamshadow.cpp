// Steam's virtual pad standing in for a handheld's raw controls.
#include "steamshadow.h"

#include <algorithm>

namespace grevo {

namespace {

constexpr std::uint16_t kValve = 0x28de;
// The product id of the virtual pad Steam makes for each controller it translates.
constexpr std::uint16_t kSteamVirtualPad = 0x11ff;

bool isVirtualPad(const DeviceIds& ids) {
    return ids.vendor == kValve && ids.product == kSteamVirtualPad;
}

}  // namespace

bool shadowedBySteam(const DeviceIds& device, const std::vector<DeviceIds>& others) {
    return device.vendor == kValve && !isVirtualPad(device) &&
           std::any_of(others.begin(), others.end(), isVirtualPad);
}

}  // namespace grevo
