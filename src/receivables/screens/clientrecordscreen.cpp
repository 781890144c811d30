#include "receivables/screens/clientrecordscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/coding.h"
#include "receivables/screens/totalspanel.h"
#include "store/datastore.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "ui/entrybox.h"
#include "ui/screen.h"
#include "ui/fixedfont.h"
#include "ui/lookupbox.h"

namespace receivables::screens {

ClientRecordScreen::ClientRecordScreen(store::DataStore& store, ClientScreenMode mode,
                                       std::int16_t currentClientNo, QWidget* parent)
    : ui::Screen(store, parent), m_store(store), m_mode(mode) {
    setWindowTitle(QStringLiteral("Client Record"));
    setObjectName(QStringLiteral("Client Record"));
    setHelpTopic(kClientHelpTopic);
    build();
    setTips();
    if (m_mode == ClientScreenMode::Add) {
        startAdding();
        return;
    }
    store::ClientRecord r;
    int recordNo = 0;
    if (currentClientNo > 0 && store::FindClient(m_store, currentClientNo, &r, &recordNo)) {
        showClient(r, recordNo);
        m_lookup->entry()->setText(QString::number(currentClientNo));
    } else {
        showForm(ClientForm{});
    }
}

void ClientRecordScreen::build() {
    QWidget* b = body();
    m_lookup = new ui::LookupBox(5, 4, b);
    m_number = new QLabel(QStringLiteral("No."), b);
    ui::SetAccessibleName(m_number, QStringLiteral("Number"));
    m_number->setFont(ui::FixedFont(10));
    m_profile = ui::MakeCommandButton(QStringLiteral("&Profile"), b);

    // The list shows a number, a space and the 32-character name.
    m_lookup->setFixedWidth(
        m_lookup->pickList()->fontMetrics().horizontalAdvance(QString(40, QLatin1Char('N'))));
    auto* top = new QHBoxLayout;
    top->addWidget(ui::MakeLabel(QStringLiteral("Client /Agent"), m_lookup), 0, Qt::AlignTop);
    top->addWidget(m_lookup, 0, Qt::AlignTop);
    top->addStretch(1);
    top->addWidget(m_number, 0, Qt::AlignTop);
    top->addWidget(m_profile, 0, Qt::AlignTop);

    m_name = new ui::EntryBox(0, 32, b);
    m_street = new ui::EntryBox(0, 25, b);
    m_street2 = new ui::EntryBox(0, 25, b);
    m_city = new ui::EntryBox(0, 25, b);
    m_zipCode = new ui::EntryBox(0, 11, b);
    m_phone = new ui::EntryBox(0, 12, b);
    m_fax = new ui::EntryBox(0, 12, b);
    m_cardNumber = new ui::EntryBox(0, 20, b);
    m_cardExpiry = new ui::EntryBox(-1, 5, b);
    m_email = new ui::EntryBox(4, 40, b);
    ui::SetAccessibleName(m_street2, QStringLiteral("Street 2"));
    ui::SetAccessibleName(m_fax, QStringLiteral("Fax"));
    ui::SetAccessibleName(m_cardExpiry, QStringLiteral("Exp Date"));

    auto* address = new QGroupBox(QStringLiteral("Address"), b);
    auto* grid = new QGridLayout(address);
    ui::AddLabelled(grid, 0, 0, QStringLiteral("Name"), m_name, 2);
    ui::AddLabelled(grid, 1, 0, QStringLiteral("Street"), m_street, 2);
    grid->addWidget(m_street2, 2, 1, 1, 2);
    ui::AddLabelled(grid, 3, 0, QStringLiteral("City"), m_city, 2);
    ui::AddLabelled(grid, 4, 0, QStringLiteral("Zip Code"), m_zipCode);
    ui::AddLabelled(grid, 5, 0, QStringLiteral("Phone/Fax"), m_phone);
    grid->addWidget(m_fax, 5, 2, Qt::AlignLeft);
    ui::AddLabelled(grid, 6, 0, QStringLiteral("CreditCard /Exp Date"), m_cardNumber);
    grid->addWidget(m_cardExpiry, 6, 2, Qt::AlignLeft);
    ui::AddLabelled(grid, 7, 0, QStringLiteral("Email"), m_email, 2);
    grid->setColumnStretch(1, 1);

    m_type = new QComboBox(b);
    for (const ClientType& t : kClientTypes) m_type->addItem(QString::fromLatin1(t.text));
    auto* typeRow = new QGridLayout;
    ui::AddLabelled(typeRow, 0, 0, QStringLiteral("Type"), m_type);
    typeRow->setColumnStretch(1, 1);

    m_agentPanel = new QGroupBox(QStringLiteral("Sales Agent"), b);
    m_agentPanel->setObjectName(QStringLiteral("Sales Agent Panel"));
    m_agentNo = new ui::EntryBox(1, 4, m_agentPanel);
    m_regularRate = new ui::EntryBox(2, 6, m_agentPanel);
    m_insuranceRate = new ui::EntryBox(2, 6, m_agentPanel);
    auto* agent = new QGridLayout(m_agentPanel);
    ui::AddLabelled(agent, 0, 0, QStringLiteral("&Sales Agent #"), m_agentNo);
    auto* commission = new QLabel(QStringLiteral("Commission"), m_agentPanel);
    commission->setObjectName(QStringLiteral("Commission Label"));
    agent->addWidget(commission, 1, 0, 1, 2);
    ui::AddLabelled(agent, 2, 0, QStringLiteral("Regular  .##"), m_regularRate);
    ui::AddLabelled(agent, 3, 0, QStringLiteral("Insurance .##"), m_insuranceRate);

    m_purge = new QCheckBox(QStringLiteral("P&urge Record"), b);
    ui::SetAccessibleName(m_purge, m_purge->text());

    const TotalsPanel panel = MakeTotalsPanel(b);
    QGroupBox* totalsBox = panel.box;
    m_totals = panel.totals;
    m_overridePanel = panel.overridePanel;
    m_amount = panel.amount;
    m_totalButton = panel.totalButton;
    m_balanceButton = panel.balanceButton;

    auto* side = new QVBoxLayout;
    side->addLayout(typeRow);
    side->addWidget(m_agentPanel);
    side->addWidget(m_purge);
    side->addWidget(totalsBox);
    side->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(address, 3);
    middle->addLayout(side, 2);

    m_save = ui::MakeCommandButton(QStringLiteral("Sa&ve"), b);
    m_exit = ui::MakeCommandButton(QStringLiteral("E&xit"), b);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_exit);

