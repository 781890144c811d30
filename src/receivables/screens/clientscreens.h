#pragma once

// The screens of client records that the main window opens.

#include <cstdint>
#include <functional>

class QWidget;

namespace store {
class DataStore;
}

namespace receivables::screens {

enum class ClientScreenMode { Add, Edit };

// Opens the profile of a client shown on the Client Record screen, over that screen.
using ProfileOpener = std::function<void(std::int16_t clientNo, QWidget* over)>;

// The Client Record screen (`rec`), modal over `parent`: "&Add Client" opens it in add mode,
// "&Edit Client" in edit mode. In edit mode an empty client file is refused with "No Records on
// File!" and the screen does not open; `currentClientNo`, the invoice screen's client, is loaded
// when it is on file. `openProfile` serves the "&Profile" button. Returns when the screen is
// closed.
void OpenClientRecords(store::DataStore& store, QWidget* parent,
                       ClientScreenMode mode = ClientScreenMode::Edit,
                       std::int16_t currentClientNo = 0, ProfileOpener openProfile = {});

}  // namespace receivables::screens
