#include "store/screens/settingsscreen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "store/backupplaces.h"
#include "store/dates.h"
#include "store/messages.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/help.h"

namespace store::screens {
namespace {

namespace w = settings_widths;

constexpr const char* kCompanyTip = " Enter company data";

QFormLayout* MakeForm() {
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    return form;
}

// A row of two boxes behind one label; the label is the first box's buddy and names it, the
// second box gets a name of its own.
void AddPair(QFormLayout* form, const QString& caption, QWidget* first, QWidget* second,
             const QString& secondName) {
    QLabel* label = ui::MakeLabel(caption, first);
    ui::SetAccessibleName(second, secondName);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(first);
    row->addWidget(second);
    row->addStretch();
    form->addRow(label, row);
}

QCheckBox* MakeCheck(const QString& caption) {
    auto* box = new QCheckBox(caption);
    ui::SetAccessibleName(box, caption);
    return box;
}

QRadioButton* MakeOption(const QString& caption) {
    auto* option = new QRadioButton(caption);
    ui::SetAccessibleName(option, caption);
    return option;
}

}  // namespace

SettingsScreen::SettingsScreen(DataStore& store, std::function<void()> clearInvoiceScreen,
                               QWidget* parent)
    : ui::Screen(store, parent),
      m_store(store),
      m_clearInvoiceScreen(std::move(clearInvoiceScreen)) {
    setWindowTitle(QString::fromLatin1(kSettingsCaption));
    setObjectName(QStringLiteral("stp"));
    setHelpTopic(ui::kHelpDefaultSettings);

    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("Settings Tabs"));
    m_tabs->setAccessibleName(QStringLiteral("Settings Tabs"));
    auto* agency = new QWidget;
    auto* program = new QWidget;
    auto* printer = new QWidget;
    buildAgencyTab(agency);
    buildProgramTab(program);
    buildPrinterTab(printer);
    m_tabs->addTab(agency, QStringLiteral("Agency Data"));
    m_tabs->addTab(program, QStringLiteral(" Program Settings"));
    m_tabs->addTab(printer, QStringLiteral(" Printer Settings"));

    m_dataPath = new ui::EntryBox(4, w::kDataPath);  // paths are case-sensitive: kept as typed
    setTip(m_dataPath,
           QStringLiteral(
               " Accesses data files(if saved)in another directory. Use for viewing only!"));
    auto* pathForm = MakeForm();
    pathForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    ui::AddLabelled(pathForm, QStringLiteral("Change File Path"), m_dataPath);
    // The two backup places of the Save menu: folders, each typed or chosen.
    const BackupPlaces places = ReadBackupPlaces(m_store);
    const auto backupRow = [this, pathForm](const QString& caption, const std::string& folder,
                                            ui::EntryBox** box) {
        *box = new ui::EntryBox(4, 200);
        (*box)->setText(QString::fromLocal8Bit(folder.c_str()));
        auto* choose = ui::MakeCommandButton(QStringLiteral("Choose..."));
        ui::SetAccessibleName(choose, QStringLiteral("Choose ") + ui::CleanCaption(caption));
        connect(choose, &QPushButton::clicked, this, [this, box = *box] {
            const QString chosen = QFileDialog::getExistingDirectory(
                this, QStringLiteral("Backup Folder"), box->text());
            if (!chosen.isEmpty()) box->setText(chosen);
        });
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(*box, 1);
        rowLayout->addWidget(choose);
        QLabel* label = ui::AddLabelled(pathForm, caption, row);
        label->setBuddy(*box);
        row->setObjectName(QString());
        row->setAccessibleName(QString());
        ui::SetAccessibleName(*box, caption);
        setTip(*box, QStringLiteral(" Folder the Save menu saves backups to and restores from"));
    };
    backupRow(QStringLiteral("Backup Folder [A]"), places.first, &m_backupA);
    backupRow(QStringLiteral("Backup Folder [D]"), places.second, &m_backupD);

    m_save = ui::MakeButton(QStringLiteral("Sa&ve"));
    m_save->setAutoDefault(false);
    connect(m_save, &QPushButton::clicked, this, &SettingsScreen::save);
    auto* buttons = ui::RightButtonRow({m_save});

