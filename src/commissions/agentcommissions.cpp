#include "commissions/agentcommissions.h"

#include <algorithm>
#include <cmath>

#include "commissions/miscincome.h"
#include "ledger/ledger.h"
#include "payables/payables.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"

namespace commissions {

namespace {

bool InvoiceDue(const store::InvoiceRecord& r) {
    return r.agentCommissionMark == "Y" || r.agentCommissionMark == "Z";
}

bool IsFixed(double rate) { return rate >= kFixedRateFrom; }

void ShowError(store::DataStore& store, const store::Status& s) {
    store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
}

}  // namespace

bool OwnRateInForce(const store::InvoiceRecord& invoice, const store::ClientRecord& agent,
                    double* rate) {
    if (store::Trim(invoice.agentRateText).empty()) return false;
    const float own = static_cast<float>(store::NumericValue(invoice.agentRateText));
    if (own == agent.regularRate) return false;
    *rate = own;
    return true;
}

InvoiceCommission CommissionOf(const store::DataStore& store, const store::ClientRecord& agent,
                               const store::InvoiceRecord& invoice, bool departureDate) {
    InvoiceCommission c;
    c.invoiceNo = invoice.invoiceNo;
    c.date = departureDate ? invoice.departDate : invoice.invoiceDate;
    c.invoiceTotal = invoice.invoiceTotal;
    c.clientName = invoice.invoiceName;
    double own = 0;
    const bool ownInForce = OwnRateInForce(invoice, agent, &own);
    const double regular = agent.regularRate;
    const double insurance = agent.insuranceRate;

    if (invoice.agentCommissionMark == "Z") {
        const double cr = invoice.otherCommissionAdjust;
        const double ci = invoice.insuranceCommissionAdjust;
        c.agency = cr + ci;
        if (!ownInForce) {
            c.agent = cr * regular + ci * insurance;
        } else {
            c.agent = IsFixed(own) ? own : own * (cr + ci);
        }
        return c;
    }
    if (invoice.agentCommissionMark != "Y") return c;

    const double t = store.settings.commissionTaxRate;
    double lineAgent = 0, commission = 0, margin = 0, marginTax = 0;
    double lastRate = regular;
    for (const store::InvoiceLine& line : invoice.lines) {
        const double pax = line.pax;
        commission += static_cast<double>(line.unitCommission) * pax;
        store::SupplierRecord supplier;
        if (line.supplierNo == 0 || !store::FindSupplier(store, line.supplierNo, &supplier)) {
            continue;
        }
        double rate = supplier.supplierClass == "I" ? insurance : regular;
        if (ownInForce) rate = own;
        lineAgent += IsFixed(rate) ? rate : static_cast<double>(line.unitCommission) * pax * rate;
        const double m = (static_cast<double>(line.unitFare) - line.unitCost) * pax;
        margin += m;
        if (line.commTaxFlag == "Y") marginTax += m * t;
        lastRate = rate;
    }
    const double inForce = ownInForce ? own : lastRate;
    const double share = IsFixed(inForce) ? 0.0 : inForce;
    const double netFee = invoice.serviceFee != 0 ? invoice.serviceFee / (1 + t) : 0.0;
    const double netMargin = margin - marginTax;
    c.agent = lineAgent + netFee * share + netMargin * share;
    c.agency = commission + netFee + netMargin;
    return c;
}

std::string InvoiceListLine(const InvoiceCommission& c) {
    return store::FormatNumber(c.invoiceNo, 5) + "  " + store::FixedWidth(c.date, 8) +
           store::FormatAmount(c.agency, 9) + store::FormatAmount(c.agent, 11) + "   " +
           store::FixedWidth(c.clientName, 32);
}

std::string InvoiceListHeading() {
    return "Inv #  " + store::FixedWidth("Date", 8) + store::PadLeft("Agency", 9) +
           store::PadLeft("Agent", 11) + "   Client";
}

std::string InvoiceTotalLine(double agency, double agent) {
    return " TOTAL " + std::string(6, ' ') + store::FormatAmount(agency, 11) +
           store::FormatAmount(agent, 11);
}

std::vector<std::string> CommissionRun::topEntries() const {
    std::vector<std::string> out;
    for (const InvoiceCommission& c : listed) out.push_back(InvoiceListLine(c));
    if (haveAgent) out.push_back(InvoiceTotalLine(listedAgency, listedAgent));
    return out;
}

std::vector<std::string> CommissionRun::bottomEntries() const {
    std::vector<std::string> out;
    for (const InvoiceCommission& c : selected) out.push_back(InvoiceListLine(c));
    return out;
}

AgentBox ReadAgentBox(store::DataStore& store, const CommissionRun& run, std::string_view typed) {
    AgentBox box;
    const std::string text = store::Trim(typed);
    if (text.empty()) return box;
    if (store::NumericValue(run.start) == 0 || store::NumericValue(run.end) == 0) {
        store::Tell(store.messages(), "Enter Dates", "Attention!", store::Icon::Warning);
        box.kind = AgentBox::Kind::NoDates;
        return box;
    }
    if (store::IsNumberText(text)) {
        if (text.size() < 3) return box;
        store::ClientRecord r;
        const std::optional<std::int16_t> no = store::WholeNumberValue(text);
        if (no && *no > 0 && store::FindClient(store, *no, &r) && r.clientClass == "S") {
            box.kind = AgentBox::Kind::Found;
            box.clientNo = r.clientNo;
            return box;
        }
        store::Tell(store.messages(), "Agent not Found!", "Attention", store::Icon::Warning);
        box.kind = AgentBox::Kind::NotFound;
        return box;
    }
    box.kind = AgentBox::Kind::List;
    box.lines = store::AgentPickList(store, text);
    return box;
}

bool ChooseAgent(store::DataStore& store, CommissionRun& run, std::int16_t clientNo) {
    store::ClientRecord r;
    if (!store::FindClient(store, clientNo, &r) || r.clientClass != "S") {
        store.messages().beep();
        return false;
    }
    run.agent = r;
    run.haveAgent = true;
    if (store::Status s = ListAgentInvoices(store, run); !s) {
        ShowError(store, s);
        return false;
    }
    return true;
}

store::Status ListAgentInvoices(const store::DataStore& store, CommissionRun& run) {
    run.listed.clear();
    run.selected.clear();
    run.listedAgency = run.listedAgent = 0;
    if (!run.haveAgent) return store::Status::Ok();
    const store::RecordFile& file = store.file(store::FileId::Invoices);
    store::Bytes all;
    if (store::Status s = file.readAll(all); !s) return s;
    const std::int32_t from = store::DateToDayNumber(run.start);
    const std::int32_t to = store::DateToDayNumber(run.end);
    const std::size_t length = store::InvoiceRecord::kLength;
    for (std::size_t at = 0; at + length <= all.size(); at += length) {
        // Only the agent's invoices are decoded: the agent number is read straight from the bytes.
        if (store::GetInt16(all, at + store::invoice_offsets::kAgentNo) != run.agent.agentNo)
            continue;
        store::InvoiceRecord r;
        if (store::Status s =
                store::DecodeInvoiceRecord(store::ByteView(all).subspan(at, length), &r);
            !s) {
            return s;
        }
        if (r.agentNo != run.agent.agentNo || !InvoiceDue(r)) continue;
        if ((r.foreignCurrency == "Y") != run.fod) continue;
        const std::int32_t day =
            store::DateToDayNumber(run.departureDates ? r.departDate : r.invoiceDate);
        if (day < from || day > to) continue;
        InvoiceCommission c = CommissionOf(store, run.agent, r, run.departureDates);
        c.recordNo = static_cast<int>(at / length) + 1;
        run.listedAgency += c.agency;
        run.listedAgent += c.agent;
        run.listed.push_back(std::move(c));
    }
    return store::Status::Ok();
}

void SelectInvoice(CommissionRun& run, int topIndex) {
    if (topIndex < 0 || topIndex >= static_cast<int>(run.listed.size())) return;
    const auto at = run.listed.begin() + topIndex;
    run.selected.push_back(*at);
    run.listed.erase(at);
}

void SelectAllInvoices(CommissionRun& run) {
    run.selected.insert(run.selected.end(), run.listed.begin(), run.listed.end());
    run.listed.clear();
}

void DeleteSelectedInvoice(store::Messages& messages, CommissionRun& run, int bottomIndex) {
    if (bottomIndex < 0 || bottomIndex >= static_cast<int>(run.selected.size())) {
        messages.beep();
        return;
    }
    run.selected.erase(run.selected.begin() + bottomIndex);
}

store::Status RedoInvoices(const store::DataStore& store, CommissionRun& run) {
    return ListAgentInvoices(store, run);
}

std::string ChequeNumberText(const store::DataStore& store, bool fod) {
    return std::to_string(store::NextChequeNumber(
        store, fod ? store::ChequeAccount::Fod : store::ChequeAccount::Usd));
}

std::string ChequeBoxText(std::string_view typed) {
    const std::string text = store::Trim(typed);
    if (store::NumericValue(text) > 31000 && text.size() > 4) return text.substr(text.size() - 4);
    return text;
}

namespace {

// The figures of the statement's lines start in the columns of the heading.
constexpr const char* kColumnHeading =
    "      INV#  DATE         TOT INV        TOT       COMM   PASSENGER  ";

std::string StatementInvoiceLine(const InvoiceCommission& c) {
    return std::string(5, ' ') + store::FormatNumber(c.invoiceNo, 5) + "  " +
           store::FixedWidth(c.date, 8) + store::FormatAmount(c.invoiceTotal, 12) +
           store::FormatAmount(c.agency, 11) + store::FormatAmount(c.agent, 11) + "   " +
           store::TrimRight(c.clientName);
}

std::string StatementMiscLine(const store::PayableRecord& p) {
    return std::string(6, ' ') + store::FixedWidth(p.entryDate, 8) + " " +
           store::FixedWidth(p.supplierName, 17) + store::FormatAmount(p.commission, 11) +
           store::FormatAmount(p.agentCommission, 11) + "   " + store::TrimRight(p.reference);
}

std::string AmountLine(const char* label, double amount) {
    return std::string(label) + store::FormatAmount(amount, 8);
}

// A miscellaneous-income item the agent is paid by the run.
struct MiscShare {
    int recordNo = 0;
    store::PayableRecord record;
};

// The agent's posted miscellaneous income of the run's currency dated up to "End".
store::Status AgentMiscIncome(const store::DataStore& store, const CommissionRun& run,
                              std::vector<MiscShare>* out) {
    const store::RecordFile& file = store.file(store::FileId::Payables);
    store::Bytes all;
    if (store::Status s = file.readAll(all); !s) return s;
    const std::int32_t to = store::DateToDayNumber(run.end);
    const std::size_t length = store::PayableRecord::kLength;
    for (std::size_t at = 0; at + length <= all.size(); at += length) {
        if (all[at + store::payable_offsets::kAgentMark] != 'J') continue;
        store::PayableRecord r;
        if (store::Status s =
                store::DecodePayableRecord(store::ByteView(all).subspan(at, length), &r);
            !s) {
            return s;
        }
        // Only posted items: the posting put the agent's share into the commission holding
        // account that this run pays it out of.
        if (r.status != kItemPosted || r.clientNo != run.agent.clientNo) continue;
        if ((r.foreignCurrency == "Y") != run.fod) continue;
        if (store::DateToDayNumber(r.entryDate) > to) continue;
        out->push_back({static_cast<int>(at / length) + 1, r});
    }
    return store::Status::Ok();
}

struct Cheque {
    store::ClientRecord payee;
    std::string date;
    double amount = 0;
    std::int16_t chequeNo = 0;
    std::string period;  // the stub's text
};

// The face and the stub on an open sink, then the end of the document: 11-inch: the number
// after 65 spaces on line 21, the payee line (6 spaces, name padded to 36, 6 spaces, date) on
// 22 and the period on 24, again on 42, 43 and 45; 7-inch: T+20, T+22 (name padded to 40) and
// T+24.
store::ReportStatus PrintCheque(const store::DataStore& store, const Cheque& cheque,
                                store::ReportSink& sink) {
    const store::SettingsRecord& settings = store.settings;
    payables::ChequeFace face;
    const store::ClientRecord& p = cheque.payee;
    face.payee = {p.name, p.street, p.street2, p.city, p.zipCode};
    face.date = cheque.date;
    face.amount = cheque.amount;
    face.chequeNumber = cheque.chequeNo;
    if (store::Status s = payables::PrintChequeFace(sink, settings, face); !s) {
        (void)sink.end();
        return store::ReportStatus::Failed(s.message());
    }
    const std::string number = payables::PrintedNumber(cheque.chequeNo);
    const std::string name = store::TrimRight(p.name);
    const auto stub = [&](int numberLine, int numberColumn, int payeeLine, std::size_t width,
                          int periodLine) {
        sink.placeLine(numberLine, numberColumn, number);
        sink.placeLine(payeeLine, 1,
                       std::string(6, ' ') + store::FixedWidth(name, width) + std::string(6, ' ') +
                           cheque.date);
        sink.placeLine(periodLine, 1, std::string(6, ' ') + cheque.period);
    };
    if (payables::ChequePageHeight(settings) == store::kPageHeight) {
        stub(21, 66, 22, 36, 24);
        stub(42, 66, 43, 36, 45);
    } else {
        int top = 0;
        (void)payables::ChequeTopMargin(settings, &top);
        stub(top + 20, 71, top + 22, 40, top + 24);
    }
    return sink.end();
}

}  // namespace

StatementResult RunStatement(store::DataStore& store, CommissionRun& run, const StatementForm& form,
                             store::ReportSink& statement, store::ReportSink& chequeSink) {
    StatementResult result;
    store::Messages& messages = store.messages();
    if (messages.ask("Ok to Print?", "Attention", store::Icon::Question, store::Buttons::YesNo) !=
        store::Answer::Yes) {
        return result;
    }
    if (!run.haveAgent) {
        store::Tell(messages, "Select an Agent on the Invoice Screen!", "Attention!",
                    store::Icon::Warning);
        return result;
    }
    const bool final = form.type != RunType::Test;
    const bool accounting = form.type == RunType::Final;
    if (final && !ledger::ConfirmArchivePosting(store)) return result;
    const std::optional<std::int16_t> typedCheque = payables::ReadChequeNumber(form.chequeText);
    if (!typedCheque) {
        messages.beep();
        return result;
    }

    // The statement's figures, from the books as they stand.
    const store::ClientRecord& agent = run.agent;
    std::vector<store::ReportLine> lines;
    lines.emplace_back(std::string(6, ' ') + "COMMISSION FOR: " + store::TrimRight(agent.name));
    lines.emplace_back(
        std::string(6, ' ') + store::TrimRight(agent.name) +
        " STANDARD RATE:    " + store::Trim(store::FormatRate(agent.regularRate, 6)) +
        "  INSURANCE RATE:    " + store::Trim(store::FormatRate(agent.insuranceRate, 6)));
    lines.emplace_back(std::string(6, ' ') + "DATE ENDING   : " + run.end);
    lines.emplace_back(std::string("     CURRENCY:  ") + (run.fod ? " FOD" : " USD") +
                       (run.departureDates ? " Departure   Date" : " INVOICE DATE:") +
                       (final ? "  FINAL" : ""));
    lines.emplace_back("");
    lines.emplace_back(store::ReportLine().underline(kColumnHeading));

    double totalInvoices = 0, totalAgency = 0, totalAgent = 0;
    std::vector<std::pair<int, store::InvoiceRecord>> settledInvoices;
    for (const InvoiceCommission& listed : run.selected) {
        store::InvoiceRecord r;
        int recordNo = 0;
        if (!store::FindInvoice(store, listed.invoiceNo, &r, &recordNo) || !InvoiceDue(r)) continue;
        const InvoiceCommission c = CommissionOf(store, agent, r, run.departureDates);
        lines.emplace_back(StatementInvoiceLine(c));
        totalInvoices += c.invoiceTotal;
        totalAgency += c.agency;
        totalAgent += c.agent;
        if (final) {
            r.agentCommissionMark = "N";
            r.insuranceCommissionAdjust = 0;
            r.otherCommissionAdjust = 0;
            settledInvoices.push_back({recordNo, std::move(r)});
        }
    }

    std::vector<MiscShare> misc;
    if (store::Status s = AgentMiscIncome(store, run, &misc); !s) {
        result.status = s;
        ShowError(store, s);
        return result;
    }
    if (!misc.empty()) {
        lines.emplace_back("");
        lines.emplace_back(std::string(6, ' ') + "MISCELLANEOUS INCOME");
        for (const MiscShare& m : misc) {
            lines.emplace_back(StatementMiscLine(m.record));
            totalAgency += m.record.commission;
            totalAgent += m.record.agentCommission;
        }
    }

    lines.emplace_back("");
    lines.emplace_back(std::string(6, ' ') + "TOTAL " + std::string(8, ' ') +
                       store::FormatAmount(totalInvoices, 12) +
                       store::FormatAmount(totalAgency, 11) + store::FormatAmount(totalAgent, 11));
    const double deductions = form.vacationBookings + form.agencyDeductions + form.miscellaneous;
    const double net = totalAgent - deductions;
    result.net = net;
    if (form.vacationBookings != 0)
        lines.emplace_back(
            AmountLine("      COMMISSION SPLIT - VACATION BOOKINGS    ", form.vacationBookings));
    if (form.agencyDeductions != 0)
        lines.emplace_back(
            AmountLine("      SPECIAL DEDUCTIONS - AGENCY             ", form.agencyDeductions));
    if (form.miscellaneous != 0)
        lines.emplace_back(
            AmountLine("      MISCELLANEOUS DEDUCTIONS                ", form.miscellaneous));
    lines.emplace_back(AmountLine("      NET COMMISSION PAYABLE                  ", net));
    for (const std::string& comment : {form.comment1, form.comment2}) {
        if (!store::Trim(comment).empty()) lines.emplace_back(std::string(6, ' ') + comment);
    }

    // The payment and its entry.
    const std::string date = payables::PostingDate(store, form.accountingDate);
    const bool pays = accounting && std::fabs(net) >= payables::kZeroBalance;
    const bool printCheque = pays && form.cheque && net > payables::kZeroBalance;
    const store::ChequeAccount account =
        run.fod ? store::ChequeAccount::Fod : store::ChequeAccount::Usd;
    std::int16_t chequeNo = *typedCheque;
    if (printCheque && chequeNo == 0) chequeNo = store::NextChequeNumber(store, account);

    store::PayableRecord payment;
    payment.entryDate = date;
    payment.chequeNo = chequeNo;
    payment.balance = net;
    payment.supplierName = agent.name;
    payment.clientNo = agent.clientNo;
    payment.status = payables::kStatusPaid;
    payment.sourceCode = payables::kOfficeSourceCode;
    payment.reference = "CONSULTANT";
    payment.foreignCurrency = run.fod ? "Y" : "N";
    payment.agentMark = "X";

    ledger::Entry entry;
    if (accounting) {
        const double r = store.settings.fodRate;
        entry.date = date;
        entry.description = store::TrimRight(agent.name);
        entry.reference = std::to_string(chequeNo);
        entry.chequeNo = chequeNo;
        entry.journalNo = store::PeekJournalNumber(store);
        entry.add(run.fod ? kBankFodHolding : kBankGeneralHolding, net, ledger::Side::Credit);
        entry.add(run.fod ? kCommissionHoldingFod : kCommissionHoldingUsd, net + deductions,
                  ledger::Side::Debit);
        if (std::fabs(deductions) >= payables::kZeroBalance) {
            if (entry.add(kAgentCommissions, run.fod ? deductions * r : deductions,
                          ledger::Side::Credit)) {
                entry.lines.back().reference = "DEDUCTION";
            }
            if (run.fod)
                entry.add(kExchangeVariance, deductions * r - deductions, ledger::Side::Debit);
        }
    }

    // Every check before the printers are asked and anything is written.
    if (printCheque && payables::ChequePageHeight(store.settings) != store::kPageHeight) {
        int top = 0;
        if (store::Status s = payables::ChequeTopMargin(store.settings, &top); !s) {
            ShowError(store, s);
            return result;
        }
    }
    store::RecordFile& payables = store.file(store::FileId::Payables);
    store.recount(store::FileId::Payables);
    if (pays && !payables.hasRoom(1)) {
        result.status = store::Status::Error(store::NoRoomMessage(payables.name()));
        ShowError(store, result.status);
        return result;
    }
    if (!entry.lines.empty()) {
        if (!ledger::AccountsOnFile(store, entry.lines)) return result;
        result.status = ledger::CheckJournalRoom(store, entry.lines);
        if (!result.status) {
            ShowError(store, result.status);
            return result;
        }
    }

    // The printers, before anything is written.
    const store::ReportStatus opened = statement.open("Commission Statement");
    if (!opened) {
        if (!opened.message().empty())
            store::Tell(messages, opened.message(), "Attention", store::Icon::Warning);
        return result;
    }
    if (printCheque) {
        const store::ReportStatus chequeOpened =
            chequeSink.open("Check", payables::ChequePageHeight(store.settings));
        if (!chequeOpened) {
            if (!chequeOpened.message().empty())
                store::Tell(messages, chequeOpened.message(), "Attention", store::Icon::Warning);
            return result;
        }
    }
    result.printed = true;

    if (final) {
        store::Transaction tx(store);
        store::Status s = store::Status::Ok();
        store::RecordFile& invoices = store.file(store::FileId::Invoices);
        for (const auto& [recordNo, r] : settledInvoices) {
            if (s) s = invoices.writeRecord(recordNo, r);
        }
        if (accounting) {
            for (MiscShare& m : misc) {
                m.record.status = kItemPosted;
                m.record.agentMark = kAgentPaid;
                if (s) s = payables.writeRecord(m.recordNo, m.record);
            }
            if (s && pays) {
                s = payables.appendRecord(payment, &result.paymentRecordNo);
                if (s) store.setCount(store::FileId::Payables, result.paymentRecordNo);
            }
            if (s && printCheque) {
                s = store::StoreChequeNumber(store, account, chequeNo, store::kRunChequeWrapAbove);
            }
            if (s && !entry.lines.empty()) {
                result.journalNo = store::AdvanceJournalNumber(store);
                entry.lines.front().journalNo = result.journalNo;
                s = ledger::PostEntry(store, entry);
            }
        }
        if (s) s = tx.commit();
        if (!s) {
            tx.abandon();
            result = StatementResult{};
            result.status = std::move(s);
            ShowError(store, result.status);
            return result;
        }
        result.settled = true;
        if (pays) result.chequeNo = chequeNo;
    }

    for (const store::ReportLine& line : lines) statement.printLine(line);
    (void)statement.end();

    if (printCheque) {
        store::Tell(messages, "Change To Check Forms", "Attention", store::Icon::Information);
        const Cheque cheque{agent, date, net, chequeNo,
                            "COMMISSION FOR TRAVEL PERIOD FROM " + run.start + " TO " + run.end};
        bool first = true;
        (void)payables::PrintWithReprint(messages, [&] {
            if (!first) {
                const store::ReportStatus again =
                    chequeSink.open("Check", payables::ChequePageHeight(store.settings));
                if (!again) return again;
            }
            first = false;
            const store::ReportStatus printed = PrintCheque(store, cheque, chequeSink);
            result.chequePrinted = result.chequePrinted || printed.ok();
            return printed;
        });
    }

    run.listed.clear();
    run.selected.clear();
    run.listedAgency = run.listedAgent = 0;
    run.haveAgent = false;
    run.agent = store::ClientRecord{};
    return result;
}

}  // namespace commissions
