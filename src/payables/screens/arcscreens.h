#pragma once

// The ARC settlement screen, as the main window opens it.

class QWidget;

namespace store {
class DataStore;
}

namespace payables::screens {

// " ARC  Detail" (`dbs`), from the main window's "&ARC" button, modal over `parent`. Returns
// when the screen is closed.
void OpenArcDetail(store::DataStore& store, QWidget* parent);

}  // namespace payables::screens