    auto* layout = new QVBoxLayout;
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    const bool editing = m_mode == ClientScreenMode::Edit;
    m_lookup->setEnabled(editing);
    m_profile->setEnabled(editing);
    m_overridePanel->setVisible(editing && m_store.settings.stationNumber == 0);

    connect(m_lookup, &ui::LookupBox::left, this, &ClientRecordScreen::lookUp);
    connect(m_lookup, &ui::LookupBox::picked, this,
            [this](int, const QString& line) { picked(line); });
    connect(m_type, &QComboBox::currentIndexChanged, this, &ClientRecordScreen::showAgentPanel);
    connect(m_regularRate, &ui::EntryBox::left, this, [this] { checkRate(m_regularRate); });
    connect(m_insuranceRate, &ui::EntryBox::left, this, [this] { checkRate(m_insuranceRate); });
    connect(m_save, &QPushButton::clicked, this, &ClientRecordScreen::save);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_totalButton, &QPushButton::clicked, this,
            [this] { overrideTotals(TotalsOverride::Purchases); });
    connect(m_balanceButton, &QPushButton::clicked, this,
            [this] { overrideTotals(TotalsOverride::Balance); });
    connect(m_profile, &QPushButton::clicked, this, &ClientRecordScreen::profile);

    setTabOrder(m_lookup->entry(), m_lookup->pickList());
    setTabOrder(m_lookup->pickList(), m_name);
    setTabOrder(m_name, m_street);
    setTabOrder(m_street, m_street2);
    setTabOrder(m_street2, m_city);
    setTabOrder(m_city, m_zipCode);
    setTabOrder(m_zipCode, m_phone);
    setTabOrder(m_phone, m_fax);
    setTabOrder(m_fax, m_cardNumber);
    setTabOrder(m_cardNumber, m_cardExpiry);
    setTabOrder(m_cardExpiry, m_email);
    setTabOrder(m_email, m_type);
    setTabOrder(m_type, m_agentNo);
    setTabOrder(m_agentNo, m_regularRate);
    setTabOrder(m_regularRate, m_insuranceRate);
    setTabOrder(m_insuranceRate, m_purge);
    setTabOrder(m_purge, m_amount);
    setTabOrder(m_amount, m_totalButton);
    setTabOrder(m_totalButton, m_balanceButton);
    setTabOrder(m_balanceButton, m_save);
    setTabOrder(m_save, m_exit);
    setTabOrder(m_exit, m_profile);
}

