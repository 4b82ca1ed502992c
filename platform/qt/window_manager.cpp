/*
 * Talks to the window manager for what Qt alone does not do, over the X connection Qt already has
 * open. The X11 functions begin with X11WindowOf; without an X11 window they change nothing and
 * fall back to the margins Qt knows, or to false. Requests go as client messages to the root
 * window once _NET_SUPPORTED lists them, while the taskbar hint is a property on the window
 * itself. Builds without xcb keep only Qt's own answers, and the Wayland move at the end uses Qt
 * alone.
 */
#include "platform/qt/window_manager.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <optional>
#include <thread>

#if AMPLIQ_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>
#endif

namespace ampliq::platform {

#if AMPLIQ_HAVE_XCB
namespace {

// The extended window-manager hints (freedesktop.org) that we ask for.
constexpr std::uint32_t kMoveKeyboard = 10;  // _NET_WM_MOVERESIZE_MOVE_KEYBOARD
constexpr std::uint32_t kSourceApplication = 1;
// A window manager answers a request for the frame at once; one that has not
// answered by then never will.
constexpr auto kFrameAnswerTime = std::chrono::milliseconds(500);

// xcb allocates replies with malloc and leaves them to the caller, so they must go to free, not
// delete.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

struct X11Window {
    xcb_connection_t* connection;
    xcb_window_t window;
    xcb_window_t root;
};

// The handle is checked before winId(), which would otherwise create a native window as a side
// effect. The geometry request is a round trip that finds the root of the window's own screen; if
// it fails, there is no result.
std::optional<X11Window> X11WindowOf(QWidget* widget) {
    // The offscreen platform answers to the X11 interface too, without a
    // display.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || widget == nullptr || widget->windowHandle() == nullptr) return {};
    xcb_connection_t* connection = x11->connection();
    if (connection == nullptr) return {};
    const auto window = static_cast<xcb_window_t>(widget->winId());
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!geometry) return {};
    return X11Window{connection, window, geometry->root};
}

// The 0 lets the server create a name it does not know yet, so XCB_ATOM_NONE comes back only when
// the request fails. Each call waits for the server.
xcb_atom_t Atom(xcb_connection_t* connection, std::string_view name) {
    Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The 32-bit items of a window's property; empty when it has none.
std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type) {
    // The limit of 4096 counts 32-bit units, so up to 16384 bytes are read and anything beyond is
    // cut off.
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 4096), nullptr));
    if (!reply || reply->type != type || reply->format != 32) return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The value length is in bytes: 16 bytes make 4 items.
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

// The running window manager says that it understands this request.
bool Supports(const X11Window& x, xcb_atom_t request) {
    const std::vector<std::uint32_t> supported =
        Property(x.connection, x.root, Atom(x.connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return request != XCB_ATOM_NONE &&
           std::find(supported.begin(), supported.end(), request) != supported.end();
}

// The data must have at most five items, the size of data32; those not given stay zero. The event
// goes to the root with the substructure masks because the window manager listens there.
void SendToWindowManager(const X11Window& x, xcb_atom_t type, std::span<const std::uint32_t> data) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = x.window;
    event.type = type;
    std::copy(data.begin(), data.end(), event.data.data32);
    xcb_send_event(x.connection, 0, x.root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(x.connection);
}

// The answer comes as a property on the window, not as a reply, so it is polled every 2 ms and the
// calling thread blocks meanwhile. Without an answer in time the margins are zero.
QMargins FrameBeforeShowing(QWidget* widget) {
    const std::optional<X11Window> x = X11WindowOf(widget);
    if (!x) return {};
    const xcb_atom_t request = Atom(x->connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(x->connection, "_NET_FRAME_EXTENTS");
    if (!Supports(*x, request)) return {};
    SendToWindowManager(*x, request, {});
    const auto deadline = std::chrono::steady_clock::now() + kFrameAnswerTime;
    do {
        const std::vector<std::uint32_t> frame =
            Property(x->connection, x->window, extents, XCB_ATOM_CARDINAL);
        if (frame.size() == 4) {
            // Left, right, top, bottom, in the display's pixels.
            const qreal ratio = widget->windowHandle()->devicePixelRatio();
            auto toQt = [ratio](std::uint32_t pixels) { return qRound(pixels / ratio); };
            // QMargins takes left, top, right, bottom, hence the swapped middle items: 4, 4, 48, 4
            // at ratio 2 becomes left 2, top 24, right 2, bottom 2.
            return QMargins(toQt(frame[0]), toQt(frame[2]), toQt(frame[1]), toQt(frame[3]));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
}

}  // namespace

QMargins WindowFrame(QWidget* window) {
    if (window == nullptr || !window->isWindow()) return {};
    const QWindow* handle = window->windowHandle();
    // Zero margins count as unknown only while the window is hidden; once it is visible they are
    // the answer, as for a frameless window.
    const QMargins known = handle ? handle->frameMargins() : QMargins();
    // Once shown, the platform knows the frame; before, on X11, only the
    // window manager does.
    if (!known.isNull() || window->isVisible()) return known;
    return FrameBeforeShowing(window);
}

void KeepOffTaskbar(QWidget* window) {
    const std::optional<X11Window> x = X11WindowOf(window);
    // After mapping, the window manager looks after this property, so a visible window is left
    // alone.
    if (!x || window->isVisible()) return;
    // Written before the window is mapped, where the window manager reads
    // it; Qt adds its own states to those it finds there.
    const xcb_atom_t state = Atom(x->connection, "_NET_WM_STATE");
    const xcb_atom_t skip = Atom(x->connection, "_NET_WM_STATE_SKIP_TASKBAR");
    if (state == XCB_ATOM_NONE || skip == XCB_ATOM_NONE) return;
    // Appending keeps the states already listed; replacing would lose them.
    xcb_change_property(x->connection, XCB_PROP_MODE_APPEND, x->window, state, XCB_ATOM_ATOM, 32, 1,
                        &skip);
    xcb_flush(x->connection);
}

bool StartWindowManagerKeyboardMove(QWidget* window) {
    const std::optional<X11Window> x = X11WindowOf(window);
    if (!x) return false;
    const xcb_atom_t moveResize = Atom(x->connection, "_NET_WM_MOVERESIZE");
    if (!Supports(*x, moveResize)) return false;
    // Where the move starts, in the display's pixels; the middle of the caption.
    const QPoint start = window->mapToGlobal(QPoint(window->width() / 2, 0)) *
                         window->windowHandle()->devicePixelRatio();
    // A window 800 wide at (100, 50) with ratio 2 gives (500, 50), then (1000, 100). The 0 is the
    // mouse button, as none is held.
    const std::uint32_t data[] = {static_cast<std::uint32_t>(start.x()),
                                  static_cast<std::uint32_t>(start.y()), kMoveKeyboard, 0,
                                  kSourceApplication};
    SendToWindowManager(*x, moveResize, data);
    // True means that the request was sent, not that the move has begun.
    return true;
}

#else

QMargins WindowFrame(QWidget* window) {
    const QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle ? handle->frameMargins() : QMargins();
}

void KeepOffTaskbar(QWidget*) {}

bool StartWindowManagerKeyboardMove(QWidget*) {
    return false;
}

#endif

// The platform is tested first, so startSystemMove() is not called outside Wayland.
bool StartCompositorMove(QWidget* window) {
    QWindow* handle = window ? window->windowHandle() : nullptr;
    return handle && QGuiApplication::platformName().startsWith(QLatin1String("wayland")) &&
           handle->startSystemMove();
}

}  // namespace ampliq::platform
