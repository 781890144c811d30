#include "payables/screens/supplierrecordscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/datastore.h"
#include "store/lookup.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"

namespace payables::screens {

namespace {

// The address members of the address boxes, in the order of the address list.
constexpr std::string SupplierAddress::*const kAddress[] = {
    &SupplierAddress::name,   &SupplierAddress::street,    &SupplierAddress::street2,
    &SupplierAddress::city,   &SupplierAddress::zipCode,   &SupplierAddress::phone,
    &SupplierAddress::phone2, &SupplierAddress::taxNumber, &SupplierAddress::email};

ui::MasterScreenLayout SupplierLayout() {
    using Place = ui::MasterField::Place;
    const QString address = QStringLiteral(" Enter supplier address");
    ui::MasterScreenLayout s;
    s.title = QStringLiteral("Supplier Records");
    s.helpTopic = kSupplierHelpTopic;
    s.lookupCaption = QStringLiteral("Supplier");
    s.lookupWidth = 36;  // the number, the currency and 25 characters of the name
    s.lookupTip = QStringLiteral(" Enter supplier code or up to five letters of name");
    s.pickTip = QStringLiteral(" Click to select supplier");
    s.address =
        ui::MasterAddress(address, {{QStringLiteral("P&hones"), 0, 12, Place::Narrow, address},
                                    {QStringLiteral("Phone 2"), 0, 12, Place::Beside, address},
                                    {QStringLiteral("Bus#:"), 0, 10, Place::Narrow,
                                     QStringLiteral(" General Sales Tax number (Reference only)")},
                                    {QStringLiteral("Email"), 4, 40, Place::Wide, QString()}});
    s.addressButtons = {QStringLiteral("Copy"), QStringLiteral("Paste")};
    s.purgeCaption = QStringLiteral("Pur&ge");
    s.purgeTip =
        QStringLiteral(" Identify supplier for future purging assuming balance owing is zero");
    s.totalsTip = QStringLiteral(" Displays total purchases, payments, balance owing");
    s.amountTip =
        QStringLiteral(" New total of supplier purchases or outstanding balance for payment");
    s.totalButtonTip = QStringLiteral(" Edits [T]otal supplier purchases. Enter first!");
    s.balanceButtonTip =
        QStringLiteral(" Edits [B]alance owing to supplier and adjusts total payments made");
    s.saveCaption = QStringLiteral("&Save");
    s.clearLookupWhenNotFound = true;
    return s;
}

}  // namespace

SupplierRecordScreen::SupplierRecordScreen(store::DataStore& store, SupplierScreenMode mode,
                                           std::int16_t currentSupplierNo, QWidget* parent)
    : MasterRecordScreenOf(
          store, SupplierLayout(),
          {&store::SupplierRecord::supplierNo, &NextSupplierNumber, &store::FindSupplier,
           &LookUpSupplier, &PickSupplier, &SupplierTotalsLines, &OverrideSupplierTotals},
          mode == SupplierScreenMode::Edit, parent),
      m_mode(mode) {
    build();
    connect(button(QStringLiteral("Copy")), &QPushButton::clicked, this,
            &SupplierRecordScreen::copyAddress);
    connect(button(QStringLiteral("Paste")), &QPushButton::clicked, this,
            &SupplierRecordScreen::pasteAddress);
    open(currentSupplierNo);
}

void SupplierRecordScreen::buildSide(QVBoxLayout* side, QCheckBox* purge) {
    QWidget* b = body();
    m_type = new QComboBox(b);
    for (const char* t : kSupplierTypes) m_type->addItem(QString::fromLatin1(t));
    m_currency = new QComboBox(b);
    for (const char* c : kCurrencies) m_currency->addItem(QString::fromLatin1(c));
    m_commissionTax = new QComboBox(b);
    for (const char* c : kCommissionTaxChoices) m_commissionTax->addItem(QString::fromLatin1(c));
    m_commissionRate = new ui::EntryBox(2, 6, b);
    for (QComboBox* c : {m_type, m_currency, m_commissionTax}) c->setFont(ui::FixedFont(10));

    auto* terms = new QGroupBox(QStringLiteral("Terms"), b);
    auto* termsGrid = new QGridLayout;
    ui::SetGroupLayout(terms, termsGrid);
    ui::AddLabelled(termsGrid, 0, 0, QStringLiteral("Type"), m_type);
    ui::AddLabelled(termsGrid, 1, 0, QStringLiteral("Currency"), m_currency);
    ui::AddLabelled(termsGrid, 2, 0, QStringLiteral("Comm .##"), m_commissionRate);
    ui::AddLabelled(termsGrid, 3, 0, QStringLiteral("Comm Tax"), m_commissionTax);
    termsGrid->addWidget(purge, 4, 0, 1, 2);
    side->addWidget(terms);

    setTip(m_type, QStringLiteral(" Select supplier type"));
    setTip(m_currency, QStringLiteral(" Currency for supplier payment. Enter supplier twice if "
                                      "paid in 2 currencies"));
    setTip(m_commissionTax, QStringLiteral(" Set for tax on commission if applicable"));
    setTip(m_commissionRate, QStringLiteral(" Enter commission as a decimal percentage"));

    connect(m_commissionRate, &ui::EntryBox::left, this, &SupplierRecordScreen::checkRate);
}

QList<QWidget*> SupplierRecordScreen::sideTabOrder() const {
    return {m_type, m_currency, m_commissionRate, m_commissionTax};
}

SupplierAddress SupplierRecordScreen::address() const {
    SupplierAddress a;
    readAddress(a, kAddress);
    return a;
}

SupplierForm SupplierRecordScreen::form() const {
    SupplierForm f;
    f.address = address();
    f.commissionRate = m_commissionRate->latin1Text();
    f.supplierType = m_type->currentIndex();
    f.currency = m_currency->currentIndex();
    f.commissionTax = m_commissionTax->currentIndex();
    f.purge = purge()->isChecked();
    return f;
}

void SupplierRecordScreen::showAddress(const SupplierAddress& a) {
    ui::MasterRecordScreen::showAddress(a, kAddress);
}

void SupplierRecordScreen::showForm(const SupplierForm& f) {
    showAddress(f.address);
    m_commissionRate->setLatin1Text(f.commissionRate);
    m_type->setCurrentIndex(f.supplierType);
    m_currency->setCurrentIndex(f.currency);
    m_commissionTax->setCurrentIndex(f.commissionTax);
    purge()->setChecked(f.purge);
}

void SupplierRecordScreen::checkRate() {
    if (CommissionRateAllowed(m_commissionRate->latin1Text()) || focusGoingToSave()) return;
    m_commissionRate->beep();
    m_commissionRate->clear();
    m_commissionRate->setFocus();
}

void SupplierRecordScreen::save() {
    const SupplierSaveResult r = m_mode == SupplierScreenMode::Add
                                     ? AddSupplier(store(), form())
                                     : SaveSupplier(store(), shownRecordNo(), m_record, form());
    if (r.rateRefused) {
        focusRefused(m_commissionRate);
        return;
    }
    if (!r.saved) return;
    if (m_mode == SupplierScreenMode::Edit) {
        showTotals();
        reportDone(QStringLiteral("Supplier %1 saved").arg(shownNumber()));
        return;
    }
    savedNew(r.supplierNo);
    reportDone(QStringLiteral("Supplier %1 added").arg(r.supplierNo));
}

void SupplierRecordScreen::copyAddress() {
    QClipboard* clipboard = QApplication::clipboard();
    clipboard->clear();
    clipboard->setText(ui::Latin1(CopyAddressText(address())));
}

void SupplierRecordScreen::pasteAddress() {
    const QByteArray text = QApplication::clipboard()->text().toLatin1();
    SupplierAddress a = address();
    ApplyPastedFields(PasteAddressFields(std::string_view(text.constData(), text.size())), a);
    showAddress(a);
}

void OpenSupplierRecords(store::DataStore& store, QWidget* parent, SupplierScreenMode mode,
                         std::int16_t currentSupplierNo) {
    if (!ui::MayOpenMasterRecords(store, store::FileId::Suppliers,
                                  mode == SupplierScreenMode::Edit)) {
        return;
    }
    SupplierRecordScreen screen(store, mode, currentSupplierNo, parent);
    screen.exec();
}

}  // namespace payables::screens
