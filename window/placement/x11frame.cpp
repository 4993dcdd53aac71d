// The size of the frame an X11 window manager puts around a window: asked for before the window
// is mapped, or learnt as the window manager frames it.
#include "x11frame.h"

#include <poll.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "framearithmetic.h"
#include "x11.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names in the headers above.
#include <X11/Xlib.h>

namespace grevo {

namespace {

using namespace std::chrono_literals;

// Window managers that answer do so within a millisecond or two (openbox: 1.2 ms). Some list the
// request and never answer it for a window that is not mapped yet (fluxbox); every start waits
// this long there, so it is kept far below what a player could notice. Without the answer the
// frame is still centred, by the window manager itself (centreFrameAsMapped) or by a move once it
// has framed the window (onceFramed).
constexpr auto kAnswerDeadline = 3ms;

using x11::ReplyPtr;

constexpr std::string_view kFrameExtents = "_NET_FRAME_EXTENTS";

struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// out: the atoms of `names`, asked for at once, so that all of them cost one round trip.
template <std::size_t N>
std::array<xcb_atom_t, N> atoms(xcb_connection_t* connection,
                                const std::array<const char*, N>& names) {
    std::array<xcb_intern_atom_cookie_t, N> cookies{};
    for (std::size_t i = 0; i < N; ++i) {
        cookies[i] = xcb_intern_atom(connection, 0,
                                     static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    }
    std::array<xcb_atom_t, N> found{};
    for (std::size_t i = 0; i < N; ++i) {
        const ReplyPtr<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[i], nullptr));
        found[i] = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    }
    return found;
}

ReplyPtr<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type, std::uint32_t longs) {
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, longs), nullptr));
}

bool windowManagerOffers(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t supported,
                         xcb_atom_t request) {
    const auto list = property(connection, root, supported, XCB_ATOM_ATOM, 4096);
    if (!list || list->format != 32) {
        return false;
    }
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(list.get()));
    const int count = xcb_get_property_value_length(list.get()) / 4;
    return std::find(atoms, atoms + count, request) != atoms + count;
}

// out: the widths in _NET_FRAME_EXTENTS of `window`, in the window's scaled pixels; nothing while
// the window manager has set none.
std::optional<QMargins> frameExtents(xcb_connection_t* connection, QWidget& window,
                                     xcb_atom_t extents) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto answer = property(connection, id, extents, XCB_ATOM_CARDINAL, 4);
    if (!answer || answer->format != 32 || xcb_get_property_value_length(answer.get()) != 16) {
        return std::nullopt;
    }
    std::array<std::uint32_t, 4> widths{};
    std::memcpy(widths.data(), xcb_get_property_value(answer.get()), sizeof widths);
    // The window manager counts the server's pixels; Qt's geometry is in scaled ones.
    return marginsOfExtents(widths, window.devicePixelRatioF());
}

bool isNewValueOf(const xcb_generic_event_t& event, xcb_window_t window, xcb_atom_t name) {
    if ((event.response_type & 0x7f) != XCB_PROPERTY_NOTIFY) {
        return false;
    }
    const auto& change = reinterpret_cast<const xcb_property_notify_event_t&>(event);
    return change.window == window && change.atom == name && change.state == XCB_PROPERTY_NEW_VALUE;
}

