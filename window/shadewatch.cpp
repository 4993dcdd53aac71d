// The window rolled up into its title bar by an X11 window manager.
#include "shadewatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <array>
#include <optional>
#include <string_view>

#include "x11.h"

namespace grevo {

namespace {

class ShadeWatch final : public QObject, public QAbstractNativeEventFilter {
  public:
    ShadeWatch(QWidget& window, xcb_connection_t* connection, std::function<void()> shaded)
        : window_(&window),
          connection_(connection),
          asked_{ask("_NET_WM_STATE"), ask("_NET_WM_STATE_SHADED")},
          shaded_(std::move(shaded)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~ShadeWatch() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (!atoms_) {
            for (const xcb_intern_atom_cookie_t cookie : asked_) {
                xcb_discard_reply(connection_, cookie.sequence);
            }
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        // Before the window has a native one, no event is about it.
        if (window_ == nullptr || type != "xcb_generic_event_t" || window_->internalWinId() == 0) {
            return false;
        }
        const auto id = static_cast<xcb_window_t>(window_->internalWinId());
        const auto [state, shadedState] = atoms();
        if (!x11::isNewValueOf(*static_cast<const xcb_generic_event_t*>(message), id, state)) {
            return false;
        }
        const auto states = x11::property(connection_, id, state, XCB_ATOM_ATOM, 64);
        const bool nowShaded = x11::listsAtom(states.get(), shadedState);
        // The state changes for other reasons too (the focus, under some window managers): only
        // the rolling up is told.
        if (nowShaded && !wasShaded_) {
            shaded_();
        }
        wasShaded_ = nowShaded;
        return false;
    }

  private:
    xcb_intern_atom_cookie_t ask(std::string_view name) {
        return xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(name.size()),
                               name.data());
    }

    // The atoms are asked for as the watch is made, before the window shows, and their answers
    // taken with the first event, so that the watch adds no round trip to the start-up.
    const std::array<xcb_atom_t, 2>& atoms() {
        if (!atoms_) {
            std::array<xcb_atom_t, 2> found{};
            for (std::size_t i = 0; i < found.size(); ++i) {
                const x11::ReplyPtr<xcb_intern_atom_reply_t> reply(
                    xcb_intern_atom_reply(connection_, asked_[i], nullptr));
                found[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
            }
            atoms_ = found;
        }
        return *atoms_;
    }

    QPointer<QWidget> window_;
    xcb_connection_t* connection_;
    std::array<xcb_intern_atom_cookie_t, 2> asked_;
    std::optional<std::array<xcb_atom_t, 2>> atoms_;
    std::function<void()> shaded_;
    bool wasShaded_ = false;
};

}  // namespace

std::unique_ptr<QObject> watchShading(QWidget& window, std::function<void()> shaded) {
    if (xcb_connection_t* connection = x11::qtConnection()) {
        return std::make_unique<ShadeWatch>(window, connection, std::move(shaded));
    }
    return nullptr;
}

}  // namespace grevo
