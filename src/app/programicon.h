#pragma once

// The program's icon: the one installed for the desktop ("orvel" in the icon theme), else the
// same pictures compiled into the program (icons/orvel-<size>.png, rendered from orvel.svg), so
// a copy run from the build folder shows it too.

#include <QIcon>

namespace app {

inline constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

QIcon ProgramIcon();

}  // namespace app
