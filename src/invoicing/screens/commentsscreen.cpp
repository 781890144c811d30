#include "invoicing/screens/commentsscreen.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "invoicing/invoicepage.h"
#include "invoicing/invoiceprint.h"
#include "store/coding.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/clientrecord.h"
#include "ui/entrybox.h"
#include "ui/printersink.h"

namespace invoicing::screens {

namespace {

const char* const kBoxTip = " Click to transfer text from drop-down list and add to invoice";

}  // namespace

CommentsScreen::CommentsScreen(store::DataStore& store, std::int32_t invoiceNo, QWidget* parent,
                               const ui::MailSenderFactory& senders)
    : ui::Screen(store, parent), m_store(store), m_invoiceNo(invoiceNo) {
    setWindowTitle(QStringLiteral("Invoice Comments"));
    setObjectName(QStringLiteral("cmt"));
    setHelpTopic(kCommentsHelpTopic);
    // Closing stores the comments: there is no typed work to throw away.
    setAsksBeforeDiscarding(false);
    m_sinkFactory = [this] {
        auto printer = std::make_unique<ui::PrinterSink>(m_store.messages(), this);
        printer->setFormFont(
            QFont(ui::Latin1(InvoiceFontName(m_store.settings)), kInvoiceFontSize));
        return printer;
    };
    m_mail = new ui::MailLink(store, senders, this);
    build();
    setTips();

    store::InvoiceRecord inv;
    const bool found = store::FindInvoice(m_store, m_invoiceNo, &inv);
    store::ClientRecord client;
    if (found && store::FindClient(m_store, inv.clientNo, &client)) {
        m_clientName->setLatin1Text(store::Trim(inv.invoiceName));
        m_email->setLatin1Text(store::Trim(client.email));
    }
    reloadList();
    const std::string consultant = store::Trim(m_store.settings.logoAddress);
    if (consultant >= "1") m_consultant->setLatin1Text(consultant);
    if (found) {
        const CommentCodes stored = StoredCommentCodes(inv);
        m_codes[0] = stored.box1;
        for (std::size_t i = 0; i < stored.others.size(); ++i) m_codes[i + 1] = stored.others[i];
        for (std::size_t i = 0; i < m_boxes.size(); ++i) {
            if (m_codes[i] > 0) m_boxes[i]->setLatin1Text(StockCommentAt(m_comments, m_codes[i]));
        }
    }
}

void CommentsScreen::build() {
    QWidget* b = body();
    m_listBox = new ui::EntryBox(0, static_cast<int>(kCommentWidth));
    m_list = new QComboBox(b);
    m_list->setEditable(true);
    m_list->setLineEdit(m_listBox);
    m_list->setInsertPolicy(QComboBox::NoInsert);
    m_list->setMaxVisibleItems(15);
    m_list->setMinimumContentsLength(40);
    m_add = ui::MakeCommandButton(QStringLiteral("Add"), b);
    m_del = ui::MakeCommandButton(QStringLiteral("Del"), b);

    auto* listRow = new QHBoxLayout;
    listRow->addWidget(ui::MakeLabel(QStringLiteral("Stock Co&mments"), m_list));
    listRow->addWidget(m_list, 1);
    listRow->addWidget(m_add);
    listRow->addWidget(m_del);

    auto* printed = new QGroupBox(QStringLiteral("Printed on the Invoice"), b);
    auto* boxes = new QVBoxLayout;
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        m_boxes[i] = new ui::EntryBox(0, static_cast<int>(kCommentWidth));
        ui::SetAccessibleName(m_boxes[i], QStringLiteral("Comment %1").arg(i + 1));
        m_boxes[i]->setAccessibleDescription(
            QStringLiteral("Click, or press Insert, to copy the stock comment shown above"));
        m_boxes[i]->installEventFilter(this);
        boxes->addWidget(m_boxes[i]);
        const int box = static_cast<int>(i);
        connect(m_boxes[i], &ui::EntryBox::left, this, [this, box] { boxLeft(box); });
    }
    ui::SetGroupLayout(printed, boxes);

