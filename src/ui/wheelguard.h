#pragma once

// The mouse wheel and the boxes that would take it: a combo box or spin box changes its value
// with the wheel only while it has the focus. Over one that has not, the wheel goes on to the
// box's parents, so it scrolls the form as it does over a label; and the wheel never gives such
// a box the focus. Installed once on the application, it applies to every window and screen.

namespace ui {

// Installs the guard on the running QApplication (once; later calls do nothing).
void InstallWheelGuard();

}  // namespace ui
