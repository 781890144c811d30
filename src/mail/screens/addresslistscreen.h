#pragma once

// The Address Mailing List screen (`ssel`): the client classes chosen from the class list
// (Enter or a click adds one to the selection list; Delete removes the highlighted line), and
// "Continue", which writes the names and postal addresses of those clients into a CSV file in
// the working directory for mail merges: the class's own file for one class, "Address.txt" for
// several (the clients of any class chosen).

#include "ui/screen.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace mail::screens {

inline constexpr int kAddressListHelpTopic = 20;

class AddressListScreen : public ui::Screen {
    Q_OBJECT
  public:
    explicit AddressListScreen(store::DataStore& store, QWidget* parent = nullptr);

    void addClass(int position);
    void proceed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    store::DataStore& m_store;
    QListWidget* m_classes = nullptr;
    QListWidget* m_chosen = nullptr;
    QLabel* m_total = nullptr;
    QPushButton* m_continue = nullptr;
    QPushButton* m_exit = nullptr;
};

}  // namespace mail::screens
