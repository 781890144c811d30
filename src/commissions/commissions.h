#pragma once

// The commissions' front door: the headers the main window uses. None of them includes a Qt
// header; the screen openers link with commissions_screens only.

// The books (commissions_core).
#include "commissions/agentcommissions.h"  // agents' invoices, the statement and commission run
#include "commissions/miscincome.h"        // the miscellaneous-income register and its posting

// The screens (commissions_screens), as the main window opens them.
#include "commissions/screens/commissionsscreens.h"  // Agent Commissions, Miscellaneous Income
