#pragma once

// Gives the main window's menu items and command buttons the screens of the subsystems. The
// window wires its own commands (settings, indexes, printer, help, desk utilities, exit); each
// subsystem's screens are wired here as they are built.

#include <cstdint>
#include <functional>

#include "ui/mailsenderfactory.h"

namespace store {
class DataStore;
}

namespace app {

class MainWindow;

void WireCommands(MainWindow& window);
// Agent Commissions and Miscellaneous Income (commissionscommands.cpp).
void WireCommissionsCommands(MainWindow& window);
// The settlement commands: ARC, bank reconciliation, clear balances (settlementcommands.cpp).
void WireSettlementCommands(MainWindow& window);
// The payroll's items (payrollcommands.cpp), wired at the end of WireCommands.
void WirePayrollCommands(MainWindow& window);

// The report commands and the report selection screen (reportcommands.cpp).
void WireReportCommands(MainWindow& window);
// The travel documents' commands (travelcommands.cpp), wired last.
void WireTravelCommands(MainWindow& window);
// Save and restore of the data files (backupcommands.cpp).
void WireBackupCommands(MainWindow& window);
// The year end and the purges of the Maintenance menu (yearendcommands.cpp).
void WireYearEndCommands(MainWindow& window);
// E-mail (mailcommands.cpp): the SMTP sender the sending screens use, and the client mailing
// commands; `invoiceClient` gives the client number the invoice screen shows.
ui::MailSenderFactory MailSenders(store::DataStore& store);
void WireMailCommands(MainWindow& window, std::function<std::int16_t()> invoiceClient);

}  // namespace app
