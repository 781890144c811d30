#include "payables/screens/supplierrecordscreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "receivables/screens/totalspanel.h"
#include "store/datastore.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "ui/entrybox.h"
#include "ui/screen.h"
#include "ui/fixedfont.h"
#include "ui/lookupbox.h"

namespace payables::screens {

using receivables::screens::MakeTotalsPanel;
using receivables::screens::TotalsPanel;

SupplierRecordScreen::SupplierRecordScreen(store::DataStore& store, SupplierScreenMode mode,
                                           std::int16_t currentSupplierNo, QWidget* parent)
    : ui::Screen(store, parent), m_store(store), m_mode(mode) {
    setWindowTitle(QStringLiteral("Supplier Records"));
    setObjectName(QStringLiteral("Supplier Records"));
    setHelpTopic(kSupplierHelpTopic);
    build();
    setTips();
    if (m_mode == SupplierScreenMode::Add) {
        startAdding();
        return;
    }
    store::SupplierRecord r;
    int recordNo = 0;
    if (currentSupplierNo > 0 && store::FindSupplier(m_store, currentSupplierNo, &r, &recordNo)) {
        showSupplier(r, recordNo);
        m_lookup->entry()->setText(QString::number(currentSupplierNo));
    } else {
        showForm(SupplierForm{});
    }
}

void SupplierRecordScreen::build() {
    QWidget* b = body();
    m_lookup = new ui::LookupBox(5, 4, b);
    // The list shows the number, the currency and 25 characters of the name.
    m_lookup->setFixedWidth(
        m_lookup->pickList()->fontMetrics().horizontalAdvance(QString(36, QLatin1Char('N'))));
    m_number = new QLabel(QStringLiteral("No."), b);
    ui::SetAccessibleName(m_number, QStringLiteral("Number"));
    m_number->setFont(ui::FixedFont(10));

    auto* top = new QHBoxLayout;
    top->addWidget(ui::MakeLabel(QStringLiteral("Supplier"), m_lookup), 0, Qt::AlignTop);
    top->addWidget(m_lookup, 0, Qt::AlignTop);
    top->addStretch(1);
    top->addWidget(m_number, 0, Qt::AlignTop);

    m_name = new ui::EntryBox(0, 32, b);
    m_street = new ui::EntryBox(0, 25, b);
    m_street2 = new ui::EntryBox(0, 25, b);
    m_city = new ui::EntryBox(0, 25, b);
    m_zipCode = new ui::EntryBox(0, 11, b);
    m_phone = new ui::EntryBox(0, 12, b);
    m_phone2 = new ui::EntryBox(0, 12, b);
    m_taxNumber = new ui::EntryBox(0, 10, b);
    m_email = new ui::EntryBox(4, 40, b);
    ui::SetAccessibleName(m_street2, QStringLiteral("Street 2"));
    ui::SetAccessibleName(m_phone2, QStringLiteral("Phone 2"));

    m_copy = ui::MakeCommandButton(QStringLiteral("Copy"), b);
    m_paste = ui::MakeCommandButton(QStringLiteral("Paste"), b);
    auto* address = new QGroupBox(QStringLiteral("Address"), b);
    auto* grid = new QGridLayout(address);
    ui::AddLabelled(grid, 0, 0, QStringLiteral("Name"), m_name, 2);
    ui::AddLabelled(grid, 1, 0, QStringLiteral("Street"), m_street, 2);
    grid->addWidget(m_street2, 2, 1, 1, 2);
    ui::AddLabelled(grid, 3, 0, QStringLiteral("City"), m_city, 2);
    ui::AddLabelled(grid, 4, 0, QStringLiteral("Zip Code"), m_zipCode);
    ui::AddLabelled(grid, 5, 0, QStringLiteral("P&hones"), m_phone);
    grid->addWidget(m_phone2, 5, 2, Qt::AlignLeft);
    ui::AddLabelled(grid, 6, 0, QStringLiteral("Bus#:"), m_taxNumber);
    ui::AddLabelled(grid, 7, 0, QStringLiteral("Email"), m_email, 2);
    auto* clip = new QHBoxLayout;
    clip->addStretch(1);
    clip->addWidget(m_copy);
    clip->addWidget(m_paste);
    grid->addLayout(clip, 8, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    m_type = new QComboBox(b);
    for (const char* t : kSupplierTypes) m_type->addItem(QString::fromLatin1(t));
    m_currency = new QComboBox(b);
    for (const char* c : kCurrencies) m_currency->addItem(QString::fromLatin1(c));
    m_commissionTax = new QComboBox(b);
    for (const char* c : kCommissionTaxChoices) m_commissionTax->addItem(QString::fromLatin1(c));
    m_commissionRate = new ui::EntryBox(2, 6, b);
    m_purge = new QCheckBox(QStringLiteral("Pur&ge"), b);
    ui::SetAccessibleName(m_purge, m_purge->text());
    for (QComboBox* c : {m_type, m_currency, m_commissionTax}) c->setFont(ui::FixedFont(10));

    auto* terms = new QGroupBox(QStringLiteral("Terms"), b);
    auto* termsGrid = new QGridLayout(terms);
    ui::AddLabelled(termsGrid, 0, 0, QStringLiteral("Type"), m_type);
    ui::AddLabelled(termsGrid, 1, 0, QStringLiteral("Currency"), m_currency);
    ui::AddLabelled(termsGrid, 2, 0, QStringLiteral("Comm .##"), m_commissionRate);
    ui::AddLabelled(termsGrid, 3, 0, QStringLiteral("Comm Tax"), m_commissionTax);
    termsGrid->addWidget(m_purge, 4, 0, 1, 2);

    const TotalsPanel panel = MakeTotalsPanel(b);
    QGroupBox* totalsBox = panel.box;
    m_totals = panel.totals;
    m_overridePanel = panel.overridePanel;
    m_amount = panel.amount;
    m_totalButton = panel.totalButton;
    m_balanceButton = panel.balanceButton;

    auto* side = new QVBoxLayout;
    side->addWidget(terms);
    side->addWidget(totalsBox);
    side->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(address, 3);
    middle->addLayout(side, 2);

    m_save = ui::MakeCommandButton(QStringLiteral("&Save"), b);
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

    const bool editing = m_mode == SupplierScreenMode::Edit;
    m_lookup->setEnabled(editing);
    m_overridePanel->setVisible(editing && m_store.settings.stationNumber == 0);

    connect(m_lookup, &ui::LookupBox::left, this, &SupplierRecordScreen::lookUp);
    connect(m_lookup, &ui::LookupBox::picked, this,
            [this](int, const QString& line) { picked(line); });
    connect(m_commissionRate, &ui::EntryBox::left, this, &SupplierRecordScreen::checkRate);
    connect(m_save, &QPushButton::clicked, this, &SupplierRecordScreen::save);
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_copy, &QPushButton::clicked, this, &SupplierRecordScreen::copyAddress);
    connect(m_paste, &QPushButton::clicked, this, &SupplierRecordScreen::pasteAddress);
    connect(m_totalButton, &QPushButton::clicked, this,
            [this] { overrideTotals(TotalsOverride::Purchases); });
    connect(m_balanceButton, &QPushButton::clicked, this,
            [this] { overrideTotals(TotalsOverride::Balance); });

    setTabOrder(m_lookup->entry(), m_lookup->pickList());
    QWidget* order[] = {m_lookup->pickList(),
                        m_name,
                        m_street,
                        m_street2,
                        m_city,
                        m_zipCode,
                        m_phone,
                        m_phone2,
                        m_taxNumber,
                        m_email,
                        m_copy,
                        m_paste,
                        m_type,
                        m_currency,
                        m_commissionRate,
                        m_commissionTax,
                        m_purge,
                        m_amount,
                        m_totalButton,
                        m_balanceButton,
                        m_save,
                        m_exit};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void SupplierRecordScreen::setTips() {
    setTip(m_lookup->entry(), QStringLiteral(" Enter supplier code or up to five letters of name"));
    setTip(m_lookup->pickList(), QStringLiteral(" Click to select supplier"));
    for (QWidget* w : {static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_street),
                       static_cast<QWidget*>(m_street2), static_cast<QWidget*>(m_city),
                       static_cast<QWidget*>(m_zipCode), static_cast<QWidget*>(m_phone),
                       static_cast<QWidget*>(m_phone2)}) {
        setTip(w, QStringLiteral(" Enter supplier address"));
    }
    setTip(m_purge,
           QStringLiteral(" Identify supplier for future purging assuming balance owing is zero"));
    setTip(m_type, QStringLiteral(" Select supplier type"));
    setTip(m_currency, QStringLiteral(" Currency for supplier payment. Enter supplier twice if "
                                      "paid in 2 currencies"));
    setTip(m_commissionTax, QStringLiteral(" Set for tax on commission if applicable"));
    setTip(m_commissionRate, QStringLiteral(" Enter commission as a decimal percentage"));
    setTip(m_taxNumber, QStringLiteral(" General Sales Tax number (Reference only)"));
    setTip(m_totals, QStringLiteral(" Displays total purchases, payments, balance owing"));
    setTip(m_amount,
           QStringLiteral(" New total of supplier purchases or outstanding balance for payment"));
    setTip(m_totalButton, QStringLiteral(" Edits [T]otal supplier purchases. Enter first!"));
    setTip(m_balanceButton,
           QStringLiteral(" Edits [B]alance owing to supplier and adjusts total payments made"));
}

void SupplierRecordScreen::startAdding() {
    m_record = store::SupplierRecord{};
    m_recordNo = 0;
    const int next = NextSupplierNumber(m_store);
    m_number->setText(next > 0 ? ui::Latin1(store::NumberCaption(next)) : QStringLiteral("No."));
    showForm(SupplierForm{});
    showTotals();
    m_name->setFocus();
}

void SupplierRecordScreen::showSupplier(const store::SupplierRecord& record, int recordNo) {
    m_record = record;
    m_recordNo = recordNo;
    m_number->setText(ui::Latin1(store::NumberCaption(record.supplierNo)));
    showForm(FormFromSupplier(record));
    showTotals();
}

SupplierAddress SupplierRecordScreen::address() const {
    return {m_name->latin1Text(),   m_street->latin1Text(),    m_street2->latin1Text(),
            m_city->latin1Text(),   m_zipCode->latin1Text(),   m_phone->latin1Text(),
            m_phone2->latin1Text(), m_taxNumber->latin1Text(), m_email->latin1Text()};
}

SupplierForm SupplierRecordScreen::form() const {
    SupplierForm f;
    f.address = address();
    f.commissionRate = m_commissionRate->latin1Text();
    f.supplierType = m_type->currentIndex();
    f.currency = m_currency->currentIndex();
    f.commissionTax = m_commissionTax->currentIndex();
    f.purge = m_purge->isChecked();
    return f;
}

void SupplierRecordScreen::showAddress(const SupplierAddress& a) {
    m_name->setLatin1Text(a.name);
    m_street->setLatin1Text(a.street);
    m_street2->setLatin1Text(a.street2);
    m_city->setLatin1Text(a.city);
    m_zipCode->setLatin1Text(a.zipCode);
    m_phone->setLatin1Text(a.phone);
    m_phone2->setLatin1Text(a.phone2);
    m_taxNumber->setLatin1Text(a.taxNumber);
    m_email->setLatin1Text(a.email);
}

void SupplierRecordScreen::showForm(const SupplierForm& f) {
    showAddress(f.address);
    m_commissionRate->setLatin1Text(f.commissionRate);
    m_type->setCurrentIndex(f.supplierType);
    m_currency->setCurrentIndex(f.currency);
    m_commissionTax->setCurrentIndex(f.commissionTax);
    m_purge->setChecked(f.purge);
}

void SupplierRecordScreen::showTotals() {
    QStringList lines;
    for (const std::string& line : SupplierTotalsLines(m_record)) lines << ui::Latin1(line);
    m_totals->setText(lines.join(QLatin1Char('\n')));
}

void SupplierRecordScreen::lookUp() {
    const SupplierLookup found = LookUpSupplier(m_store, m_lookup->entry()->latin1Text());
    switch (found.kind) {
        case SupplierLookup::Kind::Found:
            m_lookup->clearPickList();
            showSupplier(found.record, found.recordNo);
            break;
        case SupplierLookup::Kind::List:
            m_lookup->setPickLines(found.lines);
            m_lookup->focusPickList();
            break;
        case SupplierLookup::Kind::NotFound:
            m_lookup->entry()->clear();
            m_lookup->entry()->setFocus();
            break;
        case SupplierLookup::Kind::Nothing:
            break;
    }
}

void SupplierRecordScreen::picked(const QString& line) {
    const SupplierLookup found = PickSupplier(m_store, line.toLatin1().toStdString());
    if (found.kind != SupplierLookup::Kind::Found) return;
    showSupplier(found.record, found.recordNo);
    m_lookup->entry()->setText(QString::number(found.record.supplierNo));
}

void SupplierRecordScreen::checkRate() {
    if (CommissionRateAllowed(m_commissionRate->latin1Text())) return;
    m_commissionRate->beep();
    m_commissionRate->clear();
    m_commissionRate->setFocus();
}

void SupplierRecordScreen::save() {
    const SupplierSaveResult r = m_mode == SupplierScreenMode::Add
                                     ? AddSupplier(m_store, form())
                                     : SaveSupplier(m_store, m_recordNo, m_record, form());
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
    m_record = store::SupplierRecord{};
    showForm(SupplierForm{});
    showTotals();
    m_number->setText(ui::Latin1(store::NumberCaption(r.supplierNo)));
    m_name->setFocus();
}

void SupplierRecordScreen::overrideTotals(TotalsOverride which) {
    const OverrideOutcome out =
        OverrideSupplierTotals(m_store, m_recordNo, m_record, which, m_amount->latin1Text());
    if (!out.changed) return;
    m_amount->clear();
    showTotals();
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
    if (!store.filesOpen()) {
        store::Tell(store.messages(), store::kWrongPathMessage, "Attention", store::Icon::Warning);
        return;
    }
    if (mode == SupplierScreenMode::Edit && store.recount(store::FileId::Suppliers) == 0) {
        store::Tell(store.messages(), store::kNoRecordsMessage, "Attention",
                    store::Icon::Warning);
        return;
    }
    SupplierRecordScreen screen(store, mode, currentSupplierNo, parent);
    screen.exec();
}

}  // namespace payables::screens
