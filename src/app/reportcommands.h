#pragma once

// The report commands of the main window: the menu items of the client, supplier and
// accounting reports, which open the report selection screen with their kind, the List of
// Accounts, and the printer route of the invoice detail inquiry.
//
// The selection screen is opened without blocking the main window, so that the "&Detail" button
// stays reachable: "&Detail" pressed while a selection screen is open with "&Print" chosen
// prints the inquiry, and closes the screen either way. One selection screen is open at a time;
// a report command closes the one before.
//
// Where printed reports go: a ReportOutput (a child of the main window, found with findChild)
// makes their printer sinks; tests give it a factory of capture sinks.

#include <QObject>
#include <functional>
#include <memory>

#include "store/reportsink.h"

namespace app {

class MainWindow;

class ReportOutput : public QObject {
    Q_OBJECT
  public:
    using Factory = std::function<std::unique_ptr<store::ReportSink>()>;
    explicit ReportOutput(MainWindow& window);

    // The sink of a printed report: the printer (dialogs over the main window), or the factory's.
    std::unique_ptr<store::ReportSink> printer();
    void setPrinterFactory(Factory factory) { m_factory = std::move(factory); }

  private:
    MainWindow& m_window;
    Factory m_factory;
};

}  // namespace app
