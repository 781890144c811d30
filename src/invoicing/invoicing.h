#pragma once

// The invoicing front door: the headers the main window uses. None of them includes a Qt
// header; the invoice screen itself (invoicing/screens/invoicescreen.h) is the widget the main
// window holds as its body and is included where it is installed.

// The books (invoicing_core).
#include "invoicing/posting.h"  // saving and posting an invoice, the accounts it posts to

// The screens (invoicing_screens), as the main window opens them.
#include "invoicing/screens/detailscreens.h"  // the "&Detail" inquiry
