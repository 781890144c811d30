#include "payables/screens/payablesregisterscreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "payables/chequeface.h"
#include "payables/screens/payablesscreens.h"
#include "store/datastore.h"
#include "store/formats.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/fixedfont.h"
#include "ui/lookupbox.h"
#include "ui/printersink.h"
#include "ui/screen.h"

namespace payables::screens {

PayablesRegisterScreen::PayablesRegisterScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral("Payables Register"));
    setObjectName(QStringLiteral("Payables Register"));
    setHelpTopic(kPayablesRegisterHelpTopic);
    build();
    setTips();
    m_supplierBox->entry()->setFocus();
}

PayablesRegisterScreen::~PayablesRegisterScreen() = default;

void PayablesRegisterScreen::build() {
    m_date = new ui::DateBox(m_store.clock());
    m_date->setText(ui::Latin1(store::TodayText(m_store.clock())));
    m_supplierBox = new ui::LookupBox(5, 4);
    m_supplierBox->setCaption(QStringLiteral("Supplier"));
    m_dateOption = new QComboBox;
    for (const char* option : kDateOptions) m_dateOption->addItem(QString::fromLatin1(option));
    ui::SetAccessibleName(m_dateOption, QStringLiteral("Date Option"));

    m_top = new QListWidget;
    ui::SetAccessibleName(m_top, QStringLiteral("Open Items"));
    m_bottom = new QListWidget;
    ui::SetAccessibleName(m_bottom, QStringLiteral("Selected Items"));
    for (QListWidget* list : {m_top, m_bottom}) {
        ui::SetFixedColumns(list, 80);
    }

    m_part = new ui::EntryBox(2, 10);
    m_cheque = new ui::EntryBox(1, 6);
    m_method = new QComboBox;
    for (const char* method : kPaymentMethods) m_method->addItem(QString::fromLatin1(method));
    ui::SetAccessibleName(m_method, QStringLiteral("Payment Method"));
    m_count = new QLabel;
    ui::SetAccessibleName(m_count, QStringLiteral("Items"));
    m_total = new QLabel;
    m_total->setFont(ui::FixedFont());
    ui::SetAccessibleName(m_total, QStringLiteral("Total"));
    auto* remove = ui::MakeButton(QStringLiteral("&Delete"));
    auto* redo = ui::MakeButton(QStringLiteral("&Redo"));
    auto* accept = ui::MakeButton(QStringLiteral("&Accept"));
    auto* exit = ui::MakeButton(QStringLiteral("E&xit"));

    auto* head = new QGridLayout;
    ui::AddLabelled(head, 0, 0, QStringLiteral("Date"), m_date);
    QLabel* supplierLabel = ui::AddLabelled(head, 0, 2, QStringLiteral("Supplier"), m_supplierBox);
    head->setAlignment(supplierLabel, Qt::AlignLeft | Qt::AlignTop);
    ui::AddLabelled(head, 1, 0, QStringLiteral("Date Option"), m_dateOption);
    head->setColumnStretch(3, 1);

    auto* foot = new QGridLayout;
    ui::AddLabelled(foot, 0, 0, QStringLiteral("&Part Payment"), m_part);
    ui::AddLabelled(foot, 0, 2, QStringLiteral("&Check #"), m_cheque);
    ui::AddLabelled(foot, 0, 4, QStringLiteral("Payment Method"), m_method);
    foot->addWidget(new QLabel(QStringLiteral("Items")), 1, 0);
    foot->addWidget(m_count, 1, 1);
    foot->addWidget(new QLabel(QStringLiteral("Total")), 1, 2);
    foot->addWidget(m_total, 1, 3);
    foot->setColumnStretch(5, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(remove);
    buttons->addWidget(redo);
    buttons->addStretch(1);
    buttons->addWidget(accept);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout;
    layout->addLayout(head);
    const QString headings = ui::Latin1(RegisterHeading());
    layout->addWidget(ui::WithColumnHeadings(m_top, headings), 2);
    layout->addWidget(ui::WithColumnHeadings(m_bottom, headings), 1);
    layout->addLayout(foot);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    setTabOrder(m_date, m_supplierBox->entry());
    setTabOrder(m_supplierBox->entry(), m_dateOption);
    setTabOrder(m_dateOption, m_top);
    setTabOrder(m_top, m_bottom);
    setTabOrder(m_bottom, m_part);
    setTabOrder(m_part, m_cheque);
    setTabOrder(m_cheque, m_method);
    setTabOrder(m_method, accept);

    connect(m_supplierBox, &ui::LookupBox::left, this, &PayablesRegisterScreen::supplierLeft);
    connect(m_supplierBox, &ui::LookupBox::picked, this,
            [this](int number, const QString&) { choose(number); });
    connect(m_dateOption, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_run.departureDates = index == 1;
        refresh();
    });
    connect(m_top, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { topClicked(m_top->row(item)); });
    connect(m_bottom, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { bottomClicked(m_bottom->row(item)); });
    connect(m_cheque, &ui::EntryBox::left, this, &PayablesRegisterScreen::chequeLeft);
    connect(remove, &QPushButton::clicked, this, &PayablesRegisterScreen::deleteLine);
    connect(redo, &QPushButton::clicked, this, &PayablesRegisterScreen::redo);
    connect(accept, &QPushButton::clicked, this, &PayablesRegisterScreen::accept);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    refresh();
}

