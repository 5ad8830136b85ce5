#pragma once

// The start of a calculator program, the same for both versions: the application object is
// created with the shell's error box as its error display, the program's window is created
// into its instance variable as the main form, and the event loop runs until that window
// closes. A program's main() is this one call:
//
//     int main(int argc, char *argv[]) { return shell::run(argc, argv, F_Zahlix2); }

#include "application.h"
#include "error_box.h"

namespace shell {

template <class Form> int run(int &argc, char **argv, Form *&instance)
{
    TApplication application(argc, argv, showErrorBox);
    application.createForm(instance);
    application.run();
    instance = nullptr; // the form goes with the application
    return 0;
}

} // namespace shell
