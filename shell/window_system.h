#pragma once

// Which of the desktop's window systems a program draws on. On a Wayland desktop an X server
// (XWayland) is there too, and the programs draw on it: through X11 the error box opens centred
// over its window and the beep rings, where Qt 6.4's Wayland plugin has no beep and leaves the
// box wherever the compositor puts it, with a title bar of Qt's own. Natively they draw only
// where no X server answers. A platform the user names (QT_QPA_PLATFORM) stands.
//
// Called before the application object is created, which is when Qt chooses.

namespace shell {

void preferX11();

} // namespace shell
