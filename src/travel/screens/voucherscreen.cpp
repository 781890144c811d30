#include "travel/screens/voucherscreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/coding.h"
#include "store/datastore.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "travel/itinerary.h"
#include "travel/screens/screentext.h"
#include "travel/screens/travelscreens.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/lookupbox.h"
#include "ui/printersink.h"

namespace travel::screens {

namespace {

const char* const kListNames[] = {"Service 1", "Service 2", "Payment Method", "Extras"};

}  // namespace

VoucherScreen::VoucherScreen(store::DataStore& store, std::int16_t clientNo, std::int32_t invoiceNo,
                             QWidget* parent, const ui::MailSenderFactory& senders)
    : ui::Screen(store, parent), m_store(store), m_invoiceNo(invoiceNo) {
    setWindowTitle(QStringLiteral("Service Voucher"));
    setObjectName(QStringLiteral("Service Voucher"));
    setHelpTopic(kVoucherHelpTopic);
    m_sinkFactory = [this] { return std::make_unique<ui::PrinterSink>(m_store.messages(), this); };
    m_mail = new ui::MailLink(store, senders, this);
    build();
    store::ClientRecord client;
    if (clientNo > 0 && store::FindClient(m_store, clientNo, &client)) {
        m_company->setLatin1Text(store::Trim(client.name));
        store::InvoiceRecord inv;
        if (invoiceNo > 0 && store::FindInvoice(m_store, invoiceNo, &inv))
            m_client->setLatin1Text(store::Trim(inv.invoiceName));
        m_clientNo = client.clientNo;
    }
    if (invoiceNo > 0) m_reference->setLatin1Text(std::to_string(invoiceNo));
    fillVoucherList();
    fillLists();
    m_number->setLatin1Text(std::to_string(NextVoucherNumber(m_store)));
    m_supplierBox->entry()->setFocus();
}

void VoucherScreen::build() {
    m_supplierBox = new ui::LookupBox(32, 4);
    m_vouchers = new QListWidget;
    m_vouchers->setFont(ui::FixedFont(9));
    ui::SetAccessibleName(m_vouchers, QStringLiteral("Vouchers"));
    m_number = new ui::EntryBox(1, 9);
    m_price = new ui::EntryBox(2, 12);
    m_tax = new ui::EntryBox(2, 12);
    m_pax = new ui::EntryBox(1, 6);
    m_total = new ui::EntryBox(2, 12);
    m_arrival = new ui::DateBox(m_store.clock());
    m_departure = new ui::DateBox(m_store.clock());
    m_reference = new ui::EntryBox(0, 10);
    m_supplierRef = new ui::EntryBox(0, 10);
    m_client = new ui::EntryBox(0, 32);
    m_company = new ui::EntryBox(0, 32);
    m_comments = new ui::EntryBox(0, 32);
    m_consultant = new ui::EntryBox(0, 32);
    m_email = new ui::EntryBox(4, 40);

    auto* top = new QGridLayout;
    ui::AddLabelled(top, 0, 0, QStringLiteral("S&upplier"), m_supplierBox);
    ui::SetAccessibleName(m_supplierBox, QStringLiteral("Supplier"));
    ui::AddLabelled(top, 1, 0, QStringLiteral("Voucher "), m_number);
    top->setColumnStretch(2, 1);
    auto* listLabel = ui::MakeLabel(QStringLiteral("V&ouchers"), m_vouchers);
    top->addWidget(listLabel, 2, 0, Qt::AlignTop);
    top->addWidget(m_vouchers, 2, 1, 1, 2);
    m_vouchers->setMinimumWidth(m_vouchers->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 76);
    m_vouchers->setMaximumHeight(m_vouchers->fontMetrics().lineSpacing() * 6);

    auto* lists = new QGridLayout;
    const char* captions[] = {"Services", "", "Payment Method", "Extras"};
    for (std::size_t i = 0; i < kPickLists; ++i) {
        auto* combo = new QComboBox;
        combo->setEditable(true);
        auto* edit = new ui::EntryBox(0, 32);
        combo->setLineEdit(edit);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(32);
        m_lists[i] = combo;
        const int row = static_cast<int>(i);
        if (*captions[i]) {
            ui::AddLabelled(lists, row, 0, QString::fromLatin1(captions[i]), combo);
        } else {
            lists->addWidget(combo, row, 1);
        }
        const QString name = QString::fromLatin1(kListNames[i]);
        ui::SetAccessibleName(combo, name);
        auto* add = ui::MakeCommandButton(QStringLiteral("Add"));
        auto* del = ui::MakeCommandButton(QStringLiteral("Del"));
        // Four pairs of buttons share their captions: each is named after its list.
        ui::SetAccessibleName(add, QStringLiteral("Add ") + name);
        ui::SetAccessibleName(del, QStringLiteral("Del ") + name);
        lists->addWidget(add, row, 2);
        lists->addWidget(del, row, 3);
        const auto list = static_cast<PickList>(i);
        connect(add, &QPushButton::clicked, this, [this, list] { addEntry(list); });
        connect(del, &QPushButton::clicked, this, [this, list] { deleteEntry(list); });
        connect(combo, &QComboBox::activated, this, [this] { m_changed = true; });
        setTip(add, QStringLiteral(" Adds service or payment descriptive text typed in bar. "
                                   "Maximum 26 items"));
        setTip(del, QStringLiteral(" Deletes the selected service or payment text"));
        setTip(combo, QStringLiteral(" Enter the type of service or payment text or click down "
                                     "arrow to select"));
    }

    lists->setColumnStretch(4, 1);
    auto* boxes = new QGridLayout;
    ui::AddLabelled(boxes, 0, 0, QStringLiteral("Price"), m_price);
    ui::AddLabelled(boxes, 0, 2, QStringLiteral("Tax"), m_tax);
    ui::AddLabelled(boxes, 1, 0, QStringLiteral("Pax"), m_pax);
    ui::AddLabelled(boxes, 1, 2, QStringLiteral("Total"), m_total);
    ui::AddLabelled(boxes, 2, 0, QStringLiteral("Arrival Date"), m_arrival);
    ui::AddLabelled(boxes, 2, 2, QStringLiteral("Departure"), m_departure);
    ui::AddLabelled(boxes, 3, 0, QStringLiteral("Reference"), m_reference);
    ui::AddLabelled(boxes, 3, 2, QStringLiteral("Supplier Ref."), m_supplierRef);
    ui::AddLabelled(boxes, 4, 0, QStringLiteral("Client"), m_client, 3);
    ui::AddLabelled(boxes, 5, 0, QStringLiteral("Company"), m_company, 3);
    ui::AddLabelled(boxes, 6, 0, QStringLiteral("Comments"), m_comments, 3);
    ui::AddLabelled(boxes, 7, 0, QStringLiteral("Consultant"), m_consultant, 3);
    ui::AddLabelled(boxes, 8, 0, QStringLiteral("Email Addr."), m_email, 3);
    QLabel* mailStatus = m_mail->statusLine();
    boxes->addWidget(mailStatus, 9, 0, 1, 4);

    auto* clear = ui::MakeCommandButton(QStringLiteral("&Clear"));
    auto* income = ui::MakeCommandButton(QStringLiteral("&Income"));
    auto* email = ui::MakeCommandButton(QStringLiteral("&Email"));
    ui::SetAccessibleName(email, QStringLiteral("Email Voucher"));
    email->setEnabled(m_mail->available());
    auto* del = ui::MakeCommandButton(QStringLiteral("&Delete "));
    m_save = ui::MakeCommandButton(QStringLiteral("&Save"));
    auto* print = ui::MakeCommandButton(QStringLiteral("&Print"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {clear, income, email, del, m_save, print, exit}) buttons->addWidget(b);

    auto* column = new QVBoxLayout;
    column->addLayout(top);
    column->addLayout(lists);
    column->addLayout(boxes);
    column->addLayout(buttons);
    setBodyLayout(column);

    setTip(m_number,
           QStringLiteral(" Enter starting number. Increments by one on subsequent entries"));
    setTip(m_price, QStringLiteral(" Enter the total unit price of the service (including tax)"));
    setTip(m_pax, QStringLiteral(" Enter the number of passengers"));
    setTip(m_reference, QStringLiteral(" Invoice or reference number (alphanumeric)"));
    setTip(m_supplierRef, QStringLiteral(" Supplier reference number (alphanumeric) "));
    setTip(m_arrival, QStringLiteral(" Passenger arrival and departure dates"));
    setTip(m_departure, QStringLiteral(" Passenger arrival and departure dates"));
    setTip(m_comments, QStringLiteral(" Additional services"));
    setTip(m_consultant, QStringLiteral(" Name of consultant"));
    setTip(del, QStringLiteral(" Deletes selected service voucher"));
    setTip(clear, QStringLiteral(" Clears the form for new entries"));
    setTip(m_save, QStringLiteral(" Adds a new voucher under the selected supplier"));
    setTip(print, QStringLiteral(" Prints displayed and saved voucher"));
    setTip(m_vouchers, QStringLiteral(" Click to select for printing or editing. Click again to "
                                      "save edit"));
    setTip(m_supplierBox->entry(),
           QStringLiteral(" Enter supplier code or up to five letters of name"));
    setTip(m_supplierBox->pickList(), QStringLiteral(" Click to select supplier"));
    setTip(m_client, QStringLiteral(" Enter passenger name"));
    setTip(m_company, QStringLiteral(" Enter passenger's company name"));
    setTip(m_tax, QStringLiteral(" Tax on commission if applicable"));
    setTip(m_total, QStringLiteral(" Total amount"));
    setTip(income,
           QStringLiteral(" Adds supplier and amount to the misc. income pending register"));

    for (ui::EntryBox* b : {m_number, m_price, m_tax, m_pax, m_total, m_arrival, m_departure,
                            m_reference, m_supplierRef, m_client, m_company})
        connect(b, &QLineEdit::textEdited, this, [this] { m_changed = true; });
    connect(m_supplierBox, &ui::LookupBox::left, this, &VoucherScreen::supplierLeft);
    connect(m_supplierBox, &ui::LookupBox::picked, this,
            [this](int number) { supplierPicked(number); });
    connect(m_vouchers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { lineClicked(m_vouchers->row(item)); });
    connect(m_pax, &ui::EntryBox::left, this, &VoucherScreen::paxLeft);
    connect(clear, &QPushButton::clicked, this, &VoucherScreen::clearScreen);
    connect(income, &QPushButton::clicked, this, &VoucherScreen::addIncome);
    connect(del, &QPushButton::clicked, this, &VoucherScreen::deleteVoucher);
    connect(m_save, &QPushButton::clicked, this, &VoucherScreen::saveVoucher);
    connect(print, &QPushButton::clicked, this, &VoucherScreen::printVoucher);
    connect(email, &QPushButton::clicked, this, &VoucherScreen::emailVoucher);
    connect(exit, &QPushButton::clicked, this, &VoucherScreen::reject);
}

void VoucherScreen::fillLists() {
    const store::VoucherTextRecord texts = ReadVoucherTexts(m_store);
    for (std::size_t i = 0; i < kPickLists; ++i) {
        QComboBox* c = m_lists[i];
        c->clear();
        for (const std::string& e : ListEntries(texts, static_cast<PickList>(i))) c->addItem(L1(e));
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
}

void VoucherScreen::fillVoucherList() {
    m_vouchers->clear();
    for (const std::string& line : VoucherListLines(m_store, supplierInBox()))
        m_vouchers->addItem(L1(line));
}

std::int16_t VoucherScreen::supplierInBox() const {
    const double v = m_supplierBox->entry()->value();
    return v > 0 && v <= 32767 ? static_cast<std::int16_t>(v) : std::int16_t{0};
}

void VoucherScreen::supplierLeft() {
    const std::string typed = Text(m_supplierBox->entry());
    if (typed.empty()) return;
    if (store::IsNumberText(typed)) {
        const std::int16_t no = supplierInBox();
        if (no == 0 || typed.size() <= 2) return;
        store::SupplierRecord s;
        if (store::FindSupplier(m_store, no, &s)) {
            m_supplier = s;
            const std::string name = store::Trim(s.name);
            m_supplierBox->setPickLines({std::to_string(no) + " " +
                                         name.substr(0, std::min<std::size_t>(25, name.size()))});
            fillVoucherList();
        } else {
            store::Tell(m_store.messages(), kSupplierNotFoundMessage, "Attention",
                        store::Icon::Warning);
            m_supplierBox->entry()->clear();
            m_supplierBox->entry()->setFocus();
        }
        return;
    }
    m_supplierBox->setPickLines(store::SupplierPickList(m_store, typed));
    m_supplierBox->focusPickList();
}

void VoucherScreen::supplierPicked(int number) {
    m_supplierBox->entry()->setLatin1Text(std::to_string(number));
    store::SupplierRecord s;
    if (store::FindSupplier(m_store, static_cast<std::int16_t>(number), &s)) {
        m_supplier = s;
        fillVoucherList();
    }
}

void VoucherScreen::addEntry(PickList list) {
    QComboBox* combo = m_lists[static_cast<std::size_t>(list)];
    store::Status s;
    switch (AddListEntry(m_store, list, Latin1(combo->currentText()), &s)) {
        case ListChange::Refused:
            m_store.messages().beep();
            return;
        case ListChange::Full:
            // The 27th entry is not kept: said, rather than dropped without a word.
            m_store.messages().beep();
            ui::ShowNote(combo, QStringLiteral("Maximum 26 items: delete one first."));
            return;
        case ListChange::Done:
            break;
    }
    if (!s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return;
    }
    fillLists();
}

void VoucherScreen::deleteEntry(PickList list) {
    QComboBox* combo = m_lists[static_cast<std::size_t>(list)];
    if (combo->currentIndex() < 0) return;
    if (store::Status s = DeleteListEntry(m_store, list, combo->currentIndex()); !s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return;
    }
    fillLists();
}

void VoucherScreen::paxLeft() {
    if (Int16Entry(m_pax->latin1Text())) return;
    m_pax->beep();
    ui::ShowNote(m_pax, QStringLiteral("%1 is too large for this field.").arg(m_pax->text()));
    m_pax->clear();
    m_pax->setFocus();
}

VoucherForm VoucherScreen::form() const {
    VoucherForm f;
    f.voucherNo = static_cast<std::int32_t>(m_number->value());
    f.supplierNo = supplierInBox();
    for (std::size_t i = 0; i < kPickLists; ++i) {
        const int at = m_lists[i]->currentIndex();
        // A typed text that is not an entry of the list chooses nothing.
        const bool chosen = at >= 0 && m_lists[i]->currentText() == m_lists[i]->itemText(at);
        f.choices[i] = static_cast<std::int16_t>(chosen ? at : -1);
    }
    f.price = static_cast<float>(m_price->value());
    f.tax = static_cast<float>(m_tax->value());
    f.total = static_cast<float>(m_total->value());
    f.pax = Int16Entry(m_pax->latin1Text()).value_or(0);
    f.arrivalDate = Text(m_arrival);
    f.departureDate = Text(m_departure);
    f.reference = Text(m_reference);
    f.supplierReference = Text(m_supplierRef);
    f.client = Text(m_client);
    f.company = Text(m_company);
    f.comments = Text(m_comments);
    f.consultant = Text(m_consultant);
    f.email = Text(m_email);
    return f;
}

void VoucherScreen::saveVoucher() {
    if (m_saved) {
        m_store.messages().beep();
        return;
    }
    if (supplierInBox() == 0) {
        store::Tell(m_store.messages(), kSelectSupplierMessage, "Attention", store::Icon::Warning);
        m_supplierBox->entry()->setFocus();
        return;
    }
    int at = 0;
    const store::Status s = SaveNewVoucher(m_store, form(), m_invoiceNo, &at);
    if (!s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return;
    }
    m_saved = true;
    m_changed = false;
    m_recordNo = at;
    fillVoucherList();
    reportDone(QStringLiteral("Voucher %1 saved").arg(m_number->text()));
}

void VoucherScreen::lineClicked(int row) {
    if (row < 0 || row >= m_vouchers->count()) return;
    const int recordNo = VoucherLineRecordNo(Latin1(m_vouchers->item(row)->text()));
    store::VoucherRecord r;
    if (!m_store.file(store::FileId::Vouchers).readRecord(recordNo, &r)) return;
    if (static_cast<std::int32_t>(m_number->value()) == r.voucherNo && m_changed) {
        if (m_store.messages().ask(kSaveEditQuestion, "Attention", store::Icon::Question,
                                   store::Buttons::YesNo) == store::Answer::Yes) {
            if (store::Status s = SaveVoucherEdit(m_store, recordNo, form(), m_invoiceNo); !s) {
                store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
                return;
            }
            reportDone(QStringLiteral("Voucher %1 saved").arg(r.voucherNo));
            fillVoucherList();
        }
        m_saved = true;
        m_recordNo = recordNo;
    } else {
        showVoucher(r);
        m_recordNo = recordNo;
        m_saved = true;
    }
    m_changed = false;
}

void VoucherScreen::showVoucher(const store::VoucherRecord& r) {
    for (QComboBox* c : m_lists) c->setCurrentIndex(-1);
    for (ui::EntryBox* b : {m_number, m_price, m_tax, m_total, m_arrival, m_departure, m_reference,
                            m_supplierRef, m_client, m_company})
        b->clear();
    const std::int16_t choices[] = {r.serviceChoice1, r.serviceChoice2, r.paymentChoice,
                                    r.extrasChoice};
    for (std::size_t i = 0; i < kPickLists; ++i) {
        const int at = choices[i] < m_lists[i]->count() ? choices[i] : -1;
        m_lists[i]->setCurrentIndex(at);
        if (at < 0) m_lists[i]->setEditText(QString());
    }
    const VoucherForm f = FormOfVoucher(r);
    m_number->setLatin1Text(std::to_string(f.voucherNo));
    if (f.supplierNo != 0) m_supplierBox->entry()->setLatin1Text(std::to_string(f.supplierNo));
    store::SupplierRecord s;
    if (store::FindSupplier(m_store, f.supplierNo, &s)) m_supplier = s;
    m_client->setLatin1Text(f.client);
    m_company->setLatin1Text(f.company);
    m_arrival->setLatin1Text(f.arrivalDate);
    m_departure->setLatin1Text(f.departureDate);
    m_price->setValue(f.price);
    if (f.pax != 0) m_pax->setValue(f.pax, 0);
    m_total->setValue(f.total);
    m_tax->setValue(f.tax);
    m_reference->setLatin1Text(f.reference);
    m_supplierRef->setLatin1Text(f.supplierReference);
    m_consultant->setLatin1Text(f.consultant);
    m_comments->setLatin1Text(f.comments);
    m_email->setLatin1Text(f.email);
}

void VoucherScreen::emptyBoxes() {
    m_supplierBox->clear();
    for (QComboBox* c : m_lists) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    for (ui::EntryBox* b :
         {m_number, m_price, m_tax, m_pax, m_total, m_arrival, m_departure, m_reference,
          m_supplierRef, m_client, m_company, m_comments, m_consultant})
        b->clear();
}

void VoucherScreen::clearScreen() {
    m_saved = false;
    m_changed = false;
    m_recordNo = 0;
    m_supplier = store::SupplierRecord{};
    emptyBoxes();
    m_number->setLatin1Text(std::to_string(NextVoucherNumber(m_store)));
    fillVoucherList();
    reportDone(QString());
}

bool VoucherScreen::savedVoucher(store::VoucherRecord* r) {
    if (!m_saved || m_recordNo == 0) {
        store::Tell(m_store.messages(), kSaveBeforePrintingVoucher, "Attention",
                    store::Icon::Warning);
        m_save->setFocus();
        return false;
    }
    if (store::Status s = m_store.file(store::FileId::Vouchers).readRecord(m_recordNo, r); !s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return false;
    }
    return true;
}

void VoucherScreen::emailVoucher() {
    if (!m_mail->mayClose()) return;  // a message is still being sent
    store::VoucherRecord r;
    if (!savedVoucher(&r)) return;
    store::html::MailRecipient to;
    to.name = store::Trim(r.supplierName);
    to.address = m_email->trimmedLatin1();
    (void)m_mail->send(to, VoucherMailSubject(r.voucherNo),
                       VoucherPage(m_store, r, ReadVoucherTexts(m_store)));
}

void VoucherScreen::reject() {
    if (!m_mail->mayClose()) return;
    ui::Screen::reject();
}

void VoucherScreen::printVoucher() {
    store::VoucherRecord r;
    if (!savedVoucher(&r)) return;
    store::BusyPointer busy(m_store.messages());
    std::unique_ptr<store::ReportSink> sink = m_sinkFactory();
    (void)PrintVoucher(m_store, r, ReadVoucherTexts(m_store), *sink);
}

void VoucherScreen::deleteVoucher() {
    if (m_store.messages().ask(kDeleteVoucherQuestion, "Attention", store::Icon::Error,
                               store::Buttons::YesNo) != store::Answer::Yes)
        return;
    QListWidgetItem* item = m_vouchers->currentItem();
    const int recordNo = item && item->isSelected() ? VoucherLineRecordNo(Latin1(item->text())) : 0;
    if (store::Status s = DeleteVoucher(m_store, recordNo); !s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return;
    }
    if (recordNo == m_recordNo) {
        m_recordNo = 0;
        m_saved = false;
    } else if (recordNo > 0 && m_recordNo > recordNo) {
        --m_recordNo;  // the records after the deleted one moved up
    }
    fillVoucherList();
    if (recordNo > 0) reportDone(QStringLiteral("Voucher deleted"));
}

void VoucherScreen::addIncome() {
    if (m_store.messages().ask(kIncomeQuestion, "Attention", store::Icon::Question,
                               store::Buttons::YesNo) != store::Answer::Yes)
        return;
    VoucherForm f = form();
    f.supplierNo = m_supplier.supplierNo;
    const std::string line =
        m_supplierBox->pickCount() > 0
            ? m_supplierBox->pickLine(std::max(0, m_supplierBox->pickList()->currentIndex().row()))
            : std::to_string(m_supplier.supplierNo) + " " + store::Trim(m_supplier.name);
    if (store::Status s = AddVoucherIncome(m_store, f, line, m_clientNo); !s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return;
    }
    reportDone(QStringLiteral("Added to the miscellaneous income register"));
}

void OpenServiceVoucher(store::DataStore& store, QWidget* parent, std::int16_t clientNo,
                        std::int32_t invoiceNo, const ui::MailSenderFactory& senders) {
    VoucherScreen screen(store, clientNo, invoiceNo, parent, senders);
    screen.exec();
}

}  // namespace travel::screens
