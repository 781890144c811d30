#pragma once

// The program's icon, painted (the same picture as orvel.svg, which the desktop menu uses), so
// that the window icon needs no image plugin.

#include <QIcon>

namespace app {

QIcon ProgramIcon();

}  // namespace app
