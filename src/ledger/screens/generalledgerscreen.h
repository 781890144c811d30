#pragma once

// The General Ledger screen (acc): accounts are added, edited and marked for purging in its
// "Account Ledger" area, and manual journal entries are entered, balanced and posted in its
// "Journal Transactions" area. The screen holds the pending entry; every rule and figure comes
// from ledger_core.

#include <QString>

#include "ledger/chart.h"
#include "ledger/journalentry.h"
#include "ledger/screens/ledgerscreens.h"
#include "ui/screen.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ui {
class DateBox;
class EntryBox;
class LookupBox;
}  // namespace ui

namespace ledger::screens {

class GeneralLedgerScreen : public ui::Screen {
    Q_OBJECT
  public:
    GeneralLedgerScreen(store::DataStore& store, GeneralLedgerMode mode, QWidget* parent = nullptr);

    GeneralLedgerMode mode() const { return m_mode; }
    const PendingEntry& pendingEntry() const { return m_entry; }

  private:
    void build();
    void numberLeft();
    void accountPicked(const QString& line);
    void showBoxResult(const LedgerAccountBox& result);
    void showAccount(const store::AccountRecord& account);
    void clearAccountBoxes();
    void kindChanged();
    void save();
    void amountLeft();
    void descriptionLeft();
    void enterLine();
    void deleteLine();
    void post();
    void showEntry(const EntryResult& result);
    void refreshJournalNumber();
    void focusOn(Focus focus);
    AccountForm accountForm() const;

    store::DataStore& m_store;
    GeneralLedgerMode m_mode;
    PendingEntry m_entry;

    ui::LookupBox* m_number = nullptr;
    ui::EntryBox* m_name = nullptr;
    QRadioButton* m_standard = nullptr;
    QRadioButton* m_sub = nullptr;
    ui::EntryBox* m_totals = nullptr;
    QLabel* m_totalsLabel = nullptr;
    QCheckBox* m_purge = nullptr;
    QLabel* m_accountArea = nullptr;
    QPushButton* m_save = nullptr;

    ui::DateBox* m_date = nullptr;
    ui::EntryBox* m_amount = nullptr;
    ui::EntryBox* m_reference = nullptr;
    ui::EntryBox* m_description = nullptr;
    QCheckBox* m_mark = nullptr;
    QLineEdit* m_journalNo = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_enter = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_post = nullptr;
};

}  // namespace ledger::screens
