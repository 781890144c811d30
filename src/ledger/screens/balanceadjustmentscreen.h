#pragma once

// The Account Balance Adjustment screen (bln): a single-sided correction of one account's
// balance, posted with the reference "ADJUST ACC". The rules are ledger_core's.

#include <QString>

#include "ledger/chart.h"
#include "ui/screen.h"

class QPushButton;

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace ledger::screens {

class BalanceAdjustmentScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit BalanceAdjustmentScreen(store::DataStore& store, QWidget* parent = nullptr);

  private:
    void accountLeft();
    void accountPicked(const QString& line);
    void showBoxResult(const AccountBoxResult& result);
    void save();

    store::DataStore& m_store;
    ui::LookupBox* m_account = nullptr;
    ui::DateBox* m_date = nullptr;
    ui::EntryBox* m_amount = nullptr;
    ui::EntryBox* m_description = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace ledger::screens
