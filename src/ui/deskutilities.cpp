#include "ui/deskutilities.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "ui/fixedfont.h"
#include "ui/screen.h"

namespace ui {

QString ProgramVersion() { return QStringLiteral(ORVEL_VERSION); }

namespace {

constexpr int kMaxEntryDigits = 15;

QWidget* OwnerWindow(QWidget* parent) { return parent ? parent->window() : nullptr; }

class CalculatorDialog : public QDialog {
  public:
    explicit CalculatorDialog(QWidget* parent) : QDialog(parent) {
        setWindowTitle(QStringLiteral("Calculator"));
        setObjectName(QStringLiteral("Calculator"));
        setAttribute(Qt::WA_DeleteOnClose);

        m_display = new QLineEdit(this);
        m_display->setReadOnly(true);
        m_display->setAlignment(Qt::AlignRight);
        m_display->setFont(FixedFont(14));
        // The display holds the focus, so a screen reader reads the figure and its changes;
        // the keys typed there go to the calculator.
        m_display->setFocusPolicy(Qt::StrongFocus);
        m_display->installEventFilter(this);
        SetAccessibleName(m_display, QStringLiteral("Display"));

        auto* grid = new QGridLayout;
        // Caption, key sent to the engine, row, column.
        struct Key {
            const char* caption;
            char key;
            int row;
            int column;
        };
        static const Key keys[] = {
            {"C", 'C', 0, 0}, {"CE", 'E', 0, 1}, {"+/-", 'N', 0, 2}, {"%", '%', 0, 3},
            {"7", '7', 1, 0}, {"8", '8', 1, 1},  {"9", '9', 1, 2},   {"/", '/', 1, 3},
            {"4", '4', 2, 0}, {"5", '5', 2, 1},  {"6", '6', 2, 2},   {"*", '*', 2, 3},
            {"1", '1', 3, 0}, {"2", '2', 3, 1},  {"3", '3', 3, 2},   {"-", '-', 3, 3},
            {"0", '0', 4, 0}, {".", '.', 4, 1},  {"=", '=', 4, 2},   {"+", '+', 4, 3},
        };
        for (const Key& k : keys) {
            QPushButton* b = MakeButton(QString::fromLatin1(k.caption), this);
            b->setAutoDefault(false);
            b->setFocusPolicy(Qt::NoFocus);
            const QChar key = QLatin1Char(k.key);
            connect(b, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(b, k.row, k.column);
        }

        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_display);
        layout->addLayout(grid);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        refresh();
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!pressKey(event)) QDialog::keyPressEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_display && event->type() == QEvent::KeyPress)
            return pressKey(static_cast<QKeyEvent*>(event));
        return QDialog::eventFilter(watched, event);
    }

  private:
    // A calculator key: pressed, true; any other key is left to the window (Escape closes it).
    bool pressKey(QKeyEvent* event) {
        switch (event->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                press(QLatin1Char('='));
                return true;
            case Qt::Key_Backspace:
                press(QLatin1Char('\b'));
                return true;
            case Qt::Key_Delete:
                press(QLatin1Char('E'));
                return true;
            default:
                break;
        }
        const QString t = event->text();
        if (t.size() == 1 && QStringLiteral("0123456789.+-*/=%cC").contains(t)) {
            press(t.at(0).toUpper());
            return true;
        }
        return false;
    }

    void press(QChar key) {
        m_engine.press(key);
        refresh();
    }
    void refresh() { m_display->setText(m_engine.display()); }

    CalculatorEngine m_engine;
    QLineEdit* m_display;
};

}  // namespace

void CalculatorEngine::press(const QString& keys) {
    for (const QChar k : keys) press(k);
}