    // Neither list is shown: the station is always the server, and the printer font is always
    // Courier New; their positions are what the record keeps.
    m_station = new QComboBox(body());
    m_station->addItem(QStringLiteral("Server"));
    ui::SetAccessibleName(m_station, QStringLiteral("Station"));
    m_station->hide();
    m_fontList = new QComboBox(body());
    m_fontList->addItems({QStringLiteral("Courier New"), QStringLiteral("Courier 10 cpi"),
                          QStringLiteral("Courier 10cpi")});
    ui::SetAccessibleName(m_fontList, QStringLiteral("Font List"));
    m_fontList->hide();

    auto* outer = new QVBoxLayout;
    outer->setContentsMargins(12, 12, 12, 8);
    outer->setSpacing(10);
    outer->addWidget(m_tabs, 1);
    outer->addLayout(pathForm);
    outer->addLayout(buttons);
    setBodyLayout(outer);

    const QList<QWidget*> order = {m_agencyName, m_street,        m_city,       m_state,
                                   m_zip,        m_phone,         m_fax,        m_businessNumber,
                                   m_iata,       m_yearEnd,       m_accessCode, m_journal,
                                   m_fodRate,    m_commissionTax, m_invoice,    m_supplierCurrency,
                                   m_helpTips,   m_smtp,          m_email,      m_consultant,
                                   m_invoice7,   m_invoice11,     m_cheque7,    m_cheque11,
                                   m_topMargin,  m_printAgency,   m_font7,      m_font11,
                                   m_dataPath,   m_backupA,       m_backupD,    m_save};
    for (qsizetype i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);

    // Opening: the shared copy's counters are brought within their ranges and every box shown.
    showForm(OpenSettingsForm(m_store.settings));
    m_pathInForce = Trim(m_store.settings.dataPath);
    m_tabs->setCurrentIndex(0);
    m_agencyName->setFocus();
}

void SettingsScreen::buildAgencyTab(QWidget* page) {
    m_agencyName = new ui::EntryBox(0, w::kAgencyName);
    m_street = new ui::EntryBox(0, w::kStreet);
    m_city = new ui::EntryBox(0, w::kCity);
    m_state = new ui::EntryBox(0, w::kStateCode);
    m_zip = new ui::EntryBox(0, w::kZip);
    m_phone = new ui::EntryBox(0, w::kPhone);
    m_fax = new ui::EntryBox(-1, w::kFax);
    m_businessNumber = new ui::EntryBox(0, w::kBusinessNumber);
    m_iata = new ui::EntryBox(0, w::kIata);

    auto* form = MakeForm();
    ui::AddLabelled(form, QStringLiteral("&Agency Name"), m_agencyName);
    ui::AddLabelled(form, QStringLiteral("Street"), m_street);
    AddPair(form, QStringLiteral("City/State [nn]"), m_city, m_state, QStringLiteral("State"));
    ui::AddLabelled(form, QStringLiteral("Zip Code"), m_zip);
    AddPair(form, QStringLiteral("Phone/Fax"), m_phone, m_fax, QStringLiteral("Fax"));
    ui::AddLabelled(form, QStringLiteral("Business. No."), m_businessNumber);
    ui::AddLabelled(form, QStringLiteral("&Iata"), m_iata);
    page->setLayout(form);

    for (QWidget* box : {static_cast<QWidget*>(m_street), static_cast<QWidget*>(m_city),
                         static_cast<QWidget*>(m_state), static_cast<QWidget*>(m_zip),
                         static_cast<QWidget*>(m_phone)}) {
        setTip(box, QString::fromLatin1(kCompanyTip));
    }
    setTip(m_businessNumber, QStringLiteral(" Enter number for tax and payroll remuneration"));
    setTip(m_iata, QStringLiteral(" Included on ARC report."));
}

