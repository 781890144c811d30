#pragma once

// The two backup folders of the Save menu ("&Drive [A]" and "D&rive [D]"), set on the Default
// Settings screen. They are kept in the working directory beside dfl.dta, in the text file
// kBackupPlacesName (one folder a line), so the settings record keeps its layout.

#include <string>

#include "store/datastore.h"
#include "store/status.h"

namespace store {

inline constexpr const char* kBackupPlacesName = "backup.cfg";

struct BackupPlaces {
    std::string first;   // "&Drive [A]"
    std::string second;  // "D&rive [D]"
};

// The folders as saved; empty where none is set (or the file is missing).
BackupPlaces ReadBackupPlaces(const DataStore& store);
// Saves both folders (trimmed), the file replaced whole.
Status SaveBackupPlaces(const DataStore& store, const BackupPlaces& places);

}  // namespace store
