#pragma once

// The desk utilities: a four-function calculator, a month calendar and the About box. The
// calculator and calendar are small windows beside the screen that opened them (children of its
// window, so they work over a modal screen); each call opens a new one, deleted when closed.

#include <QString>

class QDialog;
class QWidget;

namespace ui {

inline constexpr const char* kProgramName = "Orvel for Travel";
// The program's version ("0.1.0").
QString ProgramVersion();

QDialog* ShowCalculator(QWidget* parent);
QDialog* ShowCalendar(QWidget* parent);
// Modal: returns when the box is closed.
void ShowAbout(QWidget* parent);

// The calculator's arithmetic: keys as on a pocket calculator, worked left to right
// ("2+3*4=" gives 20). Keys: digits, ".", "+", "-", "*", "/", "=", "%" (the entry as a
// percentage of the pending operand), "C" (clear all), "E" (clear the entry), "N" (change the
// entry's sign), Backspace as '\b'. Division by zero shows "Error" until "C".
class CalculatorEngine {
  public:
    void press(QChar key);
    void press(const QString& keys);
    QString display() const;

  private:
    void apply();
    double m_accumulator = 0;
    QChar m_pending;  // operator awaiting its right operand; null when none
    QString m_entry;  // digits being typed; empty when showing the accumulator
    bool m_error = false;
};

}  // namespace ui