void SettingsScreen::buildProgramTab(QWidget* page) {
    m_yearEnd = new ui::DateBox(m_store.clock());
    m_accessCode = new ui::EntryBox(0, w::kAccessCode);
    m_accessCode->setEchoMode(QLineEdit::Password);
    m_accessCode->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    m_journal = new ui::EntryBox(-1, w::kJournalNumber);
    m_fodRate = new ui::EntryBox(2, w::kRate);
    m_commissionTax = new ui::EntryBox(2, w::kRate);
    m_invoice = new ui::EntryBox(1, w::kInvoiceNumber);
    m_supplierCurrency = MakeCheck(QStringLiteral("S&et Invoice To Supplier Currency"));
    m_helpTips = MakeCheck(QStringLiteral("Display Help Tips "));
    m_smtp = new ui::EntryBox(4, w::kSmtpServer);
    m_email = new ui::EntryBox(4, w::kEmailAddress);
    m_consultant = new ui::EntryBox(-1, w::kLogoAddress);

    // One grid, so that the number boxes and the mail boxes line up under one label column.
    auto* grid = new QGridLayout(page);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(8);
    int row = 0;
    for (const auto& [caption, box] :
         {std::pair<const char*, QWidget*>{"&Year-Ending Date", m_yearEnd},
          {"Access Code", m_accessCode},
          {"Journal Number", m_journal},
          {"FD Exchange [ #.##]", m_fodRate},
          {"Commission Tax [.##]", m_commissionTax},
          {"In&voice No.", m_invoice}}) {
        ui::AddLabelled(grid, row, 0, QString::fromLatin1(caption), box);
        grid->setAlignment(box, Qt::AlignLeft);
        ++row;
    }
    auto* checks = new QVBoxLayout;
    checks->setSpacing(8);
    checks->addWidget(m_supplierCurrency);
    checks->addWidget(m_helpTips);
    checks->addStretch();
    grid->addLayout(checks, 0, 2, row, 1);
    grid->setColumnMinimumWidth(2, 0);
    grid->setRowMinimumHeight(row++, 6);
    for (const auto& [caption, box] : {std::pair<const char*, QWidget*>{"Smtp ", m_smtp},
                                       {"Email", m_email},
                                       {"Default Consultant", m_consultant}}) {
        ui::AddLabelled(grid, row, 0, QString::fromLatin1(caption), box, 2);
        grid->setAlignment(box, Qt::AlignLeft);
        ++row;
    }
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(3, 1);

    setTip(m_yearEnd, QStringLiteral(" Always use end-of-month date! DO NOT CHANGE MID-YEAR!"));
    setTip(m_accessCode,
           QStringLiteral(" Enter up to 8 letters/digits. Does not display prompt if blank"));
    setTip(m_journal,
           QStringLiteral(" Starting journal number: Increments to 31,000 then repeats"));
    setTip(m_fodRate,
           QStringLiteral(" Enter as decimal percentage of base (eg. 1.40 = 140% of base)"));
    setTip(m_commissionTax, QStringLiteral(" Commission sales tax decimal percentage"));
    setTip(m_invoice,
           QStringLiteral(" Starting invoice number. Increments to 99,999 then repeats"));
    setTip(m_supplierCurrency,
           QStringLiteral(" Invoice currency is automatically set to the supplier currency"));
    setTip(m_helpTips,
           QStringLiteral(" Displays help tips when mouse pointer on a control or input box"));
    setTip(m_smtp, QStringLiteral(" Enter mail server (smtp) address"));
    setTip(m_email, QStringLiteral(" Enter agency email address"));
    setTip(m_consultant, QStringLiteral(" Storage address (URL) of logo for email attachment. "));

    connect(m_yearEnd, &ui::EntryBox::left, this, &SettingsScreen::yearEndLeft);
    connect(m_journal, &ui::EntryBox::left, this, &SettingsScreen::journalLeft);
    connect(m_invoice, &ui::EntryBox::left, this, &SettingsScreen::invoiceLeft);
}

