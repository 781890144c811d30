#pragma once

// The "Totals" panel of the client and supplier record screens: the running totals of the record
// and, beneath them, the override amount with its "T" (purchases) and "B" (balance) buttons.

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "ui/entrybox.h"

namespace receivables::screens {

struct TotalsPanel {
    QGroupBox* box = nullptr;
    QLabel* totals = nullptr;          // "Totals": the lines of purchases, payments and balance
    QWidget* overridePanel = nullptr;  // the amount and the two buttons, shown only when editing
    ui::EntryBox* amount = nullptr;    // "Override Amount"
    QPushButton* totalButton = nullptr;
    QPushButton* balanceButton = nullptr;
};

TotalsPanel MakeTotalsPanel(QWidget* parent);

}  // namespace receivables::screens
