#include "invoicing/screens/invoicescreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstring>

#include "invoicing/clientinvoices.h"
#include "invoicing/numbering.h"
#include "invoicing/posting.h"
#include "invoicing/screens/commentsscreen.h"
#include "invoicing/screens/passengerscreen.h"
#include "invoicing/screens/refundscreen.h"
#include "invoicing/servicelist.h"
#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/itineraryrecord.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/lookupbox.h"
#include "ui/qtmessages.h"
#include "ui/screen.h"

namespace invoicing::screens {

namespace {

QString L1(const std::string& s) { return QString::fromLatin1(s.c_str()); }

ui::EntryBox* Amount() { return new ui::EntryBox(2, 10); }

QLineEdit* Display(const QString& name) {
    auto* box = new QLineEdit;
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    ui::SetAccessibleName(box, name);
    return box;
}

void Warn(store::DataStore& store, const std::string& text, const std::string& title) {
    store::Tell(store.messages(), text, title, store::Icon::Warning);
}

// The value of a number box as a number from 1 to 99999, 0 when it is not one.
std::int32_t BoxNumber(const ui::EntryBox* box) {
    const double value = box->value();
    return value >= 1 && value <= 99999 ? static_cast<std::int32_t>(value) : 0;
}

// The value of a client or supplier box as a record number, 0 when it is not one.
std::int16_t BoxRecordNumber(const ui::EntryBox* box) {
    const std::int32_t number = BoxNumber(box);
    return number <= 9999 ? static_cast<std::int16_t>(number) : 0;
}

}  // namespace

InvoiceScreen::InvoiceScreen(store::DataStore& store, QWidget* parent)
    : QWidget(parent), m_store(store) {
    setObjectName("ivc");
    build();
    m_passengerScreen = new PassengerScreen(store, this);
    connect(m_passengerScreen, &PassengerScreen::continued, this, [this]() {
        m_form.passengerScreen = m_passengerScreen->boxes();
        m_invoiceDate->setFocus();
    });
    connect(m_passengerScreen, &QDialog::rejected, this, [this]() {
        m_form.passengerScreen.reset();
        m_form.billedNameChange = false;
    });
    clearScreen();
}

InvoiceScreen::~InvoiceScreen() = default;

namespace {

// Rows sit close together so that the whole form fits a 768-pixel display without scrolling.
constexpr int kRowSpacing = 2;

void TightenRows(QGridLayout* grid) { grid->setVerticalSpacing(kRowSpacing); }

}  // namespace

void InvoiceScreen::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(kRowSpacing);

    auto* top = new QGridLayout;
    m_client = new ui::LookupBox(32, 3);
    ui::AddLabelled(top, 0, 0, "Client", m_client, 3);
    m_agent = new ui::EntryBox(1, 4);
    ui::AddLabelled(top, 0, 4, "Agent", m_agent);
    m_profile = ui::MakeButton("Profile");
    ui::SetAccessibleName(m_profile, "Client Profile");
    m_profile->setToolTip("Client profile");
    m_profile->setAutoDefault(false);
    top->addWidget(m_profile, 0, 6, Qt::AlignLeft | Qt::AlignVCenter);
    m_letter = Display("Invoice Letter");
    m_letter->setMaxLength(1);
    m_itineraryLetter = Display("Itinerary Letter");
    m_number = new QLabel;
    m_number->setObjectName("Invoice Number");
    m_number->setAccessibleName("Invoice Number");
    auto* status = new QHBoxLayout;
    status->addWidget(m_letter);
    status->addWidget(m_itineraryLetter);
    status->addWidget(m_number);
    top->addLayout(status, 0, 7);
    m_invoice = new ui::LookupBox(32, 3);
    ui::AddLabelled(top, 1, 0, "Invoice", m_invoice, 3);
    outer->addLayout(top);

    auto* dates = new QGridLayout;
    m_origin = Display("Origin/Edit Date");
    m_originLabel = ui::AddLabelled(dates, 0, 0, "Origin/Edit Date", m_origin);
    m_acctDate = new ui::DateBox(m_store.clock());
    ui::AddLabelled(dates, 0, 2, "&Acct. Date", m_acctDate);
    m_invoiceDate = new ui::DateBox(m_store.clock());
    m_dueDate = new ui::DateBox(m_store.clock());
    m_departDate = new ui::DateBox(m_store.clock());
    m_returnDate = new ui::DateBox(m_store.clock());
    ui::AddLabelled(dates, 1, 0, "Invoice Date", m_invoiceDate);
    ui::AddLabelled(dates, 1, 2, "Due Date", m_dueDate);
    ui::AddLabelled(dates, 1, 4, "Depart Date", m_departDate);
    ui::AddLabelled(dates, 1, 6, "Return Date", m_returnDate);
    m_travelFrom = new ui::EntryBox(0, 20);
    m_travelTo = new ui::EntryBox(0, 20);
    ui::AddLabelled(dates, 2, 0, "Travel From", m_travelFrom, 3);
    ui::AddLabelled(dates, 2, 4, "Travel To", m_travelTo, 3);
    outer->addLayout(dates);

