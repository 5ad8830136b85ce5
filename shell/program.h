#pragma once

// The start of a calculator program, the same for both versions: standard streams left closed are
// opened on /dev/null (standard_streams.h), the window system is chosen (window_system.h), the
// application object is created with the shell's error box as its error display and told what the
// desktop knows the program by (its menu entry, and the icon built into it), what assistive
// technologies are told about the controls is installed (accessibility.h), the palette follows the
// desktop's high-contrast setting (desktop_contrast.h), the program's window is created into its
// instance variable as the main form, and the event loop runs until that window closes. A
// program's main() is this one call:
//
//     int main(int argc, char *argv[])
//     {
//         return shell::run(argc, argv, F_Zahlix2, "de.zahlix.zahlix2");
//     }

#include "accessibility.h"
#include "application.h"
#include "desktop_contrast.h"
#include "error_box.h"
#include "program_icon.h"
#include "standard_streams.h"
#include "window_system.h"

#include <QString>
#include <QtGlobal>

namespace shell {

// desktopFileName: the name of the program's desktop entry, without ".desktop", by which
// Wayland compositors and docks match its windows to its menu entry.
template <class Form> int run(int &argc, char **argv, Form *&instance, const char *desktopFileName)
{
    // The programs read no command line: Qt is given the program's name alone, so that none of
    // its own options (-qwindowgeometry, -style, ...) applies. What it takes from the
    // environment, the display and the locale among it, still does.
    int programNameOnly = argc > 0 ? 1 : 0;
    openStandardStreams();
    preferX11();
    // Qt's own AT-SPI bridge serves the program's accessible tree. On a GNOME desktop Qt loads its
    // GTK 3 platform theme, for the desktop's palette, icons and dialogs, and GTK would bring up
    // its accessibility bridge too: a second, empty application of the same name on the bus.
    // GTK leaves it out when this is set before it is initialised, with the application object.
    qputenv("NO_AT_BRIDGE", "1");
    TApplication application(programNameOnly, argv, showErrorBox);
    TApplication::setDesktopFileName(QString::fromUtf8(desktopFileName));
    TApplication::setWindowIcon(programIcon());
    installAccessibleInterfaces();
    followDesktopContrast();
    application.createForm(instance);
    application.run();
    instance = nullptr; // the form goes with the application
    return 0;
}

} // namespace shell
