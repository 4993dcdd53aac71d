// The desktops a player's stories are played on, for tests run once on each.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "desktop.h"
#include "wayland_desktop.h"
#include "x11_desktop.h"

namespace grevo::e2e {

struct Platform {
    // The desktop's server, as test names show it.
    const char* name;
    std::function<std::unique_ptr<Desktop>()> start;
};

inline const Platform kX11{"Xvfb", [] { return std::make_unique<X11Desktop>(); }};
inline const Platform kWayland{"sway", [] { return std::make_unique<WaylandDesktop>(); }};

inline void PrintTo(const Platform& platform, std::ostream* out) {
    *out << platform.name;
}

// out: the name a test played on a platform carries, its server's.
inline std::string platformName(const ::testing::TestParamInfo<Platform>& info) {
    return info.param.name;
}

}  // namespace grevo::e2e