// Sleeps on `connection` until `window`'s property `name` gets a value or `deadline` passes.
// out: whether it got one.
bool waitForProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                     std::chrono::steady_clock::time_point deadline) {
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (xcb_connection_has_error(connection) == 0) {
        for (ReplyPtr<xcb_generic_event_t> event(xcb_poll_for_event(connection)); event;
             event.reset(xcb_poll_for_event(connection))) {
            if (isNewValueOf(*event, window, name)) {
                return true;
            }
        }
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= 0ns) {
            return false;
        }
        const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(left);
        const timespec timeout{static_cast<std::time_t>(nanoseconds.count() / 1'000'000'000),
                               static_cast<long>(nanoseconds.count() % 1'000'000'000)};
        ppoll(&readable, 1, &timeout, nullptr);
    }
    return false;
}

// out: where the frame the window manager has reparented `window` into lies on the screen, in
// the window's scaled pixels; nothing while the window is still the root's.
std::optional<QRect> frameOnScreen(xcb_connection_t* connection, QWidget& window) {
    const auto id = static_cast<xcb_window_t>(window.winId());
    // The frame is the ancestor that is a child of the root; some window managers put a container
    // of their own between it and the window (icewm does).
    xcb_window_t frame = id;
    for (;;) {
        const ReplyPtr<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection, xcb_query_tree(connection, frame), nullptr));
        if (!tree) {
            return std::nullopt;
        }
        if (tree->parent == tree->root) {
            break;
        }
        frame = tree->parent;
    }
    const ReplyPtr<xcb_get_geometry_reply_t> outer(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, frame), nullptr));
    if (frame == id || !outer) {
        return std::nullopt;
    }
    return inWindowPixels(QRect(outer->x, outer->y, outer->width, outer->height),
                          window.devicePixelRatioF());
}

// WM_NORMAL_HINTS holds 18 words, the flags first and the window's gravity last.
constexpr std::size_t kHintWords = 18;
constexpr std::uint32_t kGravityGiven = 1U << 9;

void setGravity(xcb_connection_t* connection, xcb_window_t window, xcb_gravity_t gravity) {
    const auto hints =
        property(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, kHintWords);
    std::array<std::uint32_t, kHintWords> words{};
    if (hints && hints->format == 32) {
        const auto length = std::min<std::size_t>(
            kHintWords, static_cast<std::size_t>(xcb_get_property_value_length(hints.get())) / 4);
        std::memcpy(words.data(), xcb_get_property_value(hints.get()), length * 4);
    }
    words[0] |= kGravityGiven;
    words[kHintWords - 1] = gravity;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, kHintWords, words.data());
    xcb_flush(connection);
}

// Hears, among the events Qt takes from the X server, the window manager frame one window: what
// frame it put around it, and where.
class FrameWatch final : public QObject, public QAbstractNativeEventFilter {
  public:
    FrameWatch(QWidget& window, xcb_connection_t* connection, Framed framed)
        : QObject(&window),
          window_(window),
          connection_(connection),
          id_(static_cast<xcb_window_t>(window.winId())),
          extentsAsked_(xcb_intern_atom(connection, 0,
                                        static_cast<std::uint16_t>(kFrameExtents.size()),
                                        kFrameExtents.data())),
          framed_(std::move(framed)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~FrameWatch() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        if (!extents_) {
            xcb_discard_reply(connection_, extentsAsked_.sequence);
        }
    }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (!framed_ || type != "xcb_generic_event_t") {
            return false;
        }
        const auto& event = *static_cast<const xcb_generic_event_t*>(message);
        const xcb_atom_t name = extents();
        // The window manager maps the window once its frame is made; some set the property only
        // later (fluxbox, KWin), and then the frame's own geometry tells its widths first.
        if ((event.response_type & 0x7f) == XCB_MAP_NOTIFY &&
            reinterpret_cast<const xcb_map_notify_event_t&>(event).window == id_) {
            const auto client = clientOnScreen();
            auto widths = frameExtents(connection_, window_, name);
            if (const auto frame = frameOnScreen(connection_, window_);
                !widths && frame && client) {
                widths = frameMinusClient(*frame, *client);
            }
            if (widths && client) {
                tell(*widths, client->marginsAdded(*widths));
            }
        } else if (isNewValueOf(event, id_, name)) {
            if (const auto widths = frameExtents(connection_, window_, name)) {
                const auto client = clientOnScreen();
                tell(*widths, client ? std::optional(client->marginsAdded(*widths)) : std::nullopt);
            }
        }
        return false;
    }

  private:
    // The atom's name is asked for as the watch is made and its answer taken with the first event,
    // so that the watch adds no round trip before the window shows.
    xcb_atom_t extents() {
        if (!extents_) {
            const ReplyPtr<xcb_intern_atom_reply_t> reply(
                xcb_intern_atom_reply(connection_, extentsAsked_, nullptr));
            extents_ = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        }
        return *extents_;
    }

    // out: the window's client area on the screen, in its scaled pixels.
    std::optional<QRect> clientOnScreen() const {
        const ReplyPtr<xcb_translate_coordinates_reply_t> at(xcb_translate_coordinates_reply(
            connection_,
            xcb_translate_coordinates(connection_, id_, x11::rootOf(connection_), 0, 0), nullptr));
        const ReplyPtr<xcb_get_geometry_reply_t> own(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, id_), nullptr));
        if (!at || !own) {
            return std::nullopt;
        }
        return inWindowPixels(QRect(at->dst_x, at->dst_y, own->width, own->height),
                              window_.devicePixelRatioF());
    }

    void tell(QMargins widths, std::optional<QRect> frame) {
        // A move from here on means the window's own place, as Qt means it.
        setGravity(connection_, id_, XCB_GRAVITY_STATIC);
        std::exchange(framed_, nullptr)(widths, frame);
        deleteLater();
    }

    QWidget& window_;
    xcb_connection_t* connection_;
    xcb_window_t id_;
    xcb_intern_atom_cookie_t extentsAsked_;
    std::optional<xcb_atom_t> extents_;
    Framed framed_;
};

}  // namespace

