/*
 * On X11, sets the Motif window-manager hints on a window so its title bar allows moving only and
 * its frame keeps just the border and title. On other platforms, or in builds without XCB, it does
 * nothing.
 */
#include "app/platform/title_bar.h"

#include <QGuiApplication>
#include <QWidget>

#ifdef TRELVO2_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#endif

namespace trelvo2::app {

#ifdef TRELVO2_HAVE_XCB
namespace {

// The Motif window-manager hints, which X11 window managers read for the title bar's boxes.
constexpr std::uint32_t kHintFunctions = 1;
constexpr std::uint32_t kHintDecorations = 2;
constexpr std::uint32_t kFunctionMove = 4;
constexpr std::uint32_t kDecorationBorder = 2;
constexpr std::uint32_t kDecorationTitle = 8;

}  // namespace

void showCaptionAlone(QWidget& window) {
  // The offscreen platform answers for X11 too, without a connection.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  // There is no connection when the native interface is missing, and the hints are then skipped.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  // The five words are flags, functions, decorations, input mode and status. Only move is allowed,
  // and only the border and title are drawn.
  const std::uint32_t hints[5] = {kHintFunctions | kHintDecorations, kFunctionMove,
                                  kDecorationBorder | kDecorationTitle, 0, 0};
  // winId creates the native window if needed. The property's type is the atom itself, in 32-bit
  // format with five items, and it replaces any earlier hints.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom->atom, atom->atom, 32, 5, hints);
  // The reply is allocated by xcb, and the caller must free it.
  std::free(atom);
  // The flush sends the change now rather than with some later request.
  xcb_flush(connection);
}

#else

void showCaptionAlone(QWidget&) {}

#endif

}  // namespace trelvo2::app
