#pragma once

// The "Totals" panel of the master-record screens (client and supplier records): the running
// totals of the record and, beneath them, the override amount with its "T" (purchases) and "B"
// (balance) buttons.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/entrybox.h"

namespace ui {

struct TotalsPanel {
    QGroupBox* box = nullptr;
    QLabel* totals = nullptr;          // "Totals": the lines of purchases, payments and balance
    QWidget* overridePanel = nullptr;  // the amount and the two buttons, shown only when editing
    EntryBox* amount = nullptr;        // "Override Amount"
    QPushButton* totalButton = nullptr;
    QPushButton* balanceButton = nullptr;
};

TotalsPanel MakeTotalsPanel(QWidget* parent);

}  // namespace ui
