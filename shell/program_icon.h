#pragma once

// The icon that a program's windows carry in title bars and task switchers. It is built into
// the program as the resources :/icon/16.png to :/icon/64.png, so that no icon theme is needed
// at run time.

#include <QIcon>

namespace shell {

// The program's icon at every size it was built with; a null icon for a program built with
// none. The images are decoded when a window first asks for them.
QIcon programIcon();

} // namespace shell
