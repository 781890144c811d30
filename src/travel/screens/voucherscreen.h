#pragma once

// The Service Voucher screen (`vch`, "Service Voucher"): the supplier look-up with the voucher
// list, the voucher's boxes and its four pick lists with "Add" and "Del", and the commands
// "&Clear", "&Income", "&Email", "&Delete ", "&Save", "&Print" and "E&xit". "&Email" ("Email
// Voucher") sends the saved voucher as an HTML page (travel::VoucherPage) to "Email Addr."
// through the sender the program gives (ui/mailsender.h; none: the button is disabled), the
// "Mail Status" line showing each step; while it runs the screen stays open. The rules and the
// writes are travel/voucher.h's.

#include <array>
#include <functional>
#include <memory>

#include "store/records/supplierrecord.h"
#include "store/reportsink.h"
#include "travel/voucher.h"
#include "ui/mailsender.h"
#include "ui/screen.h"

class QComboBox;
class QListWidget;
class QPushButton;

namespace ui {
class EntryBox;
class LookupBox;
}  // namespace ui

namespace travel::screens {

inline constexpr int kVoucherHelpTopic = 310;

class VoucherScreen : public ui::Screen {
    Q_OBJECT
  public:
    VoucherScreen(store::DataStore& store, std::int16_t clientNo, std::int32_t invoiceNo,
                  QWidget* parent = nullptr, const ui::MailSenderFactory& senders = {});

    using SinkFactory = std::function<std::unique_ptr<store::ReportSink>()>;
    void setSinkFactory(SinkFactory factory) { m_sinkFactory = std::move(factory); }

    bool isSaved() const { return m_saved; }
    int recordNo() const { return m_recordNo; }

    void saveVoucher();
    void clearScreen();
    void printVoucher();
    void emailVoucher();
    ui::MailLink* mailLink() const { return m_mail; }
    void deleteVoucher();
    void addIncome();
    void lineClicked(int row);

  public slots:
    void reject() override;

  private:
    // The saved voucher; false (after saying why) when there is none.
    bool savedVoucher(store::VoucherRecord* r);
    void build();
    void fillLists();
    void fillVoucherList();
    void supplierLeft();
    void supplierPicked(int number);
    void addEntry(PickList list);
    void deleteEntry(PickList list);
    void emptyBoxes();
    void showVoucher(const store::VoucherRecord& r);
    void paxLeft();
    VoucherForm form() const;
    std::int16_t supplierInBox() const;

    store::DataStore& m_store;
    std::int16_t m_clientNo = 0;
    std::int32_t m_invoiceNo = 0;
    bool m_saved = false;
    bool m_changed = false;
    int m_recordNo = 0;
    store::SupplierRecord m_supplier;  // the supplier read last
    SinkFactory m_sinkFactory;

    ui::LookupBox* m_supplierBox = nullptr;
    QListWidget* m_vouchers = nullptr;
    ui::EntryBox* m_number = nullptr;
    std::array<QComboBox*, kPickLists> m_lists{};
    ui::EntryBox* m_price = nullptr;
    ui::EntryBox* m_tax = nullptr;
    ui::EntryBox* m_pax = nullptr;
    ui::EntryBox* m_total = nullptr;
    ui::EntryBox* m_arrival = nullptr;
    ui::EntryBox* m_departure = nullptr;
    ui::EntryBox* m_reference = nullptr;
    ui::EntryBox* m_supplierRef = nullptr;
    ui::EntryBox* m_client = nullptr;
    ui::EntryBox* m_company = nullptr;
    ui::EntryBox* m_comments = nullptr;
    ui::EntryBox* m_consultant = nullptr;
    ui::EntryBox* m_email = nullptr;
    ui::MailLink* m_mail = nullptr;
    QPushButton* m_save = nullptr;
};

}  // namespace travel::screens
