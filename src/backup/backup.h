#pragma once

// The backup's front door: the headers the main window uses. None of them includes a Qt header;
// the screen opener links with backup_screens only.

// The books (backup_core).
#include "backup/backupfiles.h"  // save, list, check and restore of the books' files

// The screens (backup_screens), as the main window opens them.
#include "backup/screens/backupscreens.h"  // Save Data Files / Restore Data Files
