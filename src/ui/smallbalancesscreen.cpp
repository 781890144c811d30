#include "ui/smallbalancesscreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "store/datastore.h"
#include "store/dates.h"
#include "store/formats.h"
#include "ui/datebox.h"
#include "ui/entrybox.h"

namespace ui {

namespace {

constexpr double kBound = 50;

}  // namespace

double ClampMaximumBalance(double maximum) {
    return maximum > kBound ? kBound : maximum < -kBound ? -kBound : maximum;
}

double ClampMinimumBalance(double minimum, double maximum) {
    return minimum > maximum ? maximum : minimum < -kBound ? -kBound : minimum;
}

SmallBalancesScreen::SmallBalancesScreen(store::DataStore& store, SmallBalancesMode mode,
                                         QWidget* parent)
    : Screen(store, parent), m_store(store), m_mode(std::move(mode)) {
    setWindowTitle(m_mode.caption);
    setObjectName(QStringLiteral("gst"));
    setHelpTopic(m_mode.helpTopic);

    m_date = new DateBox(store.clock());
    m_date->setLatin1Text(store::TodayText(store.clock()));
    m_maximumBox = new EntryBox(2, 8);
    m_minimumBox = new EntryBox(2, 8);
    m_home = new QLabel;
    m_second = new QLabel;
    for (QLabel* l : {m_home, m_second}) {
        SetFixedColumns(l, 24);
    }
    SetAccessibleName(m_home, QStringLiteral("USD Total"));
    SetAccessibleName(m_second, QStringLiteral("FOD Total"));
    auto* displayButton = MakeCommandButton(QStringLiteral("&Display"));
    auto* clearButton = MakeCommandButton(QStringLiteral("&Clear "));
    auto* exit = MakeCommandButton(QStringLiteral("E&xit"));

    auto* grid = new QGridLayout;
    AddLabelled(grid, 0, 0, QStringLiteral("Accounting  Date  "), m_date);
    AddLabelled(grid, 1, 0, QStringLiteral("Maximum Balance"), m_maximumBox);
    AddLabelled(grid, 2, 0, QStringLiteral("Minimum Balance"), m_minimumBox);
    grid->addWidget(m_home, 3, 0, 1, 2);
    grid->addWidget(m_second, 4, 0, 1, 2);
    grid->setColumnStretch(2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(displayButton);
    buttons->addWidget(clearButton);
    buttons->addStretch(1);
    buttons->addWidget(exit);
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid);
    layout->addLayout(buttons);
    setBodyLayout(layout);

    setTabOrder(m_date, m_maximumBox);
    setTabOrder(m_maximumBox, m_minimumBox);
    setTabOrder(m_minimumBox, displayButton);
    setTabOrder(displayButton, clearButton);

    setTip(m_date, QStringLiteral(" Transaction date"));
    setTip(m_maximumBox, QStringLiteral(" Cannot exceed (+/-)50"));
    setTip(m_minimumBox, QStringLiteral(" Cannot be less than -50"));
    setTip(m_home, QStringLiteral(" Total of USD small balances"));
    setTip(m_second, QStringLiteral(" Total of FOD small balances"));
    setTip(displayButton, QStringLiteral(" Displays small balances within min/max"));
    setTip(clearButton, QStringLiteral(" Clears displayed balances and updates ledgers"));

    connect(m_maximumBox, &EntryBox::left, this, &SmallBalancesScreen::maximumLeft);
    connect(m_minimumBox, &EntryBox::left, this, &SmallBalancesScreen::minimumLeft);
    connect(displayButton, &QPushButton::clicked, this, &SmallBalancesScreen::display);
    connect(clearButton, &QPushButton::clicked, this, &SmallBalancesScreen::clear);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    SetValueText(m_home, QStringLiteral(" Clear:  USA "));
    SetValueText(m_second, QStringLiteral("         CAN "));
    m_maximumBox->setFocus();
}

SmallBalancesScreen::~SmallBalancesScreen() = default;

void SmallBalancesScreen::maximumLeft() {
    const double typed = m_maximumBox->value();
    const double kept = ClampMaximumBalance(typed);
    if (kept != typed) m_maximumBox->setValue(kept, 0, false);
}

void SmallBalancesScreen::minimumLeft() {
    const double typed = m_minimumBox->value();
    const double kept = ClampMinimumBalance(typed, ClampMaximumBalance(m_maximumBox->value()));
    if (kept != typed) m_minimumBox->setValue(kept, kept == std::floor(kept) ? 0 : 2, false);
}

void SmallBalancesScreen::display() {
    maximumLeft();
    minimumLeft();
    m_maximum = ClampMaximumBalance(m_maximumBox->value());
    m_minimum = ClampMinimumBalance(m_minimumBox->value(), m_maximum);
    m_store.messages().setBusy(true);
    const SmallBalanceTotals t = m_mode.total(m_minimum, m_maximum);
    m_store.messages().setBusy(false);
    m_displayed = true;
    SetValueText(m_home, QStringLiteral(" Clear:  USA ") +
                             Latin1(store::FormatAmount(t.home, m_mode.totalWidth)));
    SetValueText(m_second, QStringLiteral("         CAN ") +
                               Latin1(store::FormatAmount(t.second, m_mode.totalWidth)));
}

void SmallBalancesScreen::clear() {
    // The bounds are those of the last "&Display": what was shown is what is cleared.
    if (!m_displayed) {
        m_store.messages().beep();
        return;
    }
    m_date->complete();
    if (!m_mode.clear(m_date->latin1Text(), m_minimum, m_maximum)) return;
    reportDone(QStringLiteral("Small balances cleared"));
    accept();
}

}  // namespace ui
