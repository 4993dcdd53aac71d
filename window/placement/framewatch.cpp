// The frame an X11 window manager has put around a window, learnt as it frames it and as it
// changes it.
#include "framewatch.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <string_view>
#include <utility>

#include "framearithmetic.h"
#include "x11.h"

namespace grevo {

namespace {

using x11::ReplyPtr;

constexpr std::string_view kFrameExtents = "_NET_FRAME_EXTENTS";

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

// Hears, among the events Qt takes from the X server, the window manager frame one window: what
// frame it put around it, and where, and every later change of that frame's widths; and, among
// Qt's own events, the player's first press in the window, which ends the watch.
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
        QCoreApplication::instance()->installEventFilter(this);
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
        // later (fluxbox, KWin), and then the frame's own geometry tells its widths first. Where
        // the property came first, the window manager may have placed the frame since, by its
        // gravity, over the move made then: its place is looked at once more as it maps it.
        if ((event.response_type & 0x7f) == XCB_MAP_NOTIFY &&
            reinterpret_cast<const xcb_map_notify_event_t&>(event).window == id_) {
            const auto client = clientOnScreen();
            auto widths = x11::frameExtents(connection_, window_, name);
            if (const auto frame = frameOnScreen(connection_, window_);
                !widths && frame && client) {
                widths = frameMinusClient(*frame, *client);
            }
            if (widths && client) {
                learn(*widths, client->marginsAdded(*widths), !std::exchange(mapped_, true));
            }
        } else if (x11::isNewValueOf(event, id_, name)) {
            if (const auto widths = x11::frameExtents(connection_, window_, name)) {
                const auto client = clientOnScreen();
                learn(*widths, client ? std::optional(client->marginsAdded(*widths)) : std::nullopt,
                      false);
            }
        }
        return false;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        // From the player's first key or click in the window its place is the player's: a frame
        // changed after that moves it no more.
        if (framed_ &&
            (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)) {
            if (const auto* widget = qobject_cast<QWidget*>(receiver);
                widget != nullptr && widget->window() == &window_) {
                framed_ = nullptr;
                deleteLater();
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

    // Tells the frame when its widths are new, or `afresh`. Some window managers first frame a
    // window, and say so, with a provisional title bar and settle on their own one a moment later,
    // keeping the client area where it was (Mutter, on a busy machine): a frame centred on the
    // first would then stay off the centre by half the difference.
    void learn(QMargins widths, std::optional<QRect> frame, bool afresh) {
        if (told_ == widths && !afresh) {
            return;
        }
        if (!told_) {
            // A move from here on means the window's own place, as Qt means it.
            x11::setGravity(connection_, id_, XCB_GRAVITY_STATIC);
        }
        told_ = widths;
        framed_(widths, frame);
    }

    QWidget& window_;
    xcb_connection_t* connection_;
    xcb_window_t id_;
    xcb_intern_atom_cookie_t extentsAsked_;
    std::optional<xcb_atom_t> extents_;
    std::optional<QMargins> told_;
    bool mapped_ = false;
    Framed framed_;
};

}  // namespace

void whileFraming(QWidget& window, Framed framed) {
    if (xcb_connection_t* connection = x11::qtConnection()) {
        new FrameWatch(window, connection, std::move(framed));
    }
}

}  // namespace grevo
