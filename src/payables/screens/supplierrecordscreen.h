#pragma once

// The Supplier Records screen (`sup`, "Supplier Records"): adds suppliers and edits their
// address, type, currency, commission rate and commission tax, the purge mark, and (in edit
// mode) overrides the totals with "T" and "B". "Copy" and "Paste" carry the address through the
// clipboard as one comma-separated text. The body is the shared master-record screen
// (ui/masterrecordscreen.h); the rules and messages are the core's (payables/suppliers.h).

#include <cstdint>

#include "payables/screens/supplierscreens.h"
#include "payables/suppliers.h"
#include "store/records/supplierrecord.h"
#include "ui/masterrecordscreen.h"

class QComboBox;

namespace payables::screens {

inline constexpr int kSupplierHelpTopic = 90;

class SupplierRecordScreen : public ui::MasterRecordScreen {
    Q_OBJECT
  public:
    SupplierRecordScreen(store::DataStore& store, SupplierScreenMode mode,
                         std::int16_t currentSupplierNo = 0, QWidget* parent = nullptr);

    SupplierScreenMode mode() const { return m_mode; }
    std::int16_t shownSupplierNo() const { return m_record.supplierNo; }

  private:
    void buildSide(QVBoxLayout* side, QCheckBox* purge) override;
    QList<QWidget*> sideTabOrder() const override;
    int nextNumber() const override;
    bool findNumber(std::int16_t number, int* recordNo) override;
    ui::MasterLookup lookUp(const std::string& typed) override;
    ui::MasterLookup pick(const std::string& line) override;
    std::int16_t shownNumber() const override { return m_record.supplierNo; }
    void resetRecord() override { m_record = store::SupplierRecord{}; }
    void showRecordForm() override { showForm(FormFromSupplier(m_record)); }
    void showEmptyForm() override { showForm(SupplierForm{}); }
    std::vector<std::string> totalsLines() const override;
    bool overrideTotals(TotalsOverride which, const std::string& amount) override;
    void save() override;

    ui::MasterLookup taken(const SupplierLookup& found);
    SupplierForm form() const;
    SupplierAddress address() const;
    void showAddress(const SupplierAddress& a);
    void showForm(const SupplierForm& f);
    void checkRate();
    void copyAddress();
    void pasteAddress();

    SupplierScreenMode m_mode;
    store::SupplierRecord m_record;

    QComboBox* m_type = nullptr;
    QComboBox* m_currency = nullptr;
    QComboBox* m_commissionTax = nullptr;
    ui::EntryBox* m_commissionRate = nullptr;
};

}  // namespace payables::screens
