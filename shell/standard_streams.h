#pragma once

// The standard streams of a program that its starter left closed. A launcher or a service
// manager may start a program with standard input, output or error closed; the next file the
// program opens then takes that descriptor. Qt's X11 connection would be one of them: a warning
// written to standard error would go into the X stream, and the program would wait for a reply
// for ever. So before Qt starts, each of descriptors 0, 1 and 2 that is not open is opened on
// /dev/null, as careful Unix programs do.

namespace shell {

void openStandardStreams() noexcept;

} // namespace shell
