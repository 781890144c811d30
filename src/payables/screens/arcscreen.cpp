#include "payables/screens/arcscreen.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "payables/screens/arcscreens.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/formats.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"
#include "ui/printersink.h"

namespace payables::screens {

namespace {

constexpr const char* kOutputs[] = {"Display", "Print "};
constexpr const char* kModes[] = {"Test", "Final"};

void ShowEntries(QListWidget* list, const std::vector<ArcEntry>& entries) {
    list->clear();
    for (const ArcEntry& e : entries) list->addItem(ui::Latin1(e.text));
}

}  // namespace

ArcScreen::ArcScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent), m_store(store) {
    setWindowTitle(QStringLiteral(" ARC  Detail"));
    setObjectName(QStringLiteral("dbs"));
    setHelpTopic(kArcHelpTopic);
    build();
    setTips();
    m_start->setFocus();
}

ArcScreen::~ArcScreen() = default;

void ArcScreen::build() {
    const ArcPeriod period = ProposedArcPeriod(m_store);
    m_start = new ui::DateBox(m_store.clock());
    m_start->setLatin1Text(period.start);
    m_end = new ui::DateBox(m_store.clock());
    m_end->setLatin1Text(period.end);
    m_accountingDate = new ui::DateBox(m_store.clock());
    m_accountingDate->setLatin1Text(store::TodayText(m_store.clock()));
    m_listTotal = new ui::EntryBox(2, 12);
    m_bankTotal = new ui::EntryBox(2, 12);
    m_variance = new ui::EntryBox(2, 12);
    m_output = new QComboBox;
    for (const char* o : kOutputs) m_output->addItem(QString::fromLatin1(o));
    ui::SetAccessibleName(m_output, QStringLiteral("Output"));
    m_mode = new QComboBox;
    for (const char* m : kModes) m_mode->addItem(QString::fromLatin1(m));
    ui::SetAccessibleName(m_mode, QStringLiteral("Mode"));

    m_top = new QListWidget;
    ui::SetAccessibleName(m_top, QStringLiteral("Tickets of the Period"));
    m_bottom = new QListWidget;
    ui::SetAccessibleName(m_bottom, QStringLiteral("Selected Tickets"));
    m_statement = new QListWidget;
    ui::SetAccessibleName(m_statement, QStringLiteral("Statement Comparison"));
    for (QListWidget* list : {m_top, m_bottom, m_statement}) {
        ui::SetFixedColumns(list, 96);
    }

    auto* display = ui::MakeCommandButton(QStringLiteral("D&isplay"));
    auto* all = ui::MakeCommandButton(QStringLiteral("&All"));
    auto* redo = ui::MakeCommandButton(QStringLiteral("&Redo"));
    auto* remove = ui::MakeCommandButton(QStringLiteral("&Delete"));
    m_finish = ui::MakeCommandButton(QStringLiteral("&Finish"));
    auto* import = ui::MakeCommandButton(QStringLiteral("Import S&tatement..."));
    auto* matched = ui::MakeCommandButton(QStringLiteral("Pick &Matched"));
    auto* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));

    auto* head = new QGridLayout;
    ui::AddLabelled(head, 0, 0, QStringLiteral("&Start Date"), m_start);
    ui::AddLabelled(head, 0, 2, QStringLiteral("End Date"), m_end);
    ui::AddLabelled(head, 0, 4, QStringLiteral("Acc't Date"), m_accountingDate);
    ui::AddLabelled(head, 1, 0, QStringLiteral("Output"), m_output);
    ui::AddLabelled(head, 1, 2, QStringLiteral("Mode"), m_mode);
    head->setColumnStretch(6, 1);

    auto* foot = new QGridLayout;
    ui::AddLabelled(foot, 0, 0, QStringLiteral("List Total"), m_listTotal);
    ui::AddLabelled(foot, 0, 2, QStringLiteral("Bank Total"), m_bankTotal);
    ui::AddLabelled(foot, 0, 4, QStringLiteral("Variance"), m_variance);
    foot->setColumnStretch(6, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {display, all, redo, remove}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(import);
    buttons->addWidget(matched);
    buttons->addStretch(1);
    buttons->addWidget(m_finish);
    buttons->addWidget(exit);

    auto* layout = new QVBoxLayout;
    layout->addLayout(head);
    const QString headings = QString::fromLatin1(kArcColumnHeading);
    layout->addWidget(ui::WithColumnHeadings(m_top, headings), 3);
    layout->addWidget(ui::WithColumnHeadings(m_bottom, headings), 2);
    layout->addWidget(m_statement, 1);
    layout->addLayout(foot);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    setTabOrder(m_start, m_end);
    setTabOrder(m_end, m_accountingDate);
    setTabOrder(m_accountingDate, m_output);
    setTabOrder(m_output, m_mode);
    setTabOrder(m_mode, m_top);
    setTabOrder(m_top, m_bottom);
    setTabOrder(m_bottom, m_statement);
    setTabOrder(m_statement, m_listTotal);
    setTabOrder(m_listTotal, m_bankTotal);
    setTabOrder(m_bankTotal, m_variance);
    setTabOrder(m_variance, display);

    connect(m_end, &ui::EntryBox::left, this, &ArcScreen::endLeft);
    for (ui::EntryBox* box : {m_listTotal, m_bankTotal, m_variance})
        connect(box, &ui::EntryBox::left, this, &ArcScreen::updateVariance);
    // A click or Enter on a top-list entry picks it.
    connect(m_top, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { topClicked(m_top->row(item)); });
    connect(m_top, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { topClicked(m_top->row(item)); });
    connect(display, &QPushButton::clicked, this, &ArcScreen::display);
    connect(all, &QPushButton::clicked, this, &ArcScreen::all);
    connect(redo, &QPushButton::clicked, this, &ArcScreen::redo);
    connect(remove, &QPushButton::clicked, this, &ArcScreen::deleteLine);
    connect(m_finish, &QPushButton::clicked, this, &ArcScreen::finish);
    connect(import, &QPushButton::clicked, this, &ArcScreen::importStatement);
    connect(matched, &QPushButton::clicked, this, &ArcScreen::pickMatched);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void ArcScreen::setTips() {
    setTip(m_top, QStringLiteral(" Credit card and cash transactions for the period. Click item "
                                 "to select individually"));
    setTip(m_accountingDate, QStringLiteral(" Date for posting"));
    setTip(m_start, QStringLiteral(" Date parameters"));
    setTip(m_end, QStringLiteral(" Date parameters"));
    setTip(m_bottom, QStringLiteral(" Items selected. To remove an entry, click to select then "
                                    "click the [Delete] button"));
    setTip(findChild<QPushButton*>(QStringLiteral("All")),
           QStringLiteral(" Selects and transfers all items remaining in the top list to the "
                          "bottom"));
    setTip(findChild<QPushButton*>(QStringLiteral("Redo")),
           QStringLiteral(" Clears selections and re-displays all entries in top list"));
    setTip(findChild<QPushButton*>(QStringLiteral("Delete")),
           QStringLiteral(" Removes item from the bottom list. Must use [Redo] to replace in top "
                          "list"));
    setTip(m_listTotal, QStringLiteral(" Displays the total cash to be processed"));
    setTip(m_bankTotal, QStringLiteral(" Enter the actual ARC cash amount from the report for "
                                       "calculating the variance"));
    setTip(m_variance, QStringLiteral(" Difference between list and bank totals"));
    setTip(m_output, QStringLiteral(" Display results in top list or Print"));
    setTip(m_mode, QStringLiteral(" Display or print a test run or final (processing) of "
                                  "selected items."));
    setTip(findChild<QPushButton*>(QStringLiteral("Display")),
           QStringLiteral(" Show all transactions for the period selected"));
    setTip(m_finish, QStringLiteral(" Display or print the ARC summary of selected items"));
    setTip(m_statement, QStringLiteral(" The clearing house's statement against the open "
                                       "tickets of the period"));
    setTip(findChild<QPushButton*>(QStringLiteral("Import Statement...")),
           QStringLiteral(" Read the clearing house's weekly sales statement (CSV)"));
    setTip(findChild<QPushButton*>(QStringLiteral("Pick Matched")),
           QStringLiteral(" Selects the tickets that agree with the statement"));
}

void ArcScreen::endLeft() {
    m_accountingDate->setText(m_end->text());
    m_arc.top.clear();
    m_arc.reportShown = false;
    m_listTotal->clear();
    m_bankTotal->clear();
    m_variance->clear();
    ShowEntries(m_top, m_arc.top);
}

void ArcScreen::updateVariance() {
    if (m_bankTotal->value() == 0) return;
    const double v = m_listTotal->value() - m_bankTotal->value();
    m_variance->setLatin1Text(ListTotalText(v));
}

void ArcScreen::display() {
    m_start->complete();
    m_end->complete();
    (void)ListArcPeriod(m_store, m_arc, m_start->latin1Text(), m_end->latin1Text());
    setWindowTitle(QStringLiteral(" ARC  Detail"));
    refresh();
}

void ArcScreen::topClicked(int row) {
    PickArcEntry(m_store, m_arc, row);
    refresh();
    if (row < m_top->count()) m_top->setCurrentRow(row);
}

void ArcScreen::all() {
    PickAllArcEntries(m_store, m_arc);
    refresh();
}

void ArcScreen::deleteLine() {
    DeleteArcEntry(m_store, m_arc, m_bottom->currentRow());
    refresh();
}

void ArcScreen::redo() {
    (void)RedoArc(m_store, m_arc, m_start->latin1Text(), m_end->latin1Text());
    m_finish->setText(QStringLiteral("&Continue"));
    m_comparison.clear();
    refresh();
}

void ArcScreen::finish() {
    m_start->complete();
    m_end->complete();
    m_accountingDate->complete();
    ArcRunForm form;
    form.start = m_start->latin1Text();
    form.end = m_end->latin1Text();
    form.accountingDate = m_accountingDate->latin1Text();
    form.bankTotal = m_bankTotal->latin1Text();
    form.output = m_output->currentIndex() == 1 ? ArcOutput::Print : ArcOutput::Display;
    form.mode = m_mode->currentIndex() == 1 ? ArcMode::Final : ArcMode::Test;
    ui::PrinterSink printer(m_store.messages(), this);
    store::ReportSink& sink = m_sinkOverride ? *m_sinkOverride : printer;
    m_lastResult = RunArcSettlement(m_store, m_arc, form, sink);
    if (m_lastResult.output == ArcOutput::Print) m_output->setCurrentIndex(1);
    if (!m_lastResult.ran) {
        refresh();
        return;
    }
    if (m_arc.reportShown) setWindowTitle(QString::fromLatin1(kArcCaption));
    if (m_lastResult.settled) {
        m_bankTotal->clear();
        m_variance->clear();
        reportDone(QStringLiteral("ARC settlement of %1 posted, journal %2")
                       .arg(ui::Latin1(store::Trim(store::FormatAmount(m_lastResult.cashDue, 0))))
                       .arg(m_lastResult.journalNo));
        const ArcPeriod next = ProposedArcPeriod(m_store);
        m_start->setLatin1Text(next.start);
        m_end->setLatin1Text(next.end);
        refresh();
        m_listTotal->clear();
        return;
    }
    refresh();
    if (m_bankTotal->value() != 0) m_variance->setLatin1Text(ListTotalText(m_lastResult.variance));
}

void ArcScreen::importStatementText(const std::string& csv) {
    const StatementRead read = ReadArcStatement(csv);
    if (!read.error.empty()) {
        store::Tell(m_store.messages(), read.error, "Attention", store::Icon::Warning);
        return;
    }
    m_comparison = CompareArcStatement(m_store, m_arc, read.lines);
    refresh();
}

void ArcScreen::importStatement() {
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Import Statement"), QString(),
                                     QStringLiteral("Statements (*.csv *.txt);;All files (*)"));
    if (path.isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        store::Tell(m_store.messages(),
                    "Cannot read " + path.toStdString() + ": " + file.errorString().toStdString(),
                    "Attention", store::Icon::Warning);
        return;
    }
    const QByteArray bytes = file.readAll();
    importStatementText(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void ArcScreen::pickMatched() {
    if (PickMatchedTickets(m_store, m_arc, m_comparison) == 0) m_store.messages().beep();
    refresh();
}

void ArcScreen::refresh() {
    ShowEntries(m_top, m_arc.top);
    ShowEntries(m_bottom, m_arc.bottom);
    m_statement->clear();
    for (const StatementComparison& c : m_comparison) {
        QString text = ui::Latin1(c.text);
        if (m_arc.picked(c.recordNo)) text += QStringLiteral("  PICKED");
        m_statement->addItem(text);
    }
    m_listTotal->setLatin1Text(ListTotalText(m_arc.listTotal));
}

void OpenArcDetail(store::DataStore& store, QWidget* parent) {
    ArcScreen screen(store, parent);
    screen.exec();
}

}  // namespace payables::screens
