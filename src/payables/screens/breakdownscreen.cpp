#include "payables/screens/breakdownscreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "payables/reports.h"
#include "store/coding.h"
#include "store/datastore.h"
#include "store/messages.h"
#include "ui/datebox.h"
#include "ui/fixedfont.h"
#include "ui/printersink.h"

namespace payables::screens {

BreakdownScreen::BreakdownScreen(store::DataStore& store, QWidget* parent)
    : ui::Screen(store, parent),
      m_store(store),
      m_start(new ui::DateBox(store.clock())),
      m_end(new ui::DateBox(store.clock())),
      m_display(new QRadioButton(QStringLiteral("Display"))),
      m_print(new QRadioButton(QStringLiteral("Print"))),
      m_list(new QListWidget) {
    setWindowTitle(QStringLiteral("Supplier Commission Breakdown By Class"));
    setObjectName(QStringLiteral("com"));
    setHelpTopic(kBreakdownHelpTopic);
    setAsksBeforeDiscarding(false);
    m_sinkFactory = [this]() -> std::unique_ptr<store::ReportSink> {
        auto printer = std::make_unique<ui::PrinterSink>(m_store.messages(), this);
        printer->setFormFont(QFont(QString::fromLatin1(ui::kFixedFontFamily), 12));
        return printer;
    };
    m_end->setLatin1Text(store::TodayText(store.clock()));
    ui::SetAccessibleName(m_display, m_display->text());
    ui::SetAccessibleName(m_print, m_print->text());
    m_display->setChecked(true);
    ui::SetAccessibleName(m_list, QStringLiteral("Breakdown"));
    ui::SetFixedColumns(m_list, 60);

    auto* grid = new QGridLayout;
    ui::AddLabelled(grid, 0, 0, QStringLiteral("Start Date"), m_start);
    ui::AddLabelled(grid, 1, 0, QStringLiteral("End Date"), m_end);
    auto* output = new QHBoxLayout;
    output->addWidget(m_display);
    output->addWidget(m_print);
    output->addStretch();
    grid->addLayout(output, 2, 0, 1, 2);
    QPushButton* go = ui::MakeButton(QStringLiteral("&Continue"));
    QPushButton* exit = ui::MakeCommandButton(QStringLiteral("E&xit"));
    go->setDefault(true);
    connect(go, &QPushButton::clicked, this, &BreakdownScreen::run);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = ui::RightButtonRow({go, exit});
    auto* outer = new QVBoxLayout;
    outer->setContentsMargins(16, 16, 16, 12);
    outer->addLayout(grid);
    outer->addWidget(m_list, 1);
    outer->addLayout(buttons);
    setBodyLayout(outer);

    setTip(m_start, QStringLiteral(" Enter date parameters"));
    setTip(m_end, QStringLiteral(" Enter date parameters"));
    setTip(m_list,
           QStringLiteral(
               " Lists supplier purchases, commission and percentages on base cost less tax"));
    setTip(m_display, QStringLiteral(" Select whether to display or print statistics"));
    setTip(m_print, QStringLiteral(" Select whether to display or print statistics"));
}

void BreakdownScreen::run() {
    m_start->complete();
    m_end->complete();
    const std::string start = store::Trim(m_start->latin1Text());
    const std::string end = store::Trim(m_end->latin1Text());
    CommissionBreakdown breakdown;
    store::Status s = store::Status::Ok();
    {
        store::BusyPointer busy(m_store.messages());
        s = BuildCommissionBreakdown(m_store, start, end, &breakdown);
    }
    if (s && m_print->isChecked()) {
        std::unique_ptr<store::ReportSink> sink = m_sinkFactory();
        s = PrintBreakdown(breakdown, start, end, *sink);
    } else if (s) {
        for (const std::string& line : BreakdownDisplayLines(breakdown)) {
            m_list->addItem(ui::Latin1(line));
        }
        m_list->scrollToBottom();
    }
    if (!s) store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
}

void OpenCommissionBreakdown(store::DataStore& store, QWidget* parent) {
    BreakdownScreen screen(store, parent);
    screen.exec();
}

}  // namespace payables::screens