void SettingsScreen::buildPrinterTab(QWidget* page) {
    m_invoice7 = MakeOption(QStringLiteral("Invoice Size 8 1/2 \" x 7\""));
    m_invoice11 = MakeOption(QStringLiteral("Invoice Size 8 1/2\" x 11"));
    m_cheque7 = MakeOption(QStringLiteral("Cheque Size - 8 1/2\" x 7\""));
    m_cheque11 = MakeOption(QStringLiteral("Cheque Size - 8 1/2\" x 11\""));
    auto* invoiceGroup = new QButtonGroup(page);
    invoiceGroup->addButton(m_invoice7);
    invoiceGroup->addButton(m_invoice11);
    auto* chequeGroup = new QButtonGroup(page);
    chequeGroup->addButton(m_cheque7);
    chequeGroup->addButton(m_cheque11);

    auto* invoiceBox = new QGroupBox;
    auto* invoiceColumn = new QVBoxLayout(invoiceBox);
    invoiceColumn->addWidget(m_invoice7);
    invoiceColumn->addWidget(m_invoice11);
    auto* chequeBox = new QGroupBox;
    auto* chequeColumn = new QVBoxLayout(chequeBox);
    chequeColumn->addWidget(m_cheque7);
    chequeColumn->addWidget(m_cheque11);
    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(12);
    sizes->addWidget(invoiceBox);
    sizes->addWidget(chequeBox);
    sizes->addStretch();

    m_topMargin = new ui::EntryBox(1, w::kChequeTopMargin);
    m_printAgency = MakeCheck(QStringLiteral("Print Agency Name, Address, on 11\" Invoice"));
    // Both fonts are always saved as Courier New, so the boxes only show it.
    m_font7 = new ui::EntryBox(4, w::kFont);
    m_font11 = new ui::EntryBox(-1, w::kFont);
    m_font7->setReadOnly(true);
    m_font11->setReadOnly(true);

    auto* form = MakeForm();
    ui::AddLabelled(form, QStringLiteral("Top Margin Setting for 7 Inch Cheque"), m_topMargin);
    form->addRow(m_printAgency);
    ui::AddLabelled(form, QStringLiteral("Font for 7\" Print Size"), m_font7);
    ui::AddLabelled(form, QStringLiteral("Font for11\" Print Size"), m_font11);

    auto* outer = new QVBoxLayout(page);
    outer->setSpacing(14);
    outer->addLayout(sizes);
    outer->addLayout(form);
    outer->addStretch();

    setTip(page, QStringLiteral(" Prints standard 8 1/2 x 7 checks"));
    setTip(m_cheque11, QStringLiteral(" Prints full page laser/inkjet checks"));
    setTip(m_topMargin, QStringLiteral(" Number of printed blank lines for top margin of check"));
    setTip(m_printAgency, QStringLiteral(" Prints agency data on invoice and itinerary. Not "
                                         "required if pre-printed forms are used"));
}

void SettingsScreen::showForm(const SettingsForm& f) {
    m_agencyName->setLatin1Text(f.agencyName);
    m_street->setLatin1Text(f.street);
    m_city->setLatin1Text(f.city);
    m_state->setLatin1Text(f.stateCode);
    m_zip->setLatin1Text(f.zip);
    m_phone->setLatin1Text(f.phone);
    m_fax->setLatin1Text(f.fax);
    m_businessNumber->setLatin1Text(f.businessNumber);
    m_iata->setLatin1Text(f.iata);
    m_yearEnd->setLatin1Text(f.yearEnd);
    m_accessCode->setLatin1Text(f.accessCode);
    m_journal->setLatin1Text(f.journalNumber);
    m_fodRate->setLatin1Text(f.fodRate);
    m_commissionTax->setLatin1Text(f.commissionTaxRate);
    m_invoice->setLatin1Text(f.invoiceNumber);
    m_supplierCurrency->setChecked(f.supplierCurrencyInvoice);
    m_helpTips->setChecked(f.helpTips);
    m_smtp->setLatin1Text(f.smtpServer);
    m_email->setLatin1Text(f.emailAddress);
    m_consultant->setLatin1Text(f.logoAddress);
    (f.invoiceSize7 ? m_invoice7 : m_invoice11)->setChecked(true);
    (f.chequeSize11 ? m_cheque11 : m_cheque7)->setChecked(true);
    m_topMargin->setLatin1Text(f.chequeTopMargin);
    m_printAgency->setChecked(f.printAgencyOn11);
    m_font7->setLatin1Text(f.font7);
    m_font11->setLatin1Text(f.font11);
    m_fontList->setCurrentIndex(f.fontChoice);
    m_station->setCurrentIndex(f.station);
    m_dataPath->setLatin1Text(f.dataPath);
}