    auto* passengers = new QGroupBox;
    auto* pgrid = new QGridLayout(passengers);
    for (int i = 0; i < 8; ++i) {
        m_passengers[i] = new ui::EntryBox(0, 32);
        if (i == 0) {
            pgrid->addWidget(ui::MakeLabel("Passen&gers", m_passengers[0]), 0, 0);
        } else {
            ui::SetAccessibleName(m_passengers[i], QString("Passenger %1").arg(i + 1));
        }
        pgrid->addWidget(m_passengers[i], i / 2, 1 + i % 2);
    }
    ui::SetAccessibleName(m_passengers[0], "Passengers");
    outer->addWidget(passengers);

    auto* lineBox = new QGroupBox;
    auto* lgrid = new QGridLayout(lineBox);
    buildLineArea(lgrid);
    outer->addWidget(lineBox);

    auto* inv = new QGridLayout;
    m_agentRate = new ui::EntryBox(2, 10);
    ui::AddLabelled(inv, 0, 0, "Agent Comm ", m_agentRate);
    m_currency = new QComboBox;
    m_payment = new QComboBox;
    for (const char* t : kPaymentMethodTexts) m_payment->addItem(t);
    // Each list has a label of its own, beside it in its cell of the grid.
    const std::pair<const char*, QComboBox*> lists[] = {{"Currency", m_currency},
                                                        {"Payment Method", m_payment}};
    int listColumn = 2;
    for (const auto& [caption, list] : lists) {
        auto* cell = new QHBoxLayout;
        cell->addWidget(ui::MakeLabel(caption, list));
        cell->addWidget(list, 1);
        inv->addLayout(cell, 0, listColumn++);
    }
    m_service = new QComboBox;
    m_service->setEditable(true);
    m_service->setInsertPolicy(QComboBox::NoInsert);
    m_service->setMaxCount(100);
    ui::AddLabelled(inv, 1, 0, "Service Fee", m_service, 2);
    m_addService = ui::MakeButton("Add");
    m_delService = ui::MakeButton("Del");
    inv->addWidget(m_addService, 1, 3);
    inv->addWidget(m_delService, 1, 4);
    m_totalService = Amount();
    ui::AddLabelled(inv, 2, 0, "Total Service ", m_totalService);
    m_totalCash = Amount();
    ui::AddLabelled(inv, 2, 2, "TOTAL CASH", m_totalCash);
    m_chequeNo = new ui::EntryBox(1, 6);
    m_chequeLabel = ui::AddLabelled(inv, 2, 4, "Check No.", m_chequeNo);
    outer->addLayout(inv);
    outer->addStretch();
    for (QGridLayout* grid : {top, dates, pgrid, lgrid, inv}) TightenRows(grid);
    for (QGroupBox* group : {passengers, lineBox}) group->layout()->setContentsMargins(6, 4, 6, 4);

    connect(m_client, &ui::LookupBox::left, this, &InvoiceScreen::clientLeft);
    connect(m_client, &ui::LookupBox::picked, this, [this](int n) { clientPicked(n); });
    connect(m_client->entry(), &QLineEdit::textEdited, this, [this]() {
        m_invoiceListFilled = false;
        if (m_form.state == FormState::Idle || m_form.state == FormState::Saved) m_invoice->clear();
    });
    connect(m_client->entry(), &QLineEdit::textChanged, this,
            [this]() { m_profile->setEnabled(m_openProfile || clientInBox() == 0); });
    connect(m_profile, &QPushButton::clicked, this, &InvoiceScreen::showProfile);
    connect(m_agent, &ui::EntryBox::left, this, &InvoiceScreen::agentLeft);
    connect(m_invoice, &ui::LookupBox::left, this, &InvoiceScreen::invoiceLeft);
    connect(m_invoice, &ui::LookupBox::picked, this, [this](int n) { invoicePicked(n); });
    connect(m_currency, &QComboBox::activated, this, &InvoiceScreen::currencyChosen);
    connect(m_payment, &QComboBox::currentIndexChanged, this, [this](int i) {
        m_chequeNo->setVisible(i == 0);
        m_chequeLabel->setVisible(i == 0);
    });
    connect(m_service, &QComboBox::activated, this, &InvoiceScreen::serviceChosen);
    connect(m_addService, &QPushButton::clicked, this, &InvoiceScreen::addService);
    connect(m_delService, &QPushButton::clicked, this, &InvoiceScreen::deleteService);
    connect(m_totalService, &ui::EntryBox::left, this, [this]() { lineValueLeft(m_totalService); });
    connect(m_totalCash, &ui::EntryBox::left, this, [this]() {
        const auto p = static_cast<PaymentMethod>(m_payment->currentIndex());
        if (p == PaymentMethod::Cash || p == PaymentMethod::DebitCredit)
            m_chequeNo->setEnabled(false);
    });
    connect(m_agentRate, &ui::EntryBox::left, this, [this]() {
        const double v = m_agentRate->value();
        if (v < 0 || v >= 1) {
            m_agentRate->clear();
            m_agentRate->beep();
            m_agentRate->setFocus();
        }
    });
    m_totalCash->installEventFilter(this);
    ui::WatchUserEdits(this, this, [this]() { m_unsaved = true; });
    connect(m_supplier->entry(), &QLineEdit::textEdited, this, [this]() { m_unsaved = true; });
    connect(m_client->entry(), &QLineEdit::textEdited, this, [this]() {
        if (m_form.state == FormState::New || m_form.state == FormState::Edit) m_unsaved = true;
    });
    m_letter->setMaximumWidth(32);
    m_itineraryLetter->setMaximumWidth(32);
}

