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

// The form members of the address boxes, in the order of the address list.
constexpr std::string ClientForm::*const kAddress[] = {
    &ClientForm::name,       &ClientForm::street, &ClientForm::street2, &ClientForm::city,
    &ClientForm::zipCode,    &ClientForm::phone,  &ClientForm::fax,     &ClientForm::cardNumber,
    &ClientForm::cardExpiry, &ClientForm::email};

ui::MasterScreenLayout ClientLayout() {
    using Place = ui::MasterField::Place;
    const QString data = QStringLiteral(" Enter/edit client data");
    ui::MasterScreenLayout s;
    s.title = QStringLiteral("Client Record");
    s.helpTopic = kClientHelpTopic;
    s.lookupCaption = QStringLiteral("Client /Agent");
    s.lookupWidth = 40;  // a number, a space and the 32-character name
    s.lookupTip = QStringLiteral(" Enter client code or up to five letters of client name");
    s.pickTip = QStringLiteral(" Click to select client");
    s.numberTip = QStringLiteral(" Client code");
    s.address = ui::MasterAddress(
        data, {{QStringLiteral("Phone/Fax"), 0, 12, Place::Narrow, data},
               {QStringLiteral("Fax"), 0, 12, Place::Beside, data},
               {QStringLiteral("CreditCard /Exp Date"), 0, 20, Place::Narrow, data},
               {QStringLiteral("Exp Date"), -1, 5, Place::Beside, data},
               {QStringLiteral("Email"), 4, 40, Place::Wide,
                QStringLiteral(" Enter client email address")}});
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
    : MasterRecordScreenOf(store, ClientLayout(),
                           {&store::ClientRecord::clientNo, &NextClientNumber, &store::FindClient,
                            &LookUpClient, &PickClient, &ClientTotalsLines, &OverrideClientTotals},
                           mode == ClientScreenMode::Edit, parent),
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
    auto* agent = new QGridLayout;
    ui::SetGroupLayout(m_agentPanel, agent);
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

void ClientRecordScreen::recordShown() {
    // Without a profile screen to open, a client shown leaves the button nothing to do.
    m_profile->setEnabled(static_cast<bool>(m_openProfile));
}

void ClientRecordScreen::setProfileOpener(ProfileOpener open) {
    m_openProfile = std::move(open);
    if (m_record.clientNo != 0) m_profile->setEnabled(static_cast<bool>(m_openProfile));
}

ClientForm ClientRecordScreen::form() const {
    ClientForm f;
    readAddress(f, kAddress);
    f.agentNo = m_agentNo->latin1Text();
    f.regularRate = m_regularRate->latin1Text();
    f.insuranceRate = m_insuranceRate->latin1Text();
    f.clientType = m_type->currentIndex();
    f.purge = purge()->isChecked();
    return f;
}

void ClientRecordScreen::showForm(const ClientForm& f) {
    showAddress(f, kAddress);
    m_agentNo->setLatin1Text(f.agentNo);
    m_regularRate->setLatin1Text(f.regularRate);
    m_insuranceRate->setLatin1Text(f.insuranceRate);
    m_type->setCurrentIndex(f.clientType);
    purge()->setChecked(f.purge);
    showAgentPanel();
}

void ClientRecordScreen::showAgentPanel() {
    m_agentPanel->setVisible(m_type->currentIndex() == kSalesAgentType);
}

void ClientRecordScreen::checkRate(ui::EntryBox* box) {
    if (AgentRateAllowed(box->latin1Text()) || focusGoingToSave()) return;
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
    focusRefused(box);
}

void ClientRecordScreen::save() {
    if (m_mode == ClientScreenMode::Add) {
        const ClientSaveResult r = AddClient(store(), form());
        if (r.refused != ClientField::None) return refuse(r.refused);
        if (r.saved) {
            savedNew(r.clientNo);
            reportDone(QStringLiteral("Client %1 added").arg(r.clientNo));
        }
        return;
    }
    const ClientSaveResult r = SaveClient(store(), shownRecordNo(), m_record, form());
    if (r.refused != ClientField::None) return refuse(r.refused);
    purge()->setChecked(r.purgeTicked);
    if (!r.saved) return;
    showTotals();
    reportDone(QStringLiteral("Client %1 saved").arg(shownNumber()));
}

void ClientRecordScreen::profile() {
    if (m_record.clientNo == 0) {
        store::Tell(store().messages(), "Select a Client", "Attention", store::Icon::Warning);
        return;
    }
    if (m_openProfile) m_openProfile(m_record.clientNo, this);
}

void OpenClientRecords(store::DataStore& store, QWidget* parent, ClientScreenMode mode,
                       std::int16_t currentClientNo, ProfileOpener openProfile) {
    if (!ui::MayOpenMasterRecords(store, store::FileId::Clients, mode == ClientScreenMode::Edit)) {
        return;
    }
    ClientRecordScreen screen(store, mode, currentClientNo, parent);
    screen.setProfileOpener(std::move(openProfile));
    screen.exec();
}

}  // namespace receivables::screens
