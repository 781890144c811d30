#pragma once

// The invoice being entered on the main window, as plain values: what the boxes hold, the state
// of the screen, the invoice, client and agent found, and the detail lines kept in the scratch
// file pyx. The screen moves values between its boxes and this form; the operations here and in
// posting.h do the work.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "invoicing/amounts.h"
#include "invoicing/scratchfile.h"
#include "store/datastore.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"
#include "store/status.h"

namespace invoicing {

enum class FormState { Idle, New, Edit, Saved };

// The payment list, in screen order.
enum class PaymentMethod { Cheque, Cash, CreditCard, DebitCredit };
inline constexpr std::array<const char*, 4> kPaymentMethodTexts = {"CHEQUE", "CASH", "CRED. CARD",
                                                                   "DEBIT-CRED."};

// The six boxes of the passenger screen.
struct BilledParty {
    std::string name, street, street2, city, zip, phone;
};

struct InvoiceForm {
    FormState state = FormState::Idle;
    std::int32_t proposedNo = 0;     // new invoice: the number "&New Invoice" proposed
    int recordNo = 0;                // edit: the record the invoice was read from
    store::InvoiceRecord invoice;    // edit: the invoice as stored
    std::int16_t clientNo = 0;       // the client chosen; 0 = none
    std::int16_t agentClientNo = 0;  // the agent's client record found by "Agent"; 0 = none

    std::string acctDate, invoiceDate, dueDate, departDate, returnDate;
    std::string agentText;      // "Agent"
    std::string agentRateText;  // "Agent Comm "
    bool foreign = false;       // the currency list shows " FOD "
    PaymentMethod payment = PaymentMethod::Cheque;
    std::string chequeNoText;  // "Check No."
    std::string totalCash;     // "TOTAL CASH"
    std::string totalService;  // "Total Service "
    std::array<std::string, store::InvoiceRecord::kPassengerCount> passengers;
    std::string travelFrom, travelTo;
    std::string editLetter;  // "N" on a new invoice, the next edit letter on an edit
    std::int16_t serviceIndex = 0;

    // The passenger screen's boxes while it is kept (after "&Continue"); `billedNameChange` when
    // it was opened by "Edit &Invoice (Client Name)" (mode "NAM").
    std::optional<BilledParty> passengerScreen;
    bool billedNameChange = false;

    std::string cardNumber1, cardNumber2;  // typed on detail lines 1 and 2
    std::array<CommissionEntry, kDetailLines> commissionEntry{};
};

// The boxes of one detail line, as values.
struct LineBoxes {
    std::int16_t supplierNo = 0;
    std::int16_t pax = 0;
    double baseCost = 0, tax1 = 0, tax2 = 0, card = 0, commission = 0, baseFare = 0, stdFare = 0;
    std::string commTaxFlag = "N";
    std::string reference;
    bool conjunction = false;
    std::string cardNumber;  // "Credit Card No." (lines 1 and 2)
};

// A corporate or sales-agent client (class "C" or "S") is billed through the passenger screen:
// the invoice carries the name and address typed there rather than the client's own.
bool BilledByPassenger(const store::ClientRecord& client);

// What choosing a client puts on the screen.
struct ClientChoice {
    store::ClientRecord client;
    std::string agentText;                     // for "Agent"; empty: the box is left as it is
    std::optional<std::string> agentRateText;  // class "S": "Agent Comm " enabled, showing this
    bool openPassengerScreen = false;          // a new invoice billed by passenger
};

// Choosing client `clientNo` in "Client": it becomes the form's client. The client's agent
// number goes to "Agent" when it has one; a sales agent (class "S") brings its regular rate for
// "Agent Comm "; a new invoice for a client billed by passenger opens the passenger screen.
// Nothing when the client is not on file.
std::optional<ClientChoice> ChooseClient(const store::DataStore& store, InvoiceForm& form,
                                         std::int16_t clientNo);

// Leaving "Agent" with agent number `agentNo`. Nothing happens for a number below 1 or for the
// form client's own agent. Otherwise the first client record in file order that carries
// `agentNo` is the agent's: it becomes `form.agentClientNo` and its regular rate is returned
// for "Agent Comm ". Without one, "Agent Not Found!" (title "Attention") is told.
std::optional<std::string> ChooseAgent(store::DataStore& store, InvoiceForm& form, int agentNo);

// The screen's refusals of a detail line's values while typing: a negative amount or count.
bool LineValueRefused(double value);

// "&New Invoice": needs the settings' year-end date ("Enter Program Default Settings Under
// Setup", title "Attention!", otherwise). Proposes the number, clears the form into the new
// state and creates pyx. False when refused.
bool BeginNewInvoice(store::DataStore& store, InvoiceForm& form);

// "&Edit Invoice" for an invoice number: reads it ("Select An Invoice!", title "Attention!",
// when it is not on file), recreates pyx with its six lines (commission as stored, kept an
// amount), fills the form and enters the edit state. `linesInUse` gets the number of the last
// line whose cost, commission or fare is not 0.
bool BeginEditInvoice(store::DataStore& store, InvoiceForm& form, std::int32_t invoiceNo,
                      int* linesInUse = nullptr);

// "Cle&ar": deletes pyx and puts the form back to the idle state with today's accounting date.
void ClearInvoiceForm(store::DataStore& store, InvoiceForm& form);

// Leaving a detail line: builds its pyx record from the boxes and writes it as line `lineNo`.
// An empty accounting date becomes today; an empty reference the invoice number; the supplier's
// name, currency and class come from its record. For an airline or railway supplier (class "A"
// or "R") whose reference is a ticket number t, the next ticket number becomes t + 1 (t + 2 for
// a conjunction ticket). The card number of lines 1 and 2 is remembered.
store::Status StoreDetailLine(store::DataStore& store, InvoiceForm& form, int lineNo,
                              const LineBoxes& boxes);

// The boxes of a stored pyx line, for showing it.
LineBoxes BoxesOfLine(const InvoiceForm& form, int lineNo, const store::PayableRecord& r);

// The user typed into "Unit C&ommission" of this line: the value is read as typed from now on.
void CommissionTyped(InvoiceForm& form, int lineNo);

// Choosing a supplier on a new invoice: the boxes it fills (commission tax flag always; pax,
// commission and an airline's ticket number when they are empty).
void ApplySupplierToLine(const store::DataStore& store, const store::SupplierRecord& supplier,
                         bool newInvoice, LineBoxes& boxes);

// The number the invoice has or will have: the stored one on an edit, the proposal otherwise.
std::int32_t FormInvoiceNumber(const InvoiceForm& form);

// "Unit total" display and the running amount's step for a line.
double UnitTotal(const LineBoxes& boxes);
double RunningStep(const LineBoxes& boxes, double totalCash, double totalService);

// The currency change check of an edit: true (and the message "Void Invoice Before Changing
// Currency" / "Then Re-Enter Data ", error icon, title "Attention!") when the stored total is not
// 0 and `foreign` differs from the stored currency; the caller puts the stored currency back.
bool CurrencyChangeRefused(store::DataStore& store, const InvoiceForm& form, bool foreign);

}  // namespace invoicing
