#pragma once

// The commission screens, as the main window opens them.

class QWidget;

namespace store {
class DataStore;
}

namespace commissions::screens {

// "Agent Commissions" (`cms`), from "&Client " > "&Commissions", modal over `parent`. Returns
// when the screen is closed.
void OpenAgentCommissions(store::DataStore& store, QWidget* parent);

// "Miscellaneous Income" (`msc`), from "&Client " > "&Miscellaneous Income", modal over
// `parent`. Returns when the screen is closed.
void OpenMiscellaneousIncome(store::DataStore& store, QWidget* parent);

}  // namespace commissions::screens
