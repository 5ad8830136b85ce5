#pragma once

// The icon that a program's windows carry in title bars and task switchers. It is built into
// the program as Qt resources, so that no icon theme is needed at run time, and as raw pixels,
// so that starting the program decodes no image: Qt's image reader, which a PNG would need,
// first looks through every image format plugin, and that costs more than the rest of the
// icon's work together. A program gets its icon with zahlix_add_window_icon() (CMake), which
// converts the PNGs of a folder with zahlix_icon_pixels.
//
// The resources are :/icon/16.rgba to :/icon/64.rgba: each the image's rows, top first, of
// 4-byte pixels in the order red, green, blue, alpha (not premultiplied), stored uncompressed.

#include <QIcon>

namespace shell {

// The sizes, in pixels, at which a program's icon is built in.
inline constexpr int programIconSizes[] = {16, 24, 32, 48, 64};

// The program's icon at every size it was built with; a null icon for a program built with
// none.
QIcon programIcon();

} // namespace shell