void ClientRecordScreen::setTips() {
    const QString data = QStringLiteral(" Enter/edit client data");
    for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_street),
                       static_cast<QWidget*>(m_street2), static_cast<QWidget*>(m_city),
                       static_cast<QWidget*>(m_zipCode), static_cast<QWidget*>(m_phone),
                       static_cast<QWidget*>(m_fax), static_cast<QWidget*>(m_cardNumber),
                       static_cast<QWidget*>(m_cardExpiry)}) {
        setTip(w, data);
    }
    setTip(m_lookup->entry(),
           QStringLiteral(" Enter client code or up to five letters of client name"));
    setTip(m_lookup->pickList(), QStringLiteral(" Click to select client"));
    setTip(m_totals, QStringLiteral(" Total purchases, payments, outstanding balance"));
    setTip(m_type, QStringLiteral(" Select type of client"));
    setTip(m_agentNo,
           QStringLiteral(" Agent number allows re-directing invoices for commission purposes"));
    setTip(m_regularRate, QStringLiteral(" Percentage of supplier commission for regular sales"));
    setTip(m_insuranceRate,
           QStringLiteral(" Percentage of supplier commission for insurance sales"));
    setTip(m_number, QStringLiteral(" Client code"));
    setTip(m_purge, QStringLiteral(" Click for subsequent purging under [Setup],[Purge Records]"));
    setTip(m_email, QStringLiteral(" Enter client email address"));
    setTip(m_amount,
           QStringLiteral(" New total of client purchases or outstanding balance for payment"));
    setTip(m_totalButton, QStringLiteral(" Edits [T]otal client purchases. Enter first!"));
    setTip(m_balanceButton,
           QStringLiteral(" Edits [B]alance owing by client and adjusts payments made to date"));
    setTip(m_profile, QStringLiteral(" Enter personal information and preferences for client"));
}

void ClientRecordScreen::startAdding() {
    m_record = store::ClientRecord{};
    m_recordNo = 0;
    const int next = NextClientNumber(m_store);
    m_number->setText(next > 0 ? ui::Latin1(store::NumberCaption(next)) : QStringLiteral("No."));
    showForm(ClientForm{});
    showTotals();
    m_name->setFocus();
}

void ClientRecordScreen::showClient(const store::ClientRecord& record, int recordNo) {
    m_record = record;
    m_recordNo = recordNo;
    m_number->setText(ui::Latin1(store::NumberCaption(record.clientNo)));
    showForm(FormFromClient(record));
    showTotals();
    // The client profile screen is not part of the program yet: with a client shown the button
    // has nothing to open.
    m_profile->setEnabled(false);
}

ClientForm ClientRecordScreen::form() const {
    ClientForm f;
    f.name = m_name->latin1Text();
    f.street = m_street->latin1Text();
    f.street2 = m_street2->latin1Text();
    f.city = m_city->latin1Text();
    f.zipCode = m_zipCode->latin1Text();
    f.phone = m_phone->latin1Text();
    f.fax = m_fax->latin1Text();
    f.cardNumber = m_cardNumber->latin1Text();
    f.cardExpiry = m_cardExpiry->latin1Text();
    f.email = m_email->latin1Text();
    f.agentNo = m_agentNo->latin1Text();
    f.regularRate = m_regularRate->latin1Text();
    f.insuranceRate = m_insuranceRate->latin1Text();
    f.clientType = m_type->currentIndex();
    f.purge = m_purge->isChecked();
    return f;
}