void InvoiceScreen::buildLineArea(QGridLayout* g) {
    m_detailLabel = new QLabel;
    m_detailLabel->setObjectName("Detail");
    m_detailLabel->setAccessibleName("Detail Line");
    ui::SetValueText(m_detailLabel, "Detail 1");
    g->addWidget(m_detailLabel, 0, 0);
    m_back = ui::MakeButton("<");
    ui::SetAccessibleName(m_back, "Previous Detail");
    m_forward = ui::MakeButton(">");
    ui::SetAccessibleName(m_forward, "Next Detail");
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(m_back);
    arrows->addWidget(m_forward);
    g->addLayout(arrows, 1, 0);
    m_supplier = new ui::LookupBox(32, 2);
    ui::AddLabelled(g, 0, 1, "Supplier", m_supplier, 3);
    m_pax = new ui::EntryBox(1, 6);
    ui::AddLabelled(g, 0, 5, "Pax", m_pax);
    m_baseCost = Amount();
    m_tax1 = Amount();
    m_tax2 = Amount();
    m_card = Amount();
    m_commission = Amount();
    m_baseFare = Amount();
    m_stdFare = Amount();
    ui::AddLabelled(g, 2, 1, "Unit Base Cost", m_baseCost);
    ui::AddLabelled(g, 2, 3, "Unit Tax1", m_tax1);
    ui::AddLabelled(g, 2, 5, "Unit Tax2", m_tax2);
    ui::AddLabelled(g, 3, 1, "Unit CrCard", m_card);
    ui::AddLabelled(g, 3, 3, "Unit C&ommission", m_commission);
    ui::AddLabelled(g, 3, 5, "Unit Base Fare", m_baseFare);
    ui::AddLabelled(g, 4, 1, "Unit Std Fare", m_stdFare);
    m_commTax = new ui::EntryBox(0, 1);
    ui::AddLabelled(g, 4, 3, "Comm Tax [Y/N]", m_commTax);
    m_reference = new ui::EntryBox(0, 10);
    ui::AddLabelled(g, 5, 1, "Ticket/Ref", m_reference);
    m_findTicket = ui::MakeButton("Find Ticket");
    g->addWidget(m_findTicket, 5, 3);
    m_conjunction = new QCheckBox("Con&junction Ticket");
    ui::SetAccessibleName(m_conjunction, "Con&junction Ticket");
    g->addWidget(m_conjunction, 5, 4, 1, 2);
    m_cardNumber = new ui::EntryBox(0, 20);
    ui::AddLabelled(g, 6, 1, "Credit Card No.", m_cardNumber, 2);
    m_unitTotal = Display("Unit Total");
    m_runningBox = Display("Running Amount");
    QFont mono("Liberation Mono");
    m_unitTotal->setFont(mono);
    m_runningBox->setFont(mono);
    g->addWidget(m_unitTotal, 6, 4);
    g->addWidget(m_runningBox, 6, 5);

    connect(m_back, &QPushButton::clicked, this, &InvoiceScreen::previousLine);
    connect(m_forward, &QPushButton::clicked, this, &InvoiceScreen::nextLine);
    connect(m_supplier, &ui::LookupBox::left, this, &InvoiceScreen::supplierLeft);
    connect(m_supplier, &ui::LookupBox::picked, this, [this](int n) { supplierPicked(n); });
    connect(m_pax, &ui::EntryBox::left, this, &InvoiceScreen::paxLeft);
    connect(m_baseCost, &ui::EntryBox::left, this, &InvoiceScreen::baseCostLeft);
    for (ui::EntryBox* b : {m_tax1, m_tax2, m_baseFare, m_stdFare}) {
        connect(b, &ui::EntryBox::left, this, [this, b]() { lineValueLeft(b); });
    }
    connect(m_card, &ui::EntryBox::left, this, &InvoiceScreen::cardLeft);
    connect(m_commission, &ui::EntryBox::textEdited, this,
            [this]() { CommissionTyped(m_form, m_line); });
    connect(m_commission, &ui::EntryBox::left, this, &InvoiceScreen::commissionLeft);
    connect(m_findTicket, &QPushButton::clicked, this, &InvoiceScreen::findByTicket);
    m_card->installEventFilter(this);
}

