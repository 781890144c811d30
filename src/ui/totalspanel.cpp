#include "ui/totalspanel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/fixedfont.h"
#include "ui/screen.h"

namespace ui {

TotalsPanel MakeTotalsPanel(QWidget* parent) {
    TotalsPanel p;
    p.box = new QGroupBox(QStringLiteral("Totals"), parent);
    p.box->setObjectName(QStringLiteral("Totals Panel"));
    p.totals = new QLabel(p.box);
    SetAccessibleName(p.totals, QStringLiteral("Totals"));
    p.totals->setFont(FixedFont(10));
    p.totals->setTextInteractionFlags(Qt::TextSelectableByMouse);
    p.overridePanel = new QWidget(p.box);
    p.overridePanel->setObjectName(QStringLiteral("Override Panel"));
    p.amount = new EntryBox(2, 12, p.overridePanel);
    SetAccessibleName(p.amount, QStringLiteral("Override Amount"));
    p.totalButton = MakeCommandButton(QStringLiteral("T"), p.overridePanel);
    p.balanceButton = MakeCommandButton(QStringLiteral("B"), p.overridePanel);
    auto* overrideRow = new QHBoxLayout(p.overridePanel);
    overrideRow->setContentsMargins(0, 0, 0, 0);
    overrideRow->addWidget(p.amount, 1);
    overrideRow->addWidget(p.totalButton);
    overrideRow->addWidget(p.balanceButton);
    auto* totals = new QVBoxLayout;
    totals->addWidget(p.totals);
    totals->addWidget(p.overridePanel);
    SetGroupLayout(p.box, totals);
    return p;
}

}  // namespace ui
