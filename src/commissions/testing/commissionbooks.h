#pragma once

// Small books for the commission tests: a sales agent (client 150, agent number 7, regular rate
// 0.5, insurance rate 0.25), a tour supplier (300) and an insurer (301), the counters (journal
// 40, cheques 500 USD and 700 FOD), the FOD rate 1.40 and the 11-inch cheque; invoices of the
// agent and miscellaneous-income items are added by each test.

#include <cstdint>
#include <string>

#include "store/datastore.h"
#include "store/records/invoicerecord.h"
#include "store/records/payablerecord.h"
#include "store/testing/smallbooks.h"

namespace commissions::testing {

inline constexpr std::int16_t kAgentClient = 150;
inline constexpr std::int16_t kAgentNo = 7;

inline void PrepareCommissionBooks(store::DataStore& store) {
    store.settings.fodRate = 1.40f;
    store.settings.commissionTaxRate = 0.07f;
    store.settings.usdChequeNumber = 500;
    store.settings.fodChequeNumber = 700;
    store.settings.journalNumber = 40;
    store.settings.chequeSize11 = "Y";
    store.settings.yearEndDate = store::DateToDayNumber("31-12-26");
    ASSERT_TRUE(store.saveSettings().ok());
    store::testing::SmallBooks(store)
        .client(kAgentClient, "SMITH/ANNA", "S",
                [](store::ClientRecord& c) {
                    c.agentNo = kAgentNo;
                    c.regularRate = 0.5f;
                    c.insuranceRate = 0.25f;
                    c.street = "4 ELM ROAD";
                    c.city = "DALLAS, TX";
                })
        .client(160, "JONES/PAUL", "I")
        .supplier(300, "SUNSHINE TOURS", "T")
        .supplier(301, "TRAVEL GUARD", "I");
}

// An invoice of the agent in state "Y": one line of `pax` x `commission` with supplier 300.
inline store::InvoiceRecord AgentInvoice(std::int32_t no, const std::string& date,
                                         double commission, std::int16_t pax,
                                         const std::string& rate = "") {
    store::InvoiceRecord r;
    r.invoiceNo = no;
    r.clientNo = 160;
    r.invoiceDate = date;
    r.departDate = date;
    r.agentNo = kAgentNo;
    r.invoiceName = "JONES/PAUL";
    r.invoiceTotal = 1000;
    r.agentCommissionMark = "Y";
    r.foreignCurrency = "N";
    r.agentRateText = rate;
    r.lines[0].supplierNo = 300;
    r.lines[0].pax = pax;
    r.lines[0].unitCost = 400;
    r.lines[0].unitFare = 400;
    r.lines[0].unitCommission = static_cast<float>(commission);
    return r;
}

// A posted miscellaneous-income item whose agent's share awaits the run.
inline store::PayableRecord PostedMiscItem(double amount, double agentShare, bool fod = false) {
    store::PayableRecord p;
    p.entryDate = "10-01-26";
    p.reference = "MSC INCOME";
    p.amount = amount;
    p.commission = amount;
    p.balance = amount;
    p.supplierName = "HOTEL DU LAC";
    p.description = "JONES/PAUL";
    p.foreignCurrency = fod ? "Y" : "N";
    p.clientNo = kAgentClient;
    p.agentCommission = agentShare;
    p.agentMark = "J";
    p.paidMark = "X";
    p.supplierClass = "M";
    p.status = "N";
    return p;
}

}  // namespace commissions::testing
