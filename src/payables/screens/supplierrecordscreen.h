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

class SupplierRecordScreen
    : public ui::MasterRecordScreenOf<store::SupplierRecord, SupplierLookup> {
    Q_OBJECT
  public:
    SupplierRecordScreen(store::DataStore& store, SupplierScreenMode mode,
                         std::int16_t currentSupplierNo = 0, QWidget* parent = nullptr);

    SupplierScreenMode mode() const { return m_mode; }
    std::int16_t shownSupplierNo() const { return m_record.supplierNo; }

  private:
    void buildSide(QVBoxLayout* side, QCheckBox* purge) override;
    QList<QWidget*> sideTabOrder() const override;
    void showRecordForm() override { showForm(FormFromSupplier(m_record)); }
    void showEmptyForm() override { showForm(SupplierForm{}); }
    void save() override;

    SupplierForm form() const;
    SupplierAddress address() const;
    void showAddress(const SupplierAddress& a);
    void showForm(const SupplierForm& f);
    void checkRate();
    void copyAddress();
    void pasteAddress();

    SupplierScreenMode m_mode;

    QComboBox* m_type = nullptr;
    QComboBox* m_currency = nullptr;
    QComboBox* m_commissionTax = nullptr;
    ui::EntryBox* m_commissionRate = nullptr;
};

}  // namespace payables::screens
