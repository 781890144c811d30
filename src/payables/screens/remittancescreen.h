#pragma once

// The Supplier Remittance screen (`rmt`, "Supplier Remittance"): the invoice's suppliers, one
// entry per detail line, of which the user picks the lines to claim, the supplier's e-mail
// address, a note for the supplier ("Consultant"), "&Print" for the printed advice and "&Email"
// ("Email Remittance"), which sends the advice as an HTML page (payables::RemittancePage) to the
// supplier's address through the sender the program gives (ui/mailsender.h), the progress line
// showing each step. While a message is being sent the screen stays open. Without a sender the
// button stays disabled.

#include <functional>
#include <memory>
#include <vector>

#include "payables/remittance.h"
#include "store/records/invoicerecord.h"
#include "store/records/supplierrecord.h"
#include "ui/mailsender.h"
#include "ui/screen.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ui {
class EntryBox;
}

namespace payables::screens {

inline constexpr int kRemittanceHelpTopic = 310;

class RemittanceScreen : public ui::Screen {
    Q_OBJECT
  public:
    RemittanceScreen(store::DataStore& store, std::int32_t invoiceNo, QWidget* parent = nullptr,
                     const ui::MailSenderFactory& senders = {});

    // Where "&Print" sends the advice: the printer by default; tests give a capture sink.
    using SinkFactory = std::function<std::unique_ptr<store::ReportSink>()>;
    void setSinkFactory(SinkFactory factory) { m_sinkFactory = std::move(factory); }

    // The supplier the advice is addressed to (the one read last); 0 when none.
    std::int16_t addresseeNo() const { return m_supplier.supplierNo; }
    const std::vector<RemittanceEntry>& entries() const { return m_entries; }

    void print();
    void email();
    ui::MailLink* mailLink() const { return m_mail; }

  public slots:
    void reject() override;

  private:
    void build();
    void setTips();
    void listClicked();
    // The advice of the lines picked; false (after "Select Supplier Details") when none is.
    bool pickedAdvice(RemittanceAdvice* advice);

    store::DataStore& m_store;
    store::InvoiceRecord m_invoice;
    bool m_invoiceFound = false;
    store::SupplierRecord m_supplier;
    std::vector<RemittanceEntry> m_entries;
    SinkFactory m_sinkFactory;
    ui::MailLink* m_mail = nullptr;

    QListWidget* m_list = nullptr;
    ui::EntryBox* m_email = nullptr;
    ui::EntryBox* m_consultant = nullptr;
    QLabel* m_invoiceNo = nullptr;
    QPushButton* m_emailButton = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace payables::screens
