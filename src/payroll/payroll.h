#pragma once

// The payroll's front door: the headers other subsystems and the main window use. None of them
// includes a Qt header, so a core can include this one; the screen openers link with
// payroll_screens only.

// The books (payroll_core).
#include "payroll/employees.h"      // employee records, look-up, payroll defaults
#include "payroll/paycalc.h"        // the pay calculation
#include "payroll/paylist.h"        // pay list and payroll detail purge
#include "payroll/pays.h"           // a pay and its reversal
#include "payroll/taxremittance.h"  // payroll and commission-tax remittance

// The screens (payroll_screens), as the main window opens them.
#include "payroll/screens/payrollscreens.h"
