#pragma once

// The Supplier Records screen (`sup`, "Supplier Records"): adds suppliers and edits their
// address, type, currency, commission rate and commission tax, the purge mark, and (in edit
// mode) overrides the totals with "T" and "B". "Copy" and "Paste" carry the address through the
// clipboard as one comma-separated text. The rules and messages are the core's
// (payables/suppliers.h).

#include <cstdint>

#include "payables/screens/supplierscreens.h"
#include "payables/suppliers.h"
#include "store/records/supplierrecord.h"
#include "ui/screen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace ui {
class EntryBox;
class LookupBox;
}  // namespace ui

namespace payables::screens {

inline constexpr int kSupplierHelpTopic = 90;

class SupplierRecordScreen : public ui::Screen {
    Q_OBJECT
  public:
    SupplierRecordScreen(store::DataStore& store, SupplierScreenMode mode,
                         std::int16_t currentSupplierNo = 0, QWidget* parent = nullptr);

    SupplierScreenMode mode() const { return m_mode; }
    std::int16_t shownSupplierNo() const { return m_record.supplierNo; }
    int shownRecordNo() const { return m_recordNo; }

  private:
    void build();
    void setTips();
    void startAdding();
    void showSupplier(const store::SupplierRecord& record, int recordNo);
    SupplierForm form() const;
    SupplierAddress address() const;
    void showAddress(const SupplierAddress& a);
    void showForm(const SupplierForm& f);
    void showTotals();
    void lookUp();
    void picked(const QString& line);
    void checkRate();
    void save();
    void overrideTotals(TotalsOverride which);
    void copyAddress();
    void pasteAddress();

    store::DataStore& m_store;
    SupplierScreenMode m_mode;
    store::SupplierRecord m_record;
    int m_recordNo = 0;

    ui::LookupBox* m_lookup = nullptr;
    QLabel* m_number = nullptr;
    ui::EntryBox* m_name = nullptr;
    ui::EntryBox* m_street = nullptr;
    ui::EntryBox* m_street2 = nullptr;
    ui::EntryBox* m_city = nullptr;
    ui::EntryBox* m_zipCode = nullptr;
    ui::EntryBox* m_phone = nullptr;
    ui::EntryBox* m_phone2 = nullptr;
    ui::EntryBox* m_taxNumber = nullptr;
    ui::EntryBox* m_email = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_currency = nullptr;
    QComboBox* m_commissionTax = nullptr;
    ui::EntryBox* m_commissionRate = nullptr;
    QCheckBox* m_purge = nullptr;
    QLabel* m_totals = nullptr;
    QWidget* m_overridePanel = nullptr;
    ui::EntryBox* m_amount = nullptr;
    QPushButton* m_totalButton = nullptr;
    QPushButton* m_balanceButton = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_paste = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace payables::screens