void ClientRecordScreen::showForm(const ClientForm& f) {
    m_name->setLatin1Text(f.name);
    m_street->setLatin1Text(f.street);
    m_street2->setLatin1Text(f.street2);
    m_city->setLatin1Text(f.city);
    m_zipCode->setLatin1Text(f.zipCode);
    m_phone->setLatin1Text(f.phone);
    m_fax->setLatin1Text(f.fax);
    m_cardNumber->setLatin1Text(f.cardNumber);
    m_cardExpiry->setLatin1Text(f.cardExpiry);
    m_email->setLatin1Text(f.email);
    m_agentNo->setLatin1Text(f.agentNo);
    m_regularRate->setLatin1Text(f.regularRate);
    m_insuranceRate->setLatin1Text(f.insuranceRate);
    m_type->setCurrentIndex(f.clientType);
    m_purge->setChecked(f.purge);
    showAgentPanel();
}

void ClientRecordScreen::showTotals() {
    QStringList lines;
    for (const std::string& line : ClientTotalsLines(m_record)) lines << ui::Latin1(line);
    m_totals->setText(lines.join(QLatin1Char('\n')));
}

void ClientRecordScreen::showAgentPanel() {
    m_agentPanel->setVisible(m_type->currentIndex() == kSalesAgentType);
}

void ClientRecordScreen::lookUp() {
    const ClientLookup found = LookUpClient(m_store, m_lookup->entry()->latin1Text());
    switch (found.kind) {
        case ClientLookup::Kind::Found:
            m_lookup->clearPickList();
            showClient(found.record, found.recordNo);
            break;
        case ClientLookup::Kind::List:
            m_lookup->setPickLines(found.lines);
            m_lookup->focusPickList();
            break;
        case ClientLookup::Kind::NotFound:
        case ClientLookup::Kind::Nothing:
            break;
    }
}

void ClientRecordScreen::picked(const QString& line) {
    const ClientLookup found = PickClient(m_store, line.toLatin1().toStdString());
    if (found.kind != ClientLookup::Kind::Found) return;
    showClient(found.record, found.recordNo);
    m_lookup->entry()->setText(QString::number(found.record.clientNo));
}

void ClientRecordScreen::checkRate(ui::EntryBox* box) {
    if (AgentRateAllowed(box->latin1Text())) return;
    box->beep();
    box->clear();
    box->setFocus();
}

void ClientRecordScreen::refuse(ClientField field) {
    ui::EntryBox* box = nullptr;
    switch (field) {
        case ClientField::AgentNo:
            box = m_agentNo;
            break;
        case ClientField::RegularRate:
            box = m_regularRate;
            break;
        case ClientField::InsuranceRate:
            box = m_insuranceRate;
            break;
        case ClientField::None:
            return;
    }
    box->clear();
    box->setFocus();
}

void ClientRecordScreen::save() {
    if (m_mode == ClientScreenMode::Add) {
        const ClientSaveResult r = AddClient(m_store, form());
        if (r.refused != ClientField::None) return refuse(r.refused);
        if (!r.saved) return;
        m_record = store::ClientRecord{};
        showForm(ClientForm{});
        showTotals();
        m_number->setText(ui::Latin1(store::NumberCaption(r.clientNo)));
        m_name->setFocus();
        return;
    }
    const ClientSaveResult r = SaveClient(m_store, m_recordNo, m_record, form());
    if (r.refused != ClientField::None) return refuse(r.refused);
    m_purge->setChecked(r.purgeTicked);
    if (r.saved) showTotals();
}

void ClientRecordScreen::overrideTotals(TotalsOverride which) {
    const OverrideOutcome out =
        OverrideClientTotals(m_store, m_recordNo, m_record, which, m_amount->latin1Text());
    if (!out.changed) return;
    m_amount->clear();
    showTotals();
}

void ClientRecordScreen::profile() {
    if (m_record.clientNo == 0) {
        store::Tell(m_store.messages(), "Select a Client", "Attention", store::Icon::Warning);
    }
}

void OpenClientRecords(store::DataStore& store, QWidget* parent, ClientScreenMode mode,
                       std::int16_t currentClientNo) {
    if (!store.filesOpen()) {
        store::Tell(store.messages(), store::kWrongPathMessage, "Attention", store::Icon::Warning);
        return;
    }
    if (mode == ClientScreenMode::Edit && store.recount(store::FileId::Clients) == 0) {
        store::Tell(store.messages(), store::kNoRecordsMessage, "Attention", store::Icon::Warning);
        return;
    }
    ClientRecordScreen screen(store, mode, currentClientNo, parent);
    screen.exec();
}

}  // namespace receivables::screens
