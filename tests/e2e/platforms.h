// The desktops a player's stories are played on, for tests run once on each.
#pragma once

#include <functional>
#include <memory>
#include <ostream>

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

}  // namespace grevo::e2e
