#include "receivables/screens/clientrecordscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/datastore.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "ui/entrybox.h"

namespace receivables::screens {

namespace {

// The address boxes in tab order; kName... are their places in the list.
enum Field : std::size_t {
    kName,
    kStreet,
    kStreet2,
    kCity,
    kZipCode,
    kPhone,
    kFax,
    kCardNumber,
    kCardExpiry,
    kEmail
};

ui::MasterScreenSpec ClientSpec() {
    using Place = ui::MasterField::Place;
    const QString data = QStringLiteral(" Enter/edit client data");
    ui::MasterScreenSpec s;
    s.title = QStringLiteral("Client Record");
    s.helpTopic = kClientHelpTopic;
    s.lookupCaption = QStringLiteral("Client /Agent");
    s.lookupWidth = 40;  // a number, a space and the 32-character name
    s.lookupTip = QStringLiteral(" Enter client code or up to five letters of client name");
    s.pickTip = QStringLiteral(" Click to select client");
    s.numberTip = QStringLiteral(" Client code");
    s.address = {
        {QStringLiteral("Name"), 0, 32, Place::Wide, data},
        {QStringLiteral("Street"), 0, 25, Place::Wide, data},
        {QStringLiteral("Street 2"), 0, 25, Place::Below, data},
        {QStringLiteral("City"), 0, 25, Place::Wide, data},
        {QStringLiteral("Zip Code"), 0, 11, Place::Narrow, data},
        {QStringLiteral("Phone/Fax"), 0, 12, Place::Narrow, data},
        {QStringLiteral("Fax"), 0, 12, Place::Beside, data},
        {QStringLiteral("CreditCard /Exp Date"), 0, 20, Place::Narrow, data},
        {QStringLiteral("Exp Date"), -1, 5, Place::Beside, data},
        {QStringLiteral("Email"), 4, 40, Place::Wide,
         QStringLiteral(" Enter client email address")},
    };
    s.topButtons = {QStringLiteral("&Profile")};
    s.purgeCaption = QStringLiteral("P&urge Record");
    s.purgeTip = QStringLiteral(" Click for subsequent purging under [Setup],[Purge Records]");
    s.totalsTip = QStringLiteral(" Total purchases, payments, outstanding balance");
    s.amountTip =
        QStringLiteral(" New total of client purchases or outstanding balance for payment");
    s.totalButtonTip = QStringLiteral(" Edits [T]otal client purchases. Enter first!");
    s.balanceButtonTip =
        QStringLiteral(" Edits [B]alance owing by client and adjusts payments made to date");
    s.saveCaption = QStringLiteral("Sa&ve");
    return s;
}

}  // namespace

ClientRecordScreen::ClientRecordScreen(store::DataStore& store, ClientScreenMode mode,
                                       std::int16_t currentClientNo, QWidget* parent)
    : ui::MasterRecordScreen(store, ClientSpec(), mode == ClientScreenMode::Edit, parent),
      m_mode(mode) {
    build();
    m_profile = button(QStringLiteral("&Profile"));
    m_profile->setEnabled(editing());
    setTip(m_profile, QStringLiteral(" Enter personal information and preferences for client"));
    connect(m_profile, &QPushButton::clicked, this, &ClientRecordScreen::profile);
    open(currentClientNo);
}

void ClientRecordScreen::buildSide(QVBoxLayout* side, QCheckBox* purge) {
    QWidget* b = body();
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

    side->addLayout(typeRow);
    side->addWidget(m_agentPanel);
    side->addWidget(purge);

    setTip(m_type, QStringLiteral(" Select type of client"));
    setTip(m_agentNo,
           QStringLiteral(" Agent number allows re-directing invoices for commission purposes"));
    setTip(m_regularRate, QStringLiteral(" Percentage of supplier commission for regular sales"));
    setTip(m_insuranceRate,
           QStringLiteral(" Percentage of supplier commission for insurance sales"));

    connect(m_type, &QComboBox::currentIndexChanged, this, &ClientRecordScreen::showAgentPanel);
    connect(m_regularRate, &ui::EntryBox::left, this, [this] { checkRate(m_regularRate); });
    connect(m_insuranceRate, &ui::EntryBox::left, this, [this] { checkRate(m_insuranceRate); });
}

QList<QWidget*> ClientRecordScreen::sideTabOrder() const {
    return {m_type, m_agentNo, m_regularRate, m_insuranceRate};
}

int ClientRecordScreen::nextNumber() const { return NextClientNumber(store()); }

bool ClientRecordScreen::findNumber(std::int16_t number, int* recordNo) {
    store::ClientRecord r;
    if (!store::FindClient(store(), number, &r, recordNo)) return false;
    m_record = r;
    return true;
}

ui::MasterLookup ClientRecordScreen::taken(const ClientLookup& found) {
    ui::MasterLookup out;
    switch (found.kind) {
        case ClientLookup::Kind::Found:
            out.kind = ui::MasterLookup::Kind::Found;
            m_record = found.record;
            out.recordNo = found.recordNo;
            break;
        case ClientLookup::Kind::List:
            out.kind = ui::MasterLookup::Kind::List;
            out.lines = found.lines;
            break;
        case ClientLookup::Kind::NotFound:
            out.kind = ui::MasterLookup::Kind::NotFound;
            break;
        case ClientLookup::Kind::Nothing:
            break;
    }
    return out;
}

ui::MasterLookup ClientRecordScreen::lookUp(const std::string& typed) {
    return taken(LookUpClient(store(), typed));
}

ui::MasterLookup ClientRecordScreen::pick(const std::string& line) {
    return taken(PickClient(store(), line));
}

void ClientRecordScreen::recordShown() {
    // The client profile screen is not part of the program yet: with a client shown the button
    // has nothing to open.
    m_profile->setEnabled(false);
}

ClientForm ClientRecordScreen::form() const {
    ClientForm f;
    f.name = field(kName)->latin1Text();
    f.street = field(kStreet)->latin1Text();
    f.street2 = field(kStreet2)->latin1Text();
    f.city = field(kCity)->latin1Text();
    f.zipCode = field(kZipCode)->latin1Text();
    f.phone = field(kPhone)->latin1Text();
    f.fax = field(kFax)->latin1Text();
    f.cardNumber = field(kCardNumber)->latin1Text();
    f.cardExpiry = field(kCardExpiry)->latin1Text();
    f.email = field(kEmail)->latin1Text();
    f.agentNo = m_agentNo->latin1Text();
    f.regularRate = m_regularRate->latin1Text();
    f.insuranceRate = m_insuranceRate->latin1Text();
    f.clientType = m_type->currentIndex();
    f.purge = purge()->isChecked();
    return f;
}

void ClientRecordScreen::showForm(const ClientForm& f) {
    field(kName)->setLatin1Text(f.name);
    field(kStreet)->setLatin1Text(f.street);
    field(kStreet2)->setLatin1Text(f.street2);
    field(kCity)->setLatin1Text(f.city);
    field(kZipCode)->setLatin1Text(f.zipCode);
    field(kPhone)->setLatin1Text(f.phone);
    field(kFax)->setLatin1Text(f.fax);
    field(kCardNumber)->setLatin1Text(f.cardNumber);
    field(kCardExpiry)->setLatin1Text(f.cardExpiry);
    field(kEmail)->setLatin1Text(f.email);
    m_agentNo->setLatin1Text(f.agentNo);
    m_regularRate->setLatin1Text(f.regularRate);
    m_insuranceRate->setLatin1Text(f.insuranceRate);
    m_type->setCurrentIndex(f.clientType);
    purge()->setChecked(f.purge);
    showAgentPanel();
}

std::vector<std::string> ClientRecordScreen::totalsLines() const {
    return ClientTotalsLines(m_record);
}

void ClientRecordScreen::showAgentPanel() {
    m_agentPanel->setVisible(m_type->currentIndex() == kSalesAgentType);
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
        const ClientSaveResult r = AddClient(store(), form());
        if (r.refused != ClientField::None) return refuse(r.refused);
        if (r.saved) savedNew(r.clientNo);
        return;
    }
    const ClientSaveResult r = SaveClient(store(), shownRecordNo(), m_record, form());
    if (r.refused != ClientField::None) return refuse(r.refused);
    purge()->setChecked(r.purgeTicked);
    if (r.saved) showTotals();
}

bool ClientRecordScreen::overrideTotals(TotalsOverride which, const std::string& amount) {
    return OverrideClientTotals(store(), shownRecordNo(), m_record, which, amount).changed;
}

void ClientRecordScreen::profile() {
    if (m_record.clientNo == 0) {
        store::Tell(store().messages(), "Select a Client", "Attention", store::Icon::Warning);
    }
}

void OpenClientRecords(store::DataStore& store, QWidget* parent, ClientScreenMode mode,
                       std::int16_t currentClientNo) {
    if (!ui::MayOpenMasterRecords(store, store::FileId::Clients, mode == ClientScreenMode::Edit)) {
        return;
    }
    ClientRecordScreen screen(store, mode, currentClientNo, parent);
    screen.exec();
}

}  // namespace receivables::screens