void CalculatorEngine::press(QChar key) {
    const char k = key.toLatin1();
    if (k == 'C') {
        *this = CalculatorEngine();
        return;
    }
    if (m_error) return;
    if (k >= '0' && k <= '9') {
        if (m_entry == QLatin1String("0")) m_entry.clear();
        if (m_entry.size() < kMaxEntryDigits) m_entry += key;
    } else if (k == '.') {
        if (m_entry.contains(QLatin1Char('.'))) return;
        if (m_entry.isEmpty() || m_entry == QLatin1String("-")) m_entry += QLatin1Char('0');
        m_entry += key;
    } else if (k == '+' || k == '-' || k == '*' || k == '/') {
        if (!m_entry.isEmpty()) apply();
        if (!m_error) m_pending = key;
    } else if (k == '=') {
        if (!m_entry.isEmpty()) apply();
        m_pending = QChar();
    } else if (k == '%') {
        const double entry = m_entry.toDouble();
        const double percent = m_pending.isNull() ? entry / 100 : m_accumulator * entry / 100;
        m_entry = QString::number(percent, 'g', kMaxEntryDigits);
    } else if (k == 'E') {
        m_entry.clear();
    } else if (k == 'N') {
        if (m_entry.isEmpty()) m_entry = QString::number(m_accumulator, 'g', kMaxEntryDigits);
        m_entry =
            m_entry.startsWith(QLatin1Char('-')) ? m_entry.mid(1) : QLatin1Char('-') + m_entry;
    } else if (k == '\b') {
        m_entry.chop(1);
    }
}

void CalculatorEngine::apply() {
    const double operand = m_entry.toDouble();
    m_entry.clear();
    switch (m_pending.toLatin1()) {
        case '+':
            m_accumulator += operand;
            break;
        case '-':
            m_accumulator -= operand;
            break;
        case '*':
            m_accumulator *= operand;
            break;
        case '/':
            if (operand == 0) {
                m_error = true;
                return;
            }
            m_accumulator /= operand;
            break;
        default:
            m_accumulator = operand;
            break;
    }
    if (!std::isfinite(m_accumulator)) m_error = true;
}

QString CalculatorEngine::display() const {
    if (m_error) return QStringLiteral("Error");
    if (!m_entry.isEmpty()) return m_entry;
    return QString::number(m_accumulator, 'g', 12);
}

QDialog* ShowCalculator(QWidget* parent) {
    auto* dialog = new CalculatorDialog(OwnerWindow(parent));
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

QDialog* ShowCalendar(QWidget* parent) {
    auto* dialog = new QDialog(OwnerWindow(parent));
    dialog->setWindowTitle(QStringLiteral("Calendar"));
    dialog->setObjectName(QStringLiteral("Calendar"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);

    auto* calendar = new QCalendarWidget(dialog);
    calendar->setObjectName(QStringLiteral("Month"));
    // The calendar hands the focus to its grid of days: the grid is the control a screen reader
    // names "Month".
    if (auto* days = calendar->findChild<QAbstractItemView*>()) {
        days->setAccessibleName(QStringLiteral("Month"));
    } else {
        calendar->setAccessibleName(QStringLiteral("Month"));
    }
    calendar->setGridVisible(true);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QPushButton* today = buttons->addButton(QStringLiteral("&Today"), QDialogButtonBox::ActionRole);
    SetAccessibleName(today, today->text());
    QObject::connect(today, &QPushButton::clicked, calendar,
                     [calendar] { calendar->setSelectedDate(QDate::currentDate()); });
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);

    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(calendar);
    layout->addWidget(buttons);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

void ShowAbout(QWidget* parent) {
    const QString name = QString::fromLatin1(kProgramName);
    QMessageBox::about(OwnerWindow(parent), QStringLiteral("About ") + name,
                       QStringLiteral("<h3>%1</h3><p>Version %2</p>"
                                      "<p>Accounting for travel agencies: invoices, receivables, "
                                      "payables, general ledger, commissions, payroll and "
                                      "travel documents.</p>")
                           .arg(name, ProgramVersion()));
}

}  // namespace ui
