#include "window_system.h"

#include <QByteArray>
#include <QtGlobal>

namespace shell {

void preferX11()
{
    // Qt 6.4 takes Wayland first whenever WAYLAND_DISPLAY is set and its Wayland plugin is
    // installed. Elsewhere its own choice, X11, stands, and so do its messages when there is no
    // display at all.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
}

} // namespace shell
