#pragma once

// The error display of both programs: an error that escaped an event handler is shown in a
// modal box titled with the application title, and the program carries on.

#include <exception>
#include <string>
#include <string_view>

namespace shell {

// The message as the box shows it: a "." is appended when the last byte, unsigned, comes
// after "." in the code table (a letter, a digit, "?", ":" or any byte from 128 up).
std::string errorBoxText(std::string_view message);

// Shows error in a modal box with the stop icon and a single OK button; Ctrl+C in the box
// copies its title and message. The box is a dialog of the window that was active (else of the
// main form), centred over it. Any mouse grab is released first; that window and its focused
// control get the focus back when the box closes. Needs the application object.
void showErrorBox(const std::exception &error);

} // namespace shell
