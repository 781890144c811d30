#pragma once

// The Invoice Comments screen (`cmt`, "Invoice Comments"), opened by the main window's "Invoice"
// command for the invoice whose number stood in its "Invoice" box: the stock comment list with
// "Add" and "Del", six comment boxes printed on the invoice, the consultant, the client's name
// and e-mail address, "&Print", which prints the invoice on the form the settings choose, and
// "&Email", which sends the invoice as an HTML page (invoicing/invoicepage.h) to the address in
// "Email Address" through the sender the program gives (ui/mailsender.h); the progress line
// under the boxes shows each step. While a message is being sent the screen stays open and a
// second "&Email" waits. Without a sender the button stays disabled.
//
// The screen is not modal: the main window stays usable while it is open. It belongs to the
// invoice it was opened for: "&Print" prints that invoice, and closing the screen stores the
// codes of its boxes into that invoice (invoicing::StoreCommentCodes), whatever the main window
// shows by then. A failed store shows why and keeps the screen open with its boxes as they are.
//
// A box's code is the position of the stock comment it was filled from. Clicking a box (or
// pressing Insert in it) copies the comment list's text into it. On leaving box 1 its code
// becomes the position of the comment chosen in the list when the box holds that comment's text,
// else the first stock comment with the box's text, else 0; boxes 2 to 6 take the first stock
// comment with their text, and keep their code when they are empty or match none. After "Add"
// or "Del" the codes follow their comments to their new positions.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "invoicing/comments.h"
#include "invoicing/invoiceprint.h"
#include "store/reportsink.h"
#include "ui/mailsender.h"
#include "ui/screen.h"

class QComboBox;
class QPushButton;

namespace ui {
class EntryBox;
}

namespace invoicing::screens {

inline constexpr int kCommentsHelpTopic = 30;

class CommentsScreen : public ui::Screen {
    Q_OBJECT
  public:
    CommentsScreen(store::DataStore& store, std::int32_t invoiceNo, QWidget* parent = nullptr,
                   const ui::MailSenderFactory& senders = {});

    std::int32_t invoiceNo() const { return m_invoiceNo; }
    // The codes the boxes hold now (box 1, boxes 2 to 6).
    CommentCodes codes() const;

    // Where "&Print" sends the invoice: the printer by default; tests give a capture sink.
    using SinkFactory = std::function<std::unique_ptr<store::ReportSink>()>;
    void setSinkFactory(SinkFactory factory) { m_sinkFactory = std::move(factory); }

    void print();
    void email();
    ui::MailLink* mailLink() const { return m_mail; }
    void addComment();
    void deleteComment();
    // Stores the codes into the invoice and closes the screen. When the store fails the reason
    // is shown; the screen then stays open when `stayOnFailure`, else it closes all the same
    // (shut-down). True when the screen closed.
    bool storeAndClose(bool stayOnFailure);

  public slots:
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void setTips();
    void reloadList();
    // After a change of the stock comment list: tells why a failed one left the list as it was;
    // after one done, moves the codes in the boxes with their comments and reloads the list.
    void finishListChange(const store::Status& s, CommentChange change, const CommentMoves& moves);
    InvoicePrintRequest request() const;
    void boxLeft(int box);
    void copyListText(int box);
    int chosenPosition() const;

    store::DataStore& m_store;
    std::int32_t m_invoiceNo;
    std::vector<StockComment> m_comments;  // the list's entries, row by row
    std::array<int, kCommentBoxes> m_codes{};
    SinkFactory m_sinkFactory;
    ui::MailLink* m_mail = nullptr;
    bool m_closing = false;

    QComboBox* m_list = nullptr;
    ui::EntryBox* m_listBox = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_del = nullptr;
    std::array<ui::EntryBox*, kCommentBoxes> m_boxes{};
    ui::EntryBox* m_consultant = nullptr;
    ui::EntryBox* m_clientName = nullptr;
    ui::EntryBox* m_email = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_emailButton = nullptr;
    QPushButton* m_close = nullptr;
};

}  // namespace invoicing::screens