bool InvoiceScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_card) {
            m_unitTotal->setText(L1(store::FormatAmount(UnitTotal(lineBoxes()), 11) + " "));
        } else if (watched == m_totalCash && !m_cashEntered) {
            cashEntered();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void InvoiceScreen::installCommands(
    const std::function<void(const QString&, std::function<void()>)>& setCommand) {
    setCommand("&New Invoice", [this]() { newInvoice(); });
    setCommand("&Edit Invoice", [this]() { editInvoice(); });
    setCommand("Cle&ar", [this]() {
        if (confirmDiscard()) clearScreen();
    });
    setCommand(" &Save ", [this]() { save(); });
    setCommand("&Client  > Edit &Invoice (Client Name)", [this]() { changeBilledName(); });
    setCommand("Itinerar&y", [this]() { itinerary(); });
    setCommand("Invoice", [this]() { printInvoice(); });
}

std::int16_t InvoiceScreen::clientBoxNumber() const { return BoxRecordNumber(m_client->entry()); }

std::int16_t InvoiceScreen::supplierBoxNumber() const {
    return BoxRecordNumber(m_supplier->entry());
}

std::int32_t InvoiceScreen::invoiceBoxNumber() const { return BoxNumber(m_invoice->entry()); }

std::int32_t InvoiceScreen::invoiceInBox() const {
    const std::string typed = m_invoice->entry()->trimmedLatin1();
    if (typed.empty() || typed.size() > 9 || !store::IsNumberText(typed)) return 0;
    return std::stoi(typed);
}

std::int16_t InvoiceScreen::clientInBox() const {
    const std::string typed = m_client->entry()->trimmedLatin1();
    if (typed.size() < 3 || typed.size() > 4 || !store::IsNumberText(typed)) return 0;
    store::ClientRecord c;
    const auto no = static_cast<std::int16_t>(std::stoi(typed));
    return store::FindClient(m_store, no, &c) ? no : 0;
}

bool InvoiceScreen::confirmDiscard() {
    if (!m_unsaved) return true;
    return m_store.messages().ask(kDiscardInvoiceQuestion, "Attention", store::Icon::Question,
                                  store::Buttons::YesNo) == store::Answer::Yes;
}

void InvoiceScreen::itinerary() {
    if (m_form.state == FormState::New) {
        Warn(m_store, "Save Invoice First!", "Attention");
        return;
    }
    const bool savedNew = m_form.state == FormState::Saved && m_letter->text() == "N";
    if (invoiceInBox() < 1000 && !savedNew) {
        Warn(m_store, "Select An Invoice!", "Attention");
        return;
    }
    if (m_openItinerary) m_openItinerary(invoiceInBox());
}

void InvoiceScreen::printInvoice() {
    if (m_form.state == FormState::New || m_form.state == FormState::Edit) {
        Warn(m_store, "Save Before Printing!", "Attention");
        return;
    }
    if (invoiceInBox() < 1000 && m_letter->text() != "N") {
        Warn(m_store, "Select An Invoice!", "Attention");
        return;
    }
    const std::int32_t invoiceNo = invoiceInBox();
    if (m_commentsScreen) {
        if (m_commentsScreen->invoiceNo() == invoiceNo) {
            m_commentsScreen->raise();
            m_commentsScreen->activateWindow();
            return;
        }
        if (!m_commentsScreen->storeAndClose(true)) return;
    }
    auto* screen = new CommentsScreen(m_store, invoiceNo, window(), m_mailSenders);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    m_commentsScreen = screen;
    screen->show();
}

void InvoiceScreen::closeCommentsScreen() {
    if (m_commentsScreen) (void)m_commentsScreen->storeAndClose(false);
}

void InvoiceScreen::showProfile() {
    if (clientInBox() == 0) {
        Warn(m_store, "Select a Client", "Attention");
        return;
    }
    if (m_openProfile) m_openProfile(clientInBox());
}

void InvoiceScreen::setProfileOpener(std::function<void(std::int16_t)> open) {
    m_openProfile = std::move(open);
    m_profile->setEnabled(m_openProfile || clientInBox() == 0);
}

void InvoiceScreen::setCardNumber(const std::string& card) { m_cardNumber->setLatin1Text(card); }

LineBoxes InvoiceScreen::lineBoxes() const {
    LineBoxes b;
    b.supplierNo = static_cast<std::int16_t>(store::PickLineNumber(
        m_supplier->pickCount() > 0 ? m_supplier->pickLine(0) : m_supplier->entry()->latin1Text()));
    b.pax = static_cast<std::int16_t>(m_pax->value());
    b.baseCost = m_baseCost->value();
    b.tax1 = m_tax1->value();
    b.tax2 = m_tax2->value();
    b.card = m_card->value();
    b.commission = m_commission->value();
    b.baseFare = m_baseFare->value();
    b.stdFare = m_stdFare->value();
    b.commTaxFlag = m_commTax->trimmedLatin1() == "Y" ? "Y" : "N";
    b.reference = m_reference->trimmedLatin1();
    b.conjunction = m_conjunction->isChecked();
    b.cardNumber = m_cardNumber->trimmedLatin1();
    return b;
}

void InvoiceScreen::collectForm() {
    m_form.acctDate = m_acctDate->latin1Text();
    m_form.invoiceDate = m_invoiceDate->latin1Text();
    m_form.dueDate = m_dueDate->latin1Text();
    m_form.departDate = m_departDate->latin1Text();
    m_form.returnDate = m_returnDate->latin1Text();
    m_form.agentText = m_agent->trimmedLatin1();
    m_form.agentRateText = m_agentRate->trimmedLatin1();
    m_form.foreign = m_currency->currentIndex() == 1;
    m_form.payment = static_cast<PaymentMethod>(m_payment->currentIndex());
    m_form.chequeNoText = m_chequeNo->trimmedLatin1();
    m_form.totalCash = m_totalCash->trimmedLatin1();
    m_form.totalService = m_totalService->trimmedLatin1();
    for (int i = 0; i < 8; ++i) m_form.passengers[i] = m_passengers[i]->latin1Text();
    m_form.travelFrom = m_travelFrom->latin1Text();
    m_form.travelTo = m_travelTo->latin1Text();
}

void InvoiceScreen::storeLine() {
    if (!ScratchFileExists(m_store)) return;
    collectForm();
    const store::Status s = StoreDetailLine(m_store, m_form, m_line, lineBoxes());
    if (!s) Warn(m_store, s.message(), "Attention");
    m_acctDate->setLatin1Text(m_form.acctDate);
}

void InvoiceScreen::showSupplier(const store::SupplierRecord& sup, bool fromList) {
    const std::string line = store::FormatNumber(sup.supplierNo, 5) +
                             (sup.foreignCurrency == "Y" ? " FD " : " US ") +
                             store::FixedWidth(sup.name, 32).substr(0, 25);
    m_supplier->setPickLines({line});
    m_supplier->entry()->setLatin1Text(std::to_string(sup.supplierNo));
    LineBoxes b = lineBoxes();
    ApplySupplierToLine(m_store, sup, m_form.state == FormState::New, b);
    m_commTax->setLatin1Text(b.commTaxFlag);
    if (m_form.state == FormState::New) {
        m_pax->setValue(b.pax, 0);
        if (m_commission->value() == 0 && b.commission != 0) {
            m_commission->setText(QString::number(b.commission, 'g', 6));
        }
        m_reference->setLatin1Text(b.reference);
        m_pax->setFocus();
    }
    if (fromList && m_store.settings.supplierCurrencyInvoice == 1) {
        m_currency->setCurrentIndex(sup.foreignCurrency == "Y" ? 1 : 0);
    }
}

void InvoiceScreen::showLine(int lineNo) {
    m_line = lineNo;
    store::PayableRecord r;
    if (!ReadScratchLine(m_store, lineNo, &r).ok()) return;
    const LineBoxes b = BoxesOfLine(m_form, lineNo, r);
    m_supplier->clear();
    store::SupplierRecord sup;
    if (b.supplierNo != 0 && store::FindSupplier(m_store, b.supplierNo, &sup)) {
        m_supplier->setPickLines({store::FormatNumber(sup.supplierNo, 5) +
                                  (sup.foreignCurrency == "Y" ? " FD " : " US ") +
                                  store::FixedWidth(sup.name, 32).substr(0, 25)});
        m_supplier->entry()->setLatin1Text(std::to_string(sup.supplierNo));
    }
    m_pax->setValue(b.pax, 0);
    for (auto [box, v] : {std::pair{m_baseCost, b.baseCost},
                          {m_tax1, b.tax1},
                          {m_tax2, b.tax2},
                          {m_card, b.card},
                          {m_baseFare, b.baseFare},
                          {m_stdFare, b.stdFare}}) {
        box->setValue(v);
    }
    if (b.commission > 1 || b.commission == 0) {
        m_commission->setValue(b.commission);
    } else {
        m_commission->setLatin1Text(store::Trim(store::FormatRate(b.commission, 5)));
    }
    m_commTax->setLatin1Text(b.commTaxFlag);
    m_reference->setLatin1Text(b.reference);
    m_conjunction->setChecked(b.conjunction);
    if (b.baseCost > 0) {
        m_payment->setCurrentIndex(b.card > 0 || r.cardPaid == "C" ? 2 : 0);
    }
    m_cardNumber->setEnabled(lineNo <= 2);
    m_cardNumber->setLatin1Text(b.cardNumber);
    refreshLineLabel();
}

void InvoiceScreen::refreshLineLabel(int inUse) {
    ui::SetValueText(m_detailLabel, inUse > 0 ? QString("Detail %1 Of %2").arg(m_line).arg(inUse)
                                              : QString("Detail %1").arg(m_line));
}

void InvoiceScreen::nextLine() {
    if (!ScratchFileExists(m_store) || m_line > 5) return;
    const LineBoxes b = lineBoxes();
    storeLine();
    m_running += RunningStep(b, m_totalCash->value(), m_totalService->value());
    m_runningBox->setText(L1(store::FormatAmount(m_running, 11)));
    m_supplier->clear();
    showLine(m_line + 1);
    storeLine();
    m_supplier->setFocus();
}

void InvoiceScreen::previousLine() {
    if (!ScratchFileExists(m_store) || m_line < 2) return;
    storeLine();
    m_running = 0;
    m_cashEntered = false;
    m_runningBox->clear();
    showLine(m_line - 1);
}

void InvoiceScreen::cashEntered() {
    m_cashEntered = true;
    m_running += RunningStep(lineBoxes(), m_totalCash->value(), m_totalService->value());
    m_runningBox->setText(L1(store::FormatAmount(m_running, 11)));
}

void InvoiceScreen::fillCurrencyList() {
    m_currency->clear();
    m_currency->addItem(" USD  0");
    const float rate = m_store.settings.fodRate;
    m_currency->addItem(QString(" FOD ") + (rate > 0 ? " " : "") + QString::number(rate));
}

void InvoiceScreen::reloadServiceList() {
    m_service->clear();
    for (const std::string& s : LoadServiceList(m_store)) m_service->addItem(L1(s));
    m_service->setCurrentIndex(-1);
    m_service->setEditText("");
}

void InvoiceScreen::setIdleEnables() {
    const bool idle = m_form.state == FormState::Idle || m_form.state == FormState::Saved;
    const bool editing = m_form.state == FormState::Edit;
    m_client->setEnabled(m_form.state != FormState::Edit);
    m_invoice->setEnabled(idle);
    m_origin->setVisible(editing);
    m_originLabel->setVisible(editing);
}

void InvoiceScreen::clearScreen() {
    if (m_passengerScreen) m_passengerScreen->hide();
    ClearInvoiceForm(m_store, m_form);
    for (ui::EntryBox* b : {m_agent, m_travelFrom, m_travelTo, m_pax, m_baseCost, m_tax1, m_tax2,
                            m_card, m_commission, m_baseFare, m_stdFare, m_commTax, m_reference,
                            m_cardNumber, m_agentRate, m_totalService, m_totalCash, m_chequeNo}) {
        b->clear();
    }
    for (ui::EntryBox* b : m_passengers) b->clear();
    for (ui::DateBox* d : {m_invoiceDate, m_dueDate, m_departDate, m_returnDate}) d->clear();
    m_client->clear();
    m_invoice->clear();
    m_supplier->clear();
    m_letter->clear();
    m_itineraryLetter->clear();
    ui::SetValueText(m_number, QString());
    m_origin->clear();
    m_unitTotal->clear();
    m_runningBox->clear();
    m_conjunction->setChecked(false);
    m_acctDate->setLatin1Text(store::TodayText(m_store.clock()));
    fillCurrencyList();
    m_currency->setCurrentIndex(0);
    m_payment->setCurrentIndex(0);
    m_chequeNo->setEnabled(true);
    reloadServiceList();
    m_line = 1;
    m_running = 0;
    m_cashEntered = false;
    m_invoiceListFilled = false;
    ui::SetValueText(m_detailLabel, "Detail ");
    m_agentRate->setEnabled(false);
    setIdleEnables();
    m_unsaved = false;
    m_client->setFocus();
}

void InvoiceScreen::newInvoice() {
    if (m_form.state == FormState::New) {
        m_pax->setFocus();
        return;
    }
    if (!confirmDiscard()) return;
    clearScreen();
    if (!BeginNewInvoice(m_store, m_form)) {
        setIdleEnables();
        return;
    }
    m_form.acctDate = m_acctDate->latin1Text();
    m_letter->setText("N");
    ui::SetValueText(m_number, L1(InvoiceNumberText(m_form.proposedNo)));
    setIdleEnables();
    showLine(1);
    m_client->setFocus();
}

void InvoiceScreen::editInvoice() {
    const std::int32_t no = store::PickLineNumber(m_invoice->entry()->latin1Text());
    if (m_invoice->entry()->trimmedText().isEmpty()) {
        m_store.messages().beep();
        return;
    }
    if (m_form.state == FormState::Edit) {
        m_pax->setFocus();
        return;
    }
    if (!confirmDiscard()) return;
    if (m_form.state == FormState::Saved) clearScreen();
    int inUse = 0;
    if (!BeginEditInvoice(m_store, m_form, no, &inUse)) return;
    const store::InvoiceRecord& inv = m_form.invoice;
    showInvoice(inv);
    m_letter->setText(L1(m_form.editLetter));
    store::ItineraryRecord itn;
    if (inv.itineraryMark == "Y" || store::FindItinerary(m_store, inv.invoiceNo, &itn)) {
        m_itineraryLetter->setText("I");
    }
    m_origin->setText(L1(inv.accountingDate));
    setIdleEnables();
    showLine(1);
    refreshLineLabel(inUse);
    // Showing line 1 sets the payment list from the line; the invoice's own method comes last.
    showPaymentMethod(inv);
    m_unsaved = false;
    m_pax->setFocus();
}

void InvoiceScreen::showInvoice(const store::InvoiceRecord& inv) {
    ui::SetValueText(m_number, L1(InvoiceNumberText(inv.invoiceNo)));
    m_agent->setLatin1Text(inv.agentNo != 0 ? std::to_string(inv.agentNo) : "");
    m_invoiceDate->setLatin1Text(inv.invoiceDate);
    m_dueDate->setLatin1Text(inv.dueDate);
    m_departDate->setLatin1Text(inv.departDate);
    m_returnDate->setLatin1Text(inv.returnDate);
    for (int i = 0; i < 8; ++i) m_passengers[i]->setLatin1Text(store::TrimRight(inv.passengers[i]));
    m_totalCash->setValue(inv.cashReceived);
    m_totalService->setValue(inv.serviceFee);
    m_travelFrom->setLatin1Text(store::TrimRight(inv.travelFrom));
    m_travelTo->setLatin1Text(store::TrimRight(inv.travelTo));
    const std::string rate = store::Trim(inv.agentRateText);
    m_agentRate->setLatin1Text(ValueOf(rate) != 0 ? rate : "");
    m_agentRate->setEnabled(ValueOf(rate) != 0);
    m_currency->setCurrentIndex(inv.foreignCurrency == "Y" ? 1 : 0);
    if (inv.serviceFee > 0 && inv.serviceIndex > 0 && inv.serviceIndex <= m_service->count()) {
        m_service->setCurrentIndex(inv.serviceIndex - 1);
    }
    showPaymentMethod(inv);
    store::ClientRecord client;
    if (store::FindClient(m_store, inv.clientNo, &client)) {
        m_client->setPickLines(
            {store::FormatNumber(client.clientNo, 5) + " " + store::Trim(client.name)});
        m_client->entry()->setLatin1Text(std::to_string(client.clientNo));
    }
}

void InvoiceScreen::showPaymentMethod(const store::InvoiceRecord& inv) {
    static const char* kMarks = "YN D";
    const std::string& m = inv.paymentMethod;
    const char* at = m.empty() ? nullptr : std::strchr(kMarks, m[0]);
    m_payment->setCurrentIndex(at && m[0] != ' ' ? static_cast<int>(at - kMarks) : 2);
}

void InvoiceScreen::clientLeft() {
    (void)store::ReloadClientIndex(m_store);
    const std::string typed = m_client->entry()->trimmedLatin1();
    if (typed.empty()) return;
    if (!store::IsNumberText(typed)) {
        m_client->setPickLines(store::ClientPickLines(m_store, typed));
        m_client->focusPickList();
        return;
    }
    if (typed.size() < 3) return;
    const auto no = static_cast<std::int16_t>(std::stoi(typed));
    store::ClientRecord c;
    if (!store::FindClient(m_store, no, &c)) {
        Warn(m_store, "Unable To Locate!", "Attention");
        m_client->clear();
        return;
    }
    clientPicked(no);
}

void InvoiceScreen::clientPicked(int number) {
    const std::optional<ClientChoice> choice =
        ChooseClient(m_store, m_form, static_cast<std::int16_t>(number));
    if (!choice) return;
    const store::ClientRecord& c = choice->client;
    const bool underWay = m_form.state == FormState::New || m_form.state == FormState::Edit;
    if (!underWay && !m_invoiceListFilled) {
        m_store.messages().setBusy(true);
        m_invoice->setPickLines(ListClientInvoices(m_store, c.clientNo));
        m_store.messages().setBusy(false);
    }
    m_client->setPickLines({store::FormatNumber(c.clientNo, 5) + " " + store::Trim(c.name)});
    m_client->entry()->setLatin1Text(std::to_string(c.clientNo));
    if (!choice->agentText.empty()) m_agent->setLatin1Text(choice->agentText);
    if (choice->agentRateText) {
        m_agentRate->setEnabled(true);
        m_agentRate->setLatin1Text(*choice->agentRateText);
    }
    if (m_form.state == FormState::New) {
        if (choice->openPassengerScreen) {
            openPassengerScreen(false);
        } else {
            m_invoiceDate->setFocus();
        }
    }
}

void InvoiceScreen::openPassengerScreen(bool billedName) {
    m_form.billedNameChange = billedName;
    BilledParty shown;
    if (billedName) {
        const store::InvoiceRecord& i = m_form.invoice;
        shown = {i.invoiceName, i.billStreet, i.billStreet2, i.billCity, i.billZip, i.billPhone};
    }
    m_passengerScreen->start(billedName ? &shown : nullptr);
    m_passengerScreen->show();
}

void InvoiceScreen::changeBilledName() {
    if (m_form.state != FormState::Edit) {
        Warn(m_store, "Select An Invoice!", "Attention!");
        return;
    }
    openPassengerScreen(true);
}

void InvoiceScreen::agentLeft() {
    const std::optional<std::string> rate =
        ChooseAgent(m_store, m_form, static_cast<int>(m_agent->value()));
    if (!rate) return;
    m_agentRate->setEnabled(true);
    m_agentRate->setLatin1Text(*rate);
}

void InvoiceScreen::invoiceLeft() {
    (void)store::ReloadInvoiceIndex(m_store);
    const std::string typed = m_invoice->entry()->trimmedLatin1();
    if (typed.empty()) return;
    if (!store::IsNumberText(typed)) {
        m_invoice->setPickLines(store::InvoicePickLines(m_store, typed));
        m_invoice->focusPickList();
        return;
    }
    if (typed.size() < 4) return;
    store::InvoiceRecord inv;
    if (!store::FindInvoice(m_store, std::stoi(typed), &inv)) {
        Warn(m_store, "Unable To Locate!", "Attention");
        return;
    }
    ui::SetValueText(m_number, L1(InvoiceNumberText(inv.invoiceNo)));
    store::ItineraryRecord itn;
    m_itineraryLetter->setText(store::FindItinerary(m_store, inv.invoiceNo, &itn) ? "I" : "");
    m_invoice->setPickLines(
        {store::FormatNumber(inv.invoiceNo, 5) + " " + store::Trim(inv.invoiceName)});
}

void InvoiceScreen::invoicePicked(int number) {
    store::InvoiceRecord inv;
    if (!store::FindInvoice(m_store, number, &inv)) {
        Warn(m_store, "Invoice Not Found!", "Attention!");
        m_invoice->clear();
        return;
    }
    m_invoiceListFilled = true;
    m_invoice->entry()->setLatin1Text(std::to_string(inv.invoiceNo));
    showInvoice(inv);
}

void InvoiceScreen::supplierLeft() {
    (void)store::ReloadSupplierIndex(m_store);
    const std::string typed = m_supplier->entry()->trimmedLatin1();
    if (typed.empty()) return;
    if (!store::IsNumberText(typed)) {
        m_supplier->setPickLines(store::SupplierPickList(m_store, typed));
        return;
    }
    if (typed.size() < 3) return;
    store::SupplierRecord sup;
    if (!store::FindSupplier(m_store, static_cast<std::int16_t>(std::stoi(typed)), &sup)) {
        Warn(m_store, "Unable To Locate!", "Attention");
        m_supplier->clear();
        return;
    }
    showSupplier(sup, false);
}

void InvoiceScreen::supplierPicked(int number) {
    store::SupplierRecord sup;
    if (store::FindSupplier(m_store, static_cast<std::int16_t>(number), &sup)) {
        showSupplier(sup, true);
    }
}

void InvoiceScreen::lineValueLeft(ui::EntryBox* box) {
    if (LineValueRefused(box->value())) {
        box->beep();
        box->clear();
        box->setFocus();
    }
}

void InvoiceScreen::paxLeft() {
    if (m_pax->value() < 0) {
        m_pax->beep();
        m_pax->setFocus();
        return;
    }
    if (m_pax->value() > 0 && lineBoxes().supplierNo == 0) {
        m_pax->beep();
        Warn(m_store, "No Suppier Entered!", "Attention!");
        m_supplier->setFocus();
    }
}

void InvoiceScreen::baseCostLeft() {
    lineValueLeft(m_baseCost);
    if (m_form.state == FormState::New && m_baseCost->value() > 0) {
        m_stdFare->setValue(m_baseCost->value());
        m_baseFare->setValue(m_baseCost->value());
    }
}

void InvoiceScreen::cardLeft() {
    lineValueLeft(m_card);
    if (m_card->value() > 0) {
        store::ClientRecord c;
        if (store::FindClient(m_store, m_form.clientNo, &c)) {
            m_cardNumber->setLatin1Text(store::Trim(c.cardNumber));
        }
        m_payment->setCurrentIndex(2);
    }
}

void InvoiceScreen::commissionLeft() {
    const double v = m_commission->value();
    if (v < 0) {
        m_commission->beep();
        m_commission->clear();
        m_commission->setFocus();
        return;
    }
    if (m_form.commissionEntry[m_line - 1] == CommissionEntry::Typed &&
        CommissionAtLeastHalf(v, m_baseCost->value())) {
        m_commission->beep();
    }
}

void InvoiceScreen::currencyChosen() {
    const bool foreign = m_currency->currentIndex() == 1;
    if (CurrencyChangeRefused(m_store, m_form, foreign)) {
        m_currency->setCurrentIndex(m_form.invoice.foreignCurrency == "Y" ? 1 : 0);
    }
}

void InvoiceScreen::serviceChosen() {
    const double fee = FeeFromDescription(m_service->currentText().toLatin1().toStdString());
    m_form.serviceIndex = static_cast<std::int16_t>(m_service->currentIndex() + 1);
    if (fee > 0) m_totalService->setText(QString::number(fee, 'f', 2));
}

void InvoiceScreen::addService() {
    ServiceChange result;
    const store::Status s =
        AddService(m_store, m_service->currentText().toLatin1().toStdString(), &result);
    if (!s) Warn(m_store, s.message(), "Attention");
    if (result == ServiceChange::Done) reloadServiceList();
}

void InvoiceScreen::deleteService() {
    const store::Status s =
        DeleteService(m_store, m_service->currentText().toLatin1().toStdString());
    if (!s) Warn(m_store, s.message(), "Attention");
    reloadServiceList();
}

void InvoiceScreen::findByTicket() {
    if (!m_invoice->entry()->trimmedText().isEmpty()) {
        Warn(m_store, "Clear the Display First!", "Attention");
        return;
    }
    if (m_reference->trimmedText().isEmpty()) {
        Warn(m_store, "Enter a Ticket Number", "Attention");
        return;
    }
    if (m_store.file(store::FileId::Invoices).count() == 0) {
        m_store.messages().beep();
        return;
    }
    const std::int32_t no = FindInvoiceByTicket(m_store, m_reference->trimmedLatin1());
    if (no != 0) {
        m_invoice->entry()->setLatin1Text(std::to_string(no));
        m_invoice->entry()->setFocus();
    }
}

void InvoiceScreen::save() {
    collectForm();
    const SaveOutcome out = SaveInvoice(m_store, m_form, m_line, lineBoxes());
    if (!out.status) Warn(m_store, out.status.message(), "Attention");
    if (!out.saved) {
        if (m_form.state == FormState::Saved) m_pax->setFocus();
        return;
    }
    ui::SetValueText(m_number, L1(InvoiceNumberText(out.invoiceNo)));
    m_invoice->entry()->setLatin1Text(std::to_string(out.invoiceNo));
    m_totalCash->clear();
    m_cashEntered = false;
    setIdleEnables();
    m_unsaved = false;
    m_store.messages().status("Invoice " + std::to_string(out.invoiceNo) + " saved and posted");
    m_lastRefund = out.refundAmount;
    if (out.refundAmount > 0) {
        const Refund r{m_form.invoice.invoiceName, out.refundAmount,
                       m_form.invoice.foreignCurrency == "Y", out.invoiceNo,
                       m_form.invoice.travelTo};
        auto* screen = new RefundScreen(m_store, r, window());
        screen->setAttribute(Qt::WA_DeleteOnClose);
        screen->open();
    }
    emit saved(out.invoiceNo);
}

void InvoiceScreen::reread() {
    const std::string sup = m_supplier->entry()->trimmedLatin1();
    store::SupplierRecord s;
    if (store::IsNumberText(sup) && !sup.empty()) {
        (void)store::FindSupplier(m_store, static_cast<std::int16_t>(std::stoi(sup)), &s);
    }
    store::ClientRecord c;
    if (m_form.clientNo != 0) (void)store::FindClient(m_store, m_form.clientNo, &c);
    fillCurrencyList();
    m_currency->setCurrentIndex(m_form.foreign ? 1 : 0);
}

}  // namespace invoicing::screens