    m_consultant = new ui::EntryBox(0, 50);
    m_clientName = new ui::EntryBox(0, 32);
    m_email = new ui::EntryBox(4, 40);
    auto* grid = new QGridLayout;
    ui::AddLabelled(grid, 0, 0, QStringLiteral("&Consultant "), m_consultant);
    ui::AddLabelled(grid, 1, 0, QStringLiteral("Client Name"), m_clientName);
    ui::AddLabelled(grid, 2, 0, QStringLiteral("Email Address"), m_email);

    m_emailButton = ui::MakeCommandButton(QStringLiteral("&Email"), b);
    m_emailButton->setEnabled(m_mail->available());
    m_print = ui::MakeCommandButton(QStringLiteral("&Print"), b);
    m_close = ui::MakeCommandButton(QStringLiteral("C&lose"), b);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_mail->statusLine(), 1);
    buttons->addWidget(m_emailButton);
    buttons->addWidget(m_print);
    buttons->addWidget(m_close);

    auto* column = new QVBoxLayout;
    column->addLayout(listRow);
    column->addWidget(printed);
    column->addLayout(grid);
    column->addLayout(buttons);
    setBodyLayout(column);

    setTabOrder(m_list, m_add);
    setTabOrder(m_add, m_del);
    setTabOrder(m_del, m_boxes[0]);
    for (std::size_t i = 1; i < m_boxes.size(); ++i) setTabOrder(m_boxes[i - 1], m_boxes[i]);
    setTabOrder(m_boxes.back(), m_consultant);
    setTabOrder(m_consultant, m_clientName);
    setTabOrder(m_clientName, m_email);
    setTabOrder(m_email, m_emailButton);
    setTabOrder(m_emailButton, m_print);
    setTabOrder(m_print, m_close);

    connect(m_add, &QPushButton::clicked, this, &CommentsScreen::addComment);
    connect(m_del, &QPushButton::clicked, this, &CommentsScreen::deleteComment);
    connect(m_print, &QPushButton::clicked, this, &CommentsScreen::print);
    connect(m_emailButton, &QPushButton::clicked, this, &CommentsScreen::email);
    connect(m_close, &QPushButton::clicked, this, &CommentsScreen::reject);
}

void CommentsScreen::setTips() {
    setTip(m_add, QStringLiteral(" Click to add text to drop-down list"));
    setTip(m_del, QStringLiteral(" Click to delete displayed text in drop-down list"));
    for (ui::EntryBox* box : m_boxes) setTip(box, QString::fromLatin1(kBoxTip));
    setTip(m_emailButton, QStringLiteral(" Send invoice via email"));
    setTip(m_print,
           QStringLiteral(
               " Prints 7 inch or 11 inch invoice depending selection in default settings"));
    setTip(m_clientName, QStringLiteral(" Client's name"));
    setTip(m_email, QStringLiteral(" Client's email address"));
    setTip(m_consultant, QStringLiteral(" Enter consultant's name for printing on invoice"));
    setTip(m_list, QStringLiteral(" Enter text and add or select for printing or deletion"));
}

void CommentsScreen::reloadList() {
    m_comments = LoadStockComments(m_store);
    m_list->clear();
    for (const StockComment& c : m_comments) m_list->addItem(ui::Latin1(c.text));
    m_list->setCurrentIndex(-1);
    m_list->setEditText(QString());
}

CommentCodes CommentsScreen::codes() const {
    CommentCodes c;
    c.box1 = m_codes[0];
    for (std::size_t i = 0; i < c.others.size(); ++i) c.others[i] = m_codes[i + 1];
    return c;
}

int CommentsScreen::chosenPosition() const {
    const int row = m_list->currentIndex();
    if (row < 0 || row >= static_cast<int>(m_comments.size())) return 0;
    return m_comments[static_cast<std::size_t>(row)].position;
}

void CommentsScreen::boxLeft(int box) {
    const std::string text = m_boxes[static_cast<std::size_t>(box)]->trimmedLatin1();
    if (text.empty()) return;
    int& code = m_codes[static_cast<std::size_t>(box)];
    if (box == 0) {
        // The comment chosen in the list, when the box holds its text: a typed text never takes
        // the code of whatever the list happens to show.
        const int chosen = chosenPosition();
        code = chosen > 0 && StockCommentAt(m_comments, chosen) == text
                   ? chosen
                   : FindStockComment(m_comments, text);
        return;
    }
    if (const int found = FindStockComment(m_comments, text); found > 0) code = found;
}

