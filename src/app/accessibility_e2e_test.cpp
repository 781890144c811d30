// What a screen reader is given, through the real main window: the accessible text of the labels
// that show values, the labels of the lists, and the focus as screens open.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QWidget>

#include "app/mainwindow.h"
#include "app/testing/programdriver.h"
#include "store/datastore.h"
#include "store/dates.h"
#include "store/masterrecords.h"
#include "store/records/settingsrecord.h"

namespace app {
namespace {

using app::testing::ProgramDriver;

store::SettingsRecord SetUpBooks() {
    store::SettingsRecord s;
    s.agencyName = "GLOBE TRAVEL";
    s.yearEndDate = store::DateToDayNumber("31-12-25");
    s.firstStartMark = 33;  // the first start brings clients 100 and 101
    return s;
}

// Counts the controls that take the focus, in order.
class FocusLog : public QObject {
  public:
    FocusLog() { qApp->installEventFilter(this); }
    ~FocusLog() override { qApp->removeEventFilter(this); }
    QStringList in(const QWidget* window) const {
        QStringList names;
        for (const auto& [w, name] : m_seen) {
            if (w && w->window() == window) names << name;
        }
        return names;
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // The driver activates the screen again, which gives the same control the focus
            // again: that is not a second control.
            if (m_seen.empty() || m_seen.back().first != w) {
                m_seen.emplace_back(w, w->accessibleName().isEmpty()
                                           ? QString::fromLatin1(w->metaObject()->className())
                                           : w->accessibleName());
            }
        }
        return false;
    }

  private:
    std::vector<std::pair<QPointer<QWidget>, QString>> m_seen;
};

TEST(Accessibility, OneControlTakesTheFocusAsAScreenOpens) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    // Menu items, and buttons of the main window (marked "button").
    for (const QString item :
         {"&Client  > &Add Client", "&Client  > &Edit Client", "&Supplier > &Add Supplier",
          "&Supplier > &Edit Supplier", "&Client  > &Transactions", "&Supplier > &Transactions",
          "&Accounting > &Add Account", "&Accounting > &Edit Account",
          "&Accounting > &Transactions", "&Accounting > &Reconciliation > &Account Balancing",
          "&Accounting > &Reconciliation > &Bank Reconciliation", "&Client  > &Clear Balances",
          "&Supplier > &Clear Balances", "Sa&ve > &Save Data", "Sa&ve > &Restore Data",
          "button Chec&ks", "button &ARC"}) {
        FocusLog log;
        QStringList focused;
        run.onNextDialog([&](QDialog* screen) {
            ui::testing::Driver::settle();
            focused = log.in(screen);
            screen->reject();
        });
        if (item.startsWith("button ")) {
            run.press(item.mid(7));
        } else {
            run.chooseMenu(item);
        }
        EXPECT_EQ(focused.size(), 1)
            << item.toStdString() << ": " << focused.join(", ").toStdString();
    }
}

// The accessible name of a control's label, one per label relation.
QStringList LabelsOf(QWidget* control) {
    QStringList labels;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
        labels << label->text(QAccessible::Name);
    }
    return labels;
}

// A label that shows a value keeps its name and is read with the value as its description,
// which follows the value (Qt's label has no text interface of its own to read).
void ExpectReadAs(QWidget* label, const QString& name, const QString& value) {
    ASSERT_NE(label, nullptr) << name.toStdString();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    EXPECT_EQ(iface->text(QAccessible::Name), name);
    EXPECT_EQ(iface->text(QAccessible::Description), value) << name.toStdString();
}

TEST(Accessibility, ValueLabelsAreReadWithTheValueTheyShow) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());

    ExpectReadAs(run.find("Invoice Number"), "Invoice Number", "");
    run.press("&New Invoice");
    const QString proposed = run.text("Invoice Number");
    EXPECT_TRUE(proposed.contains("1000")) << proposed.toStdString();
    ExpectReadAs(run.find("Invoice Number"), "Invoice Number", proposed);
    ExpectReadAs(run.find("Detail Line"), "Detail Line", run.text("Detail Line"));

    run.onNextDialog([&](QDialog* screen) {
        ExpectReadAs(run.find("Number"), "Number", "No.");
        run.enter("Client /Agent", "101");
        ExpectReadAs(run.find("Number"), "Number",
                     QString::fromStdString(store::NumberCaption(101)));
        const QString totals = run.text("Totals");
        EXPECT_TRUE(totals.contains('\n')) << totals.toStdString();
        ExpectReadAs(run.find("Totals"), "Totals", totals);
        screen->reject();
    });
    run.chooseMenu("&Client  > &Edit Client");
}

TEST(Accessibility, ListsHaveLabelsOfTheirOwnAndAGroupIsNoControlsLabel) {
    ProgramDriver run;
    run.writeSettings(SetUpBooks());
    ASSERT_TRUE(run.start());
    for (const char* list : {"Currency", "Payment Method"}) {
        EXPECT_EQ(LabelsOf(run.control(list)), QStringList{list}) << list;
    }
    run.onNextDialog([&](QDialog* screen) {
        for (const char* control : {"Currency", "Bank", "Method", "Date", "Total Am't"}) {
            EXPECT_EQ(LabelsOf(run.control(control)), QStringList{control}) << control;
        }
        screen->reject();
    });
    run.chooseMenu("&Client  > &Transactions");
}

}  // namespace
}  // namespace app
