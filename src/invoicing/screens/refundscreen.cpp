#include "invoicing/screens/refundscreen.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/messages.h"
#include "ui/entrybox.h"
#include "ui/printersink.h"

namespace invoicing::screens {

RefundScreen::RefundScreen(store::DataStore& store, const Refund& refund, QWidget* parent)
    : ui::Screen(store, parent), m_store(store), m_refund(refund) {
    setWindowTitle("Refund Cheque");
    setObjectName("rfd");
    setHelpTopic(50);
    auto* grid = new QGridLayout;
    m_payee = new ui::EntryBox(0, 32);
    m_payee->setLatin1Text(store::Trim(refund.payee));
    ui::AddLabelled(grid, 0, 0, "Payee", m_payee, 2);
    m_amount = new QLabel;
    ui::AddLabelled(grid, 1, 0, "Amount", m_amount);
    ui::SetValueText(m_amount, QString::fromLatin1(store::FormatAmount(refund.amount, 8).c_str()));
    grid->addWidget(new QLabel(refund.foreign ? "FOD" : "USD"), 1, 2);
    m_method = new QComboBox;
    m_method->addItems({"No Check", "Check"});
    ui::AddLabelled(grid, 2, 0, "Cheque Method", m_method);
    m_chequeNo = new ui::EntryBox(1, 6);
    m_chequeNo->setText(QString::number(ProposedRefundCheque(store, refund.foreign)));
    m_chequeLabel = ui::AddLabelled(grid, 3, 0, "&Check #", m_chequeNo);
    QPushButton* okButton = ui::MakeButton("&Ok");
    QPushButton* exitButton = ui::MakeButton("Exit");
    grid->addWidget(okButton, 4, 1);
    grid->addWidget(exitButton, 4, 2);
    grid->addWidget(new QLabel("For check printing and reference only"), 5, 0, 1, 3);
    setBodyLayout(grid);
    connect(m_method, &QComboBox::currentIndexChanged, this, &RefundScreen::methodChosen);
    connect(m_chequeNo, &ui::EntryBox::left, this,
            [this]() { m_chequeNo->setLatin1Text(CheckBoxOnLeaving(m_chequeNo->latin1Text())); });
    connect(okButton, &QPushButton::clicked, this, &RefundScreen::ok);
    connect(exitButton, &QPushButton::clicked, this, &RefundScreen::reject);
    m_sinkFactory = [this]() -> std::unique_ptr<store::ReportSink> {
        return std::make_unique<ui::PrinterSink>(m_store.messages(), this);
    };
}

void RefundScreen::setSinkFactory(std::function<std::unique_ptr<store::ReportSink>()> factory) {
    m_sinkFactory = std::move(factory);
}

void RefundScreen::methodChosen() {
    const bool handWritten = m_method->currentIndex() == 0;
    m_chequeNo->setVisible(handWritten);
    m_chequeLabel->setVisible(handWritten);
}

void RefundScreen::ok() {
    Refund r = m_refund;
    r.payee = m_payee->trimmedLatin1();
    std::int16_t number = static_cast<std::int16_t>(m_chequeNo->value());
    if (number == 0) number = ProposedRefundCheque(m_store, r.foreign);
    store::Status s;
    if (m_method->currentIndex() == 0) {
        s = FileHandWrittenRefund(m_store, r, number);
    } else {
        number = ProposedRefundCheque(m_store, r.foreign);
        const int height =
            m_store.settings.chequeSize11 == "Y" ? store::kPageHeight : store::kShortPageHeight;
        bool again = true;
        while (again) {
            std::unique_ptr<store::ReportSink> sink = m_sinkFactory();
            const store::ReportStatus opened = sink->open("Refund Cheque", height);
            if (!opened.ok()) {
                if (opened.outcome() == store::ReportOutcome::Failed) {
                    store::Tell(m_store.messages(), "No Font Selected", "Attention",
                                store::Icon::Warning);
                }
                return;
            }
            s = PrintRefundCheque(*sink, m_store.settings, r, number,
                                  store::TodayText(m_store.clock()));
            if (!sink->end().ok() || !s) {
                if (s.ok()) s = store::Status::Error(sink->status().message());
                break;
            }
            again = m_store.messages().ask("Reprint?", "", store::Icon::Question,
                                           store::Buttons::YesNo) == store::Answer::Yes;
        }
        if (s) s = FilePrintedRefund(m_store, r, number);
    }
    if (!s) {
        store::Tell(m_store.messages(), s.message(), "Attention", store::Icon::Warning);
        return;
    }
    accept();
}

}  // namespace invoicing::screens