void CommentsScreen::copyListText(int box) {
    const QString text = m_list->currentText().trimmed();
    if (text.isEmpty()) return;
    m_boxes[static_cast<std::size_t>(box)]->setText(text);
}

bool CommentsScreen::eventFilter(QObject* watched, QEvent* event) {
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (watched != m_boxes[i]) continue;
        if (event->type() == QEvent::MouseButtonPress) {
            copyListText(static_cast<int>(i));
        } else if (event->type() == QEvent::KeyPress &&
                   static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert &&
                   static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            copyListText(static_cast<int>(i));
            return true;
        }
        break;
    }
    return ui::Screen::eventFilter(watched, event);
}

void CommentsScreen::addComment() {
    CommentChange change{};
    CommentMoves moves{};
    const store::Status s = AddStockComment(m_store, m_listBox->latin1Text(), &change, &moves);
    finishListChange(s, change, moves);
}

void CommentsScreen::deleteComment() {
    // The entry chosen in the list, as long as its text is the one shown.
    const std::string shown = m_listBox->trimmedLatin1();
    int position = chosenPosition();
    if (position == 0 || StockCommentAt(m_comments, position) != shown) return;
    CommentChange change{};
    CommentMoves moves{};
    const store::Status s = DeleteStockComment(m_store, position, &change, &moves);
    finishListChange(s, change, moves);
}

void CommentsScreen::finishListChange(const store::Status& s, CommentChange change,
                                      const CommentMoves& moves) {
    if (!s.ok()) {
        store::Tell(m_store.messages(), s.message() + " The comment list was not changed.",
                    "Attention", store::Icon::Warning);
        return;
    }
    if (change != CommentChange::Done) return;
    for (int& code : m_codes) {
        if (code > 0 && code <= kStockCommentCount) code = moves[static_cast<std::size_t>(code)];
    }
    reloadList();
}

InvoicePrintRequest CommentsScreen::request() const {
    InvoicePrintRequest request;
    request.invoiceNo = m_invoiceNo;
    request.consultant = m_consultant->latin1Text();
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        request.comments[i] = m_boxes[i]->latin1Text();
    }
    return request;
}

void CommentsScreen::print() {
    if (InvoiceFormPositions(m_store.settings) == 0) return;
    const InvoicePrintRequest printed = request();
    store::BusyPointer busy(m_store.messages());
    std::unique_ptr<store::ReportSink> sink = m_sinkFactory();
    (void)PrintInvoice(m_store, printed, *sink);
}

void CommentsScreen::email() {
    if (!m_mail->mayClose()) return;  // a message is still being sent
    const std::string page = InvoicePage(m_store, request());
    if (page.empty()) {
        store::Tell(m_store.messages(), "Invoice Not Found!", "Attention", store::Icon::Warning);
        return;
    }
    store::html::MailRecipient to;
    to.name = m_clientName->trimmedLatin1();
    to.address = m_email->trimmedLatin1();
    (void)m_mail->send(to, InvoiceMailSubject(m_invoiceNo), page);
}

bool CommentsScreen::storeAndClose(bool stayOnFailure) {
    if (m_closing) return true;
    // A message being sent keeps the screen open; at shut-down the send is dropped.
    if (stayOnFailure && !m_mail->mayClose()) return false;
    // Closing while a box has the focus counts as leaving it.
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        if (m_boxes[i]->hasFocus()) boxLeft(static_cast<int>(i));
    }
    if (m_store.file(store::FileId::Invoices).isOpen()) {
        const store::Status s = StoreCommentCodes(m_store, m_invoiceNo, codes());
        if (!s.ok()) {
            store::Tell(m_store.messages(), s.message() + " The comments were not stored.",
                        "Attention", store::Icon::Warning);
            if (stayOnFailure) return false;
        }
    }
    m_closing = true;
    ui::Screen::reject();
    return true;
}

void CommentsScreen::reject() { (void)storeAndClose(true); }

}  // namespace invoicing::screens
