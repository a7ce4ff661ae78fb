/*
 * Reads, through Qt's X11 native interface, what the X server itself shows of a window. It walks
 * the window tree up to the window manager's frame and translates both rectangles to root
 * coordinates. Off X11 there is no connection: WindowManagerRuns is then false, and AwaitFrame
 * only waits for exposure. AwaitFrame polls until the server's client and frame rectangles equal
 * Qt's widget and window frame geometry.
 */
#include "tests/support/ui/WindowFrame.h"

#include <QGuiApplication>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace vrel::test {

namespace {

// An xcb reply, freed with free().
template <class Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
Owned<Reply> Take(Reply* reply) {
  // A null reply, as xcb returns on error, gives an empty owner that the callers test.
  return Owned<Reply>(reply, &std::free);
}

xcb_connection_t* Connection() {
  // Null without a QGuiApplication or under a non-X11 platform such as offscreen.
  const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) {
  // The first screen's root window.
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The outermost window below the root that holds window: the window manager's frame, or
// window itself while it is not framed.
std::optional<xcb_window_t> Outermost(xcb_connection_t* connection, xcb_window_t window) {
  for (;;) {
    // A failed query ends the walk with nullopt rather than a guess.
    const auto tree = Take(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) return std::nullopt;
    if (tree->parent == tree->root) return window;
    window = tree->parent;
  }
}

// Where the server shows window on the screen, its border included.
std::optional<QRect> Shown(xcb_connection_t* connection, xcb_window_t window) {
  const auto geometry = Take(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  // The window's origin, inside its border, is translated into root coordinates.
  const auto at = Take(xcb_translate_coordinates_reply(
      connection, xcb_translate_coordinates(connection, window, Root(connection), 0, 0), nullptr));
  if (!geometry || !at) return std::nullopt;
  const int border = geometry->border_width;
  // Example: origin at 100,50, size 200 x 100 and border 1 give 202 x 102 at 99,49.
  return QRect(at->dst_x - border, at->dst_y - border, geometry->width + 2 * border, geometry->height + 2 * border);
}

struct Placement {
  std::optional<QRect> client, frame;
};

// Where the server shows window and the window manager's frame around it (none while it is
// not framed).
Placement ShownPlacement(xcb_connection_t* connection, const QWidget& window) {
  const auto client = static_cast<xcb_window_t>(window.winId());
  const std::optional<xcb_window_t> frame = Outermost(connection, client);
  // The frame stays empty both when the window is unframed and when the walk failed.
  if (!frame || *frame == client) return {Shown(connection, client), std::nullopt};
  return {Shown(connection, client), Shown(connection, *frame)};
}

std::string Text(const std::optional<QRect>& rect) {
  if (!rect) return "none";
  return std::to_string(rect->width()) + " x " + std::to_string(rect->height()) + " at " + std::to_string(rect->x()) +
         "," + std::to_string(rect->y());
}

}  // namespace

bool WindowManagerRuns() {
  xcb_connection_t* connection = Connection();
  if (!connection) return false;
  static constexpr char kName[] = "_NET_SUPPORTING_WM_CHECK";
  const auto atom =
      Take(xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr));
  if (!atom || atom->atom == XCB_ATOM_NONE) return false;
  const auto property = Take(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, Root(connection), atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr));
  // The root's _NET_SUPPORTING_WM_CHECK must hold exactly one window id, as the window-manager
  // hints standard has a manager set it; the length is in bytes.
  return property && xcb_get_property_value_length(property.get()) == sizeof(xcb_window_t);
}

::testing::AssertionResult AwaitFrame(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  // Waits up to 20 s for the window to be exposed before asking the server anything.
  if (!handle || !QTest::qWaitFor([&] { return handle->isExposed(); }, 20000)) {
    return ::testing::AssertionFailure() << "the window is not on the screen";
  }
  if (!WindowManagerRuns()) return ::testing::AssertionSuccess();
  Placement shown;
  const auto as_qt_has_it = [&] {
    // shown keeps the last poll, so a failure reports what the server showed at the end.
    shown = ShownPlacement(Connection(), window);
    return shown.frame && shown.client == window.geometry() && shown.frame == handle->frameGeometry();
  };
  if (QTest::qWaitFor(as_qt_has_it, 20000)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the server shows the window " << Text(shown.client) << " in a frame "
                                       << Text(shown.frame) << ", Qt has it " << Text(window.geometry()) << " in "
                                       << Text(handle->frameGeometry());
}

}  // namespace vrel::test
