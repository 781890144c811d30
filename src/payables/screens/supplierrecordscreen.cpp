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

// The address boxes in tab order; kName... are their places in the list.
enum Field : std::size_t {
    kName,
    kStreet,
    kStreet2,
    kCity,
    kZipCode,
    kPhone,
    kPhone2,
    kTaxNumber,
    kEmail
};

ui::MasterScreenSpec SupplierSpec() {
    using Place = ui::MasterField::Place;
    const QString address = QStringLiteral(" Enter supplier address");
    ui::MasterScreenSpec s;
    s.title = QStringLiteral("Supplier Records");
    s.helpTopic = kSupplierHelpTopic;
    s.lookupCaption = QStringLiteral("Supplier");
    s.lookupWidth = 36;  // the number, the currency and 25 characters of the name
    s.lookupTip = QStringLiteral(" Enter supplier code or up to five letters of name");
    s.pickTip = QStringLiteral(" Click to select supplier");
    s.address = {
        {QStringLiteral("Name"), 0, 32, Place::Wide, address},
        {QStringLiteral("Street"), 0, 25, Place::Wide, address},
        {QStringLiteral("Street 2"), 0, 25, Place::Below, address},
        {QStringLiteral("City"), 0, 25, Place::Wide, address},
        {QStringLiteral("Zip Code"), 0, 11, Place::Narrow, address},
        {QStringLiteral("P&hones"), 0, 12, Place::Narrow, address},
        {QStringLiteral("Phone 2"), 0, 12, Place::Beside, address},
        {QStringLiteral("Bus#:"), 0, 10, Place::Narrow,
         QStringLiteral(" General Sales Tax number (Reference only)")},
        {QStringLiteral("Email"), 4, 40, Place::Wide, QString()},
    };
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
    : ui::MasterRecordScreen(store, SupplierSpec(), mode == SupplierScreenMode::Edit, parent),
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
    auto* termsGrid = new QGridLayout(terms);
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

int SupplierRecordScreen::nextNumber() const { return NextSupplierNumber(store()); }

bool SupplierRecordScreen::findNumber(std::int16_t number, int* recordNo) {
    store::SupplierRecord r;
    if (!store::FindSupplier(store(), number, &r, recordNo)) return false;
    m_record = r;
    return true;
}

ui::MasterLookup SupplierRecordScreen::taken(const SupplierLookup& found) {
    ui::MasterLookup out;
    switch (found.kind) {
        case SupplierLookup::Kind::Found:
            out.kind = ui::MasterLookup::Kind::Found;
            m_record = found.record;
            out.recordNo = found.recordNo;
            break;
        case SupplierLookup::Kind::List:
            out.kind = ui::MasterLookup::Kind::List;
            out.lines = found.lines;
            break;
        case SupplierLookup::Kind::NotFound:
            out.kind = ui::MasterLookup::Kind::NotFound;
            break;
        case SupplierLookup::Kind::Nothing:
            break;
    }
    return out;
}

ui::MasterLookup SupplierRecordScreen::lookUp(const std::string& typed) {
    return taken(LookUpSupplier(store(), typed));
}

ui::MasterLookup SupplierRecordScreen::pick(const std::string& line) {
    return taken(PickSupplier(store(), line));
}

SupplierAddress SupplierRecordScreen::address() const {
    return {field(kName)->latin1Text(),    field(kStreet)->latin1Text(),
            field(kStreet2)->latin1Text(), field(kCity)->latin1Text(),
            field(kZipCode)->latin1Text(), field(kPhone)->latin1Text(),
            field(kPhone2)->latin1Text(),  field(kTaxNumber)->latin1Text(),
            field(kEmail)->latin1Text()};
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
    field(kName)->setLatin1Text(a.name);
    field(kStreet)->setLatin1Text(a.street);
    field(kStreet2)->setLatin1Text(a.street2);
    field(kCity)->setLatin1Text(a.city);
    field(kZipCode)->setLatin1Text(a.zipCode);
    field(kPhone)->setLatin1Text(a.phone);
    field(kPhone2)->setLatin1Text(a.phone2);
    field(kTaxNumber)->setLatin1Text(a.taxNumber);
    field(kEmail)->setLatin1Text(a.email);
}

void SupplierRecordScreen::showForm(const SupplierForm& f) {
    showAddress(f.address);
    m_commissionRate->setLatin1Text(f.commissionRate);
    m_type->setCurrentIndex(f.supplierType);
    m_currency->setCurrentIndex(f.currency);
    m_commissionTax->setCurrentIndex(f.commissionTax);
    purge()->setChecked(f.purge);
}

std::vector<std::string> SupplierRecordScreen::totalsLines() const {
    return SupplierTotalsLines(m_record);
}

void SupplierRecordScreen::checkRate() {
    if (CommissionRateAllowed(m_commissionRate->latin1Text())) return;
    m_commissionRate->beep();
    m_commissionRate->clear();
    m_commissionRate->setFocus();
}

void SupplierRecordScreen::save() {
    const SupplierSaveResult r = m_mode == SupplierScreenMode::Add
                                     ? AddSupplier(store(), form())
                                     : SaveSupplier(store(), shownRecordNo(), m_record, form());
    if (r.rateRefused) {
        m_commissionRate->clear();
        m_commissionRate->setFocus();
        return;
    }
    if (!r.saved) return;
    if (m_mode == SupplierScreenMode::Edit) {
        showTotals();
        return;
    }
    savedNew(r.supplierNo);
}

bool SupplierRecordScreen::overrideTotals(TotalsOverride which, const std::string& amount) {
    return OverrideSupplierTotals(store(), shownRecordNo(), m_record, which, amount).changed;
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