SettingsForm SettingsScreen::form() const {
    SettingsForm f;
    f.agencyName = m_agencyName->latin1Text();
    f.street = m_street->latin1Text();
    f.city = m_city->latin1Text();
    f.stateCode = m_state->latin1Text();
    f.zip = m_zip->latin1Text();
    f.phone = m_phone->latin1Text();
    f.fax = m_fax->latin1Text();
    f.businessNumber = m_businessNumber->latin1Text();
    f.iata = m_iata->latin1Text();
    f.yearEnd = m_yearEnd->latin1Text();
    f.accessCode = m_accessCode->latin1Text();
    f.journalNumber = m_journal->latin1Text();
    f.fodRate = m_fodRate->latin1Text();
    f.commissionTaxRate = m_commissionTax->latin1Text();
    f.invoiceNumber = m_invoice->latin1Text();
    f.supplierCurrencyInvoice = m_supplierCurrency->isChecked();
    f.helpTips = m_helpTips->isChecked();
    f.smtpServer = m_smtp->latin1Text();
    f.emailAddress = m_email->latin1Text();
    f.logoAddress = m_consultant->latin1Text();
    f.invoiceSize7 = m_invoice7->isChecked();
    f.chequeSize11 = m_cheque11->isChecked();
    f.chequeTopMargin = m_topMargin->latin1Text();
    f.printAgencyOn11 = m_printAgency->isChecked();
    f.font7 = m_font7->latin1Text();
    f.font11 = m_font11->latin1Text();
    f.fontChoice = m_fontList->currentIndex();
    f.station = m_station->currentIndex();
    f.dataPath = m_dataPath->latin1Text();
    return f;
}

void SettingsScreen::yearEndLeft() {
    const std::int32_t stored = m_store.settings.yearEndDate;
    if (!YearEndChangeNeedsQuestion(stored, m_yearEnd->latin1Text())) return;
    const Answer a =
        m_store.messages().ask(kYearEndChangeQuestion, "Attention", Icon::Error, Buttons::OkCancel);
    if (a != Answer::Ok) m_yearEnd->setLatin1Text(DayNumberToDate(stored));
}

void SettingsScreen::journalLeft() {
    if (!JournalNumberOf(m_journal->latin1Text())) refuse(m_journal);
}

void SettingsScreen::invoiceLeft() {
    if (!InvoiceNumberOf(m_invoice->latin1Text())) refuse(m_invoice);
}

void SettingsScreen::refuse(ui::EntryBox* box) {
    box->beep();
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->widget(i)->isAncestorOf(box)) m_tabs->setCurrentIndex(i);
    }
    box->setFocus();
    box->selectAll();
}

void SettingsScreen::save() {
    const SettingsForm f = form();
    const SettingsSaveResult r = SaveSettingsForm(m_store, f, m_pathInForce);
    switch (r.outcome) {
        case SettingsSaveOutcome::Saved:
            if (r.booksReloaded && m_clearInvoiceScreen) m_clearInvoiceScreen();
            if (Status s =
                    SaveBackupPlaces(m_store, {m_backupA->text().toLocal8Bit().toStdString(),
                                               m_backupD->text().toLocal8Bit().toStdString()});
                !s) {
                Tell(m_store.messages(), s.message(), "Attention", Icon::Warning);
                return;
            }
            accept();
            return;
        case SettingsSaveOutcome::Cancelled:
            return;
        case SettingsSaveOutcome::Refused:
            refuse(JournalNumberOf(f.journalNumber) ? m_invoice : m_journal);
            return;
        case SettingsSaveOutcome::CodeRefused:
            refuse(m_accessCode);
            return;
        case SettingsSaveOutcome::Failed:
            Tell(m_store.messages(), r.status.message(), "Attention", Icon::Warning);
            return;
    }
}

}  // namespace store::screens
