// A window's contents kept whole by the X server.
#include "keptwhole.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xcomposite.h>

#include <stdexcept>

namespace grevo::e2e {

// The redirection is the connection's: it ends when the connection closes.
struct KeptWhole::Connection {
    Display* display = nullptr;
    ~Connection() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
};

KeptWhole::KeptWhole(const std::string& display, const std::string& id)
    : connection_(std::make_unique<Connection>()) {
    connection_->display = XOpenDisplay(display.c_str());
    if (connection_->display == nullptr) {
        throw std::runtime_error("cannot open the X display " + display);
    }
    int event = 0;
    int error = 0;
    if (!XCompositeQueryExtension(connection_->display, &event, &error)) {
        throw std::runtime_error("the X server " + display + " has no Composite");
    }
    XCompositeRedirectWindow(connection_->display, std::stoul(id, nullptr, 0),
                             CompositeRedirectAutomatic);
    XSync(connection_->display, False);
}

KeptWhole::~KeptWhole() = default;

}  // namespace grevo::e2e