std::optional<QMargins> frameExtentsBeforeMapping(QWidget& window) {
    xcb_connection_t* connection = x11::qtConnection();
    if (connection == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = x11::rootOf(connection);
    // Every round trip before the window shows delays it, the more so on a busy machine: what
    // this needs is asked for at once. A window manager is the one client that redirects the
    // root's children; where none does, nobody will answer, and the list of what one offers
    // (which a window manager gone may have left behind) is not asked for.
    const xcb_get_window_attributes_cookie_t asked = xcb_get_window_attributes(connection, root);
    const auto [request, supported, extents] = atoms<3>(
        connection, {"_NET_REQUEST_FRAME_EXTENTS", "_NET_SUPPORTED", kFrameExtents.data()});
    const ReplyPtr<xcb_get_window_attributes_reply_t> rootAttributes(
        xcb_get_window_attributes_reply(connection, asked, nullptr));
    if (!rootAttributes ||
        (rootAttributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) == 0 ||
        !windowManagerOffers(connection, root, supported, request)) {
        return std::nullopt;
    }

    // Qt reads its connection's events on a thread of its own, so the answer is waited for on a
    // connection of this function's own, where the property's change arrives as an event to
    // sleep on.
    auto* display = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->display();
    const std::unique_ptr<xcb_connection_t, Disconnect> own(
        xcb_connect(display != nullptr ? XDisplayString(display) : nullptr, nullptr));
    if (xcb_connection_has_error(own.get()) != 0) {
        return std::nullopt;
    }
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(own.get(), id, XCB_CW_EVENT_MASK, &events);

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(own.get(), 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(own.get());

    if (!waitForProperty(own.get(), id, extents,
                         std::chrono::steady_clock::now() + kAnswerDeadline)) {
        return std::nullopt;
    }
    return frameExtents(connection, window, extents);
}

void centreFrameAsMapped(QWidget& window) {
    if (xcb_connection_t* connection = x11::qtConnection()) {
        setGravity(connection, static_cast<xcb_window_t>(window.winId()), XCB_GRAVITY_CENTER);
    }
}

void onceFramed(QWidget& window, Framed framed) {
    if (xcb_connection_t* connection = x11::qtConnection()) {
        new FrameWatch(window, connection, std::move(framed));
    }
}

}  // namespace grevo