void PayablesRegisterScreen::setTips() {
    setTip(m_supplierBox->entry(),
           QStringLiteral(" Enter supplier number or up to 5 letters of name"));
    setTip(m_supplierBox->pickList(), QStringLiteral(" Click to select supplier"));
    setTip(m_date, QStringLiteral(" Accounting date"));
    setTip(m_top,
           QStringLiteral(" Click on list to select. Commissions show as negative payables"));
    setTip(m_bottom,
           QStringLiteral(" Listing of selected items. Click for partial payment of item"));
    setTip(m_method,
           QStringLiteral(" Prints check or assume offline preparation. Prints only if total "
                          "greater than 0"));
    setTip(m_dateOption, QStringLiteral(" Sort by accounting date or trip departure date"));
    setTip(m_part,
           QStringLiteral(" Enter partial amount to be paid and click item on bottom list"));
    setTip(m_cheque, QStringLiteral(" Enter check number or accept default"));
    setTip(m_total, QStringLiteral(" Amount to be paid or cleared through payables"));
    setTip(findChild<QPushButton*>(QStringLiteral("Delete")),
           QStringLiteral(" Removes selected item from bottom list"));
    setTip(findChild<QPushButton*>(QStringLiteral("Redo")),
           QStringLiteral(" Deletes all entries and re-displays"));
    setTip(findChild<QPushButton*>(QStringLiteral("Accept")),
           QStringLiteral(" Processes selected items"));
    setTip(m_count, QStringLiteral(" Number of items selected. Check stub will display up to 14"));
}

void PayablesRegisterScreen::supplierLeft() {
    const RegisterSupplierBox box =
        ReadRegisterSupplierBox(m_store, m_supplierBox->entry()->latin1Text());
    switch (box.kind) {
        case RegisterSupplierBox::Kind::Nothing:
            break;
        case RegisterSupplierBox::Kind::Found:
            choose(box.supplierNo);
            break;
        case RegisterSupplierBox::Kind::Refused:
            m_supplierBox->clear();
            m_supplierBox->entry()->setFocus();
            break;
        case RegisterSupplierBox::Kind::List:
            m_supplierBox->setPickLines(box.lines);
            m_supplierBox->focusPickList();
            break;
    }
}

void PayablesRegisterScreen::choose(int supplierNo) {
    const std::optional<std::string> chequeText =
        ChooseRegisterSupplier(m_store, m_run, static_cast<std::int16_t>(supplierNo));
    if (!chequeText) return;
    m_supplierBox->entry()->setText(QString::number(supplierNo));
    m_cheque->setText(ui::Latin1(*chequeText));
    refresh();
    m_top->setFocus();
}

void PayablesRegisterScreen::topClicked(int row) {
    SelectRegisterLine(m_store, m_run, row);
    refresh();
}

void PayablesRegisterScreen::bottomClicked(int row) {
    const double part = m_part->value();
    if (part == 0) return;
    if (PartPayRegisterLine(m_store, m_run, row, part)) m_part->clear();
    refresh();
    m_bottom->setCurrentRow(row);
}

void PayablesRegisterScreen::deleteLine() {
    (void)DeleteRegisterLine(m_store, m_run, m_bottom->currentRow());
    refresh();
}

void PayablesRegisterScreen::redo() {
    (void)RedoRegister(m_store, m_run);
    m_cheque->clear();
    refresh();
}

void PayablesRegisterScreen::chequeLeft() {
    const std::optional<std::string> text = RegisterChequeBoxText(m_cheque->latin1Text());
    if (!text) {
        m_cheque->beep();
        m_cheque->selectAll();
        m_cheque->setFocus();
        return;
    }
    m_cheque->setText(ui::Latin1(*text));
}

void PayablesRegisterScreen::accept() {
    m_date->complete();
    ChequeRunForm form;
    form.date = m_date->latin1Text();
    form.method = static_cast<PaymentMethod>(m_method->currentIndex());
    form.chequeText = m_cheque->latin1Text();
    ui::PrinterSink printer(m_store.messages(), this);
    printer.setFormFont(QFont(ui::Latin1(ChequeFontName(m_store.settings.font11)), 12));
    store::ReportSink& sink = m_sinkOverride ? *m_sinkOverride : printer;
    const double total = m_run.total;
    m_lastResult = AcceptChequeRun(m_store, m_run, form, sink);
    if (m_lastResult.accepted) {
        m_cheque->clear();
        QString done =
            QStringLiteral("Check run of %1 posted").arg(ui::Latin1(store::FormatAmount(total, 0)));
        if (m_lastResult.chequeNo != 0)
            done += QStringLiteral(", check %1").arg(m_lastResult.chequeNo);
        reportDone(done);
    }
    refresh();
}

void PayablesRegisterScreen::refresh() {
    const int top = m_top->currentRow();
    ui::ShowLines(m_top, m_run.topEntries());
    ui::ShowLines(m_bottom, m_run.bottomEntries());
    if (top >= 0 && top < m_top->count()) m_top->setCurrentRow(top);
    ui::SetValueText(m_count, m_run.count() > 0 ? QString::number(m_run.count()) : QString());
    ui::SetValueText(m_total, ui::Latin1(store::FormatAmount(m_run.total, 11)));
}

void PayablesRegisterScreen::done(int result) {
    if (!m_left) {
        m_left = true;
        (void)LeaveRegister(m_store, m_run);
    }
    ui::Screen::done(result);
}

void OpenPayablesRegister(store::DataStore& store, QWidget* parent) {
    PayablesRegisterScreen screen(store, parent);
    screen.exec();
}

}  // namespace payables::screens
