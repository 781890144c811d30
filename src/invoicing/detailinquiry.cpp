#include "invoicing/detailinquiry.h"

#include "store/coding.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"

namespace invoicing {

using store::FormatAmount;
using store::FormatAmountSingle;
using store::ReportLine;

namespace {

constexpr int kTopLines = 3;      // blank lines at the top of each printed page
constexpr int kPageBreakAt = 58;  // the printed position that starts a new page

bool IsForeign(const std::string& mark) { return mark == "Y"; }
std::string Mark(const std::string& foreignCurrency) {
    return IsForeign(foreignCurrency) ? "FOD " : "USD ";
}
std::string Spaces(std::size_t n) { return std::string(n, ' '); }
std::string Fixed(const std::string& text, std::size_t width) {
    return store::FixedWidth(text, width);
}
std::string Amount(double v) { return FormatAmount(v, 11); }

struct Totals {
    double cash = 0;
    double card = 0;
    double payments = 0;
};

// The records of one invoice: the invoice-number field of every record is read in one go, and
// only the records holding the invoice are read and decoded, in file order.
template <class R>
store::Status ReadInvoiceLines(const store::RecordFile& file, std::size_t invoiceNoOffset,
                               std::int32_t invoiceNo, std::vector<R>& out) {
    const store::RecordFile::Field field[] = {{invoiceNoOffset, 4}};
    store::Bytes keys;
    if (store::Status s = file.readFields(field, keys); !s) return s;
    store::Bytes bytes;
    for (std::size_t i = 0; i < keys.size() / 4; ++i) {
        if (store::GetInt32(keys, i * 4) != invoiceNo) continue;
        if (store::Status s = file.read(static_cast<int>(i + 1), bytes); !s) return s;
        R r;
        if (store::Decode(bytes, &r).ok()) out.push_back(std::move(r));
    }
    return store::Status::Ok();
}

}  // namespace

double PaidPart(const store::PayableRecord& line) {
    const bool open = line.status == "Y" || line.status == "B";
    return open ? line.amount - line.balance : line.amount;
}

InvoiceDetail BuildInvoiceDetail(const store::SettingsRecord& settings,
                                 const store::InvoiceRecord& invoice,
                                 const std::vector<store::ReceiptRecord>& receipts,
                                 const std::vector<store::PayableRecord>& payables,
                                 DetailForm form) {
    const bool print = form == DetailForm::Printer;
    const bool invoiceForeign = IsForeign(invoice.foreignCurrency);
    const std::string currency = invoiceForeign ? " FOD" : " USD";
    const std::string number = store::FormatNumber(invoice.invoiceNo, 5);

    InvoiceDetail d;
    d.caption = currency + " Invoice Receipts/Payments  ";
    if (print) {
        d.lines.push_back(ReportLine().bold("    " + store::TrimRight(settings.agencyName) +
                                            currency + " INVOICE RECEIPTS/PAYMENTS   "));
        d.lines.push_back(ReportLine().bold(
            "    " + Spaces(44) + "CASH RC'D    CR CARD    PAYMENT     INVOICE   BALANCE  CHECK#"));
        d.lines.push_back("   " + number + "    " + Fixed(invoice.invoiceDate, 8) + " " +
                          Fixed(invoice.invoiceName, 32) + Spaces(27) +
                          Amount(invoice.invoiceTotal) + Amount(invoice.balanceOwing));
    } else {
        d.lines.push_back(Spaces(17) +
                          "CASH RC'D    CR CARD    PAYMENT    INVOICE     BALANCE  CHECK#");
        d.lines.push_back(" " + number + " " + Fixed(invoice.invoiceDate, 8) + " " +
                          Fixed(invoice.invoiceName, 32) + Amount(invoice.invoiceTotal) +
                          Amount(invoice.balanceOwing));
    }

    Totals usd, fod;
    for (const store::ReceiptRecord& r : receipts) {
        if (r.invoiceNo != invoice.invoiceNo) continue;
        const std::string cash = FormatAmountSingle(r.cashAmount, 11);
        const std::string card = FormatAmountSingle(r.cardAmount, 11);
        if (print) {
            d.lines.push_back(Spaces(8) + Mark(r.foreignCurrency) + Fixed(r.receiptDate, 8) + " " +
                              Fixed(r.description, 25) + cash + card);
        } else {
            d.lines.push_back(" " + Mark(r.foreignCurrency) + Fixed(r.receiptDate, 8) + "  " +
                              cash + card);
        }
        Totals& t = IsForeign(r.foreignCurrency) ? fod : usd;
        t.cash += r.cashAmount;
        t.card += r.cardAmount;
    }

    for (const store::PayableRecord& p : payables) {
        if (p.invoiceNo != invoice.invoiceNo || p.supplierNo < 1) continue;
        const bool open = p.status == "Y" || p.status == "B";
        if (open && !(p.balance < p.amount)) continue;
        const double paid = PaidPart(p);
        const std::string cheque = store::FormatCount(p.chequeNo, 6);
        if (print) {
            d.lines.push_back(Spaces(8) + Mark(p.foreignCurrency) + Fixed(p.entryDate, 8) + " " +
                              Fixed(p.supplierName, 32) + Spaces(15) + Amount(paid) + Spaces(28) +
                              cheque);
        } else {
            d.lines.push_back(" " + Mark(p.foreignCurrency) + Fixed(p.entryDate, 8) + " " +
                              Fixed(p.supplierName, 23) + Amount(paid) + Spaces(28) + cheque);
        }
        (p.foreignCurrency == "N" ? usd : fod).payments += paid;
    }

    auto invoiceFigures = [&](bool foreignLine) {
        return foreignLine == invoiceForeign
                   ? Amount(invoice.invoiceTotal) + Amount(invoice.balanceOwing)
                   : std::string();
    };
    if (print) {
        d.lines.push_back("    TOTAL USD" + Spaces(33) + Amount(usd.cash) + Amount(usd.card) +
                          "  " + Amount(usd.payments) + invoiceFigures(false));
        d.lines.push_back("    TOTAL FOD" + Spaces(33) + Amount(fod.cash) + Amount(fod.card) + " " +
                          Amount(fod.payments) + invoiceFigures(true));
    } else {
        d.lines.push_back(" ");
        d.lines.push_back(" TOTAL USD" + Spaces(5) + Amount(usd.cash) + Amount(usd.card) +
                          Amount(usd.payments) + invoiceFigures(false));
        d.lines.push_back(" TOTAL FOD" + Spaces(5) + Amount(fod.cash) + Amount(fod.card) +
                          Amount(fod.payments) + invoiceFigures(true));
    }
    return d;
}

DetailResult ShowInvoiceDetail(store::DataStore& store, std::int32_t invoiceNo, DetailForm form,
                               store::ReportSink& sink) {
    DetailResult result;
    store::Messages& messages = store.messages();
    store::BusyPointer busy(messages);

    store::InvoiceRecord invoice;
    if (invoiceNo <= 0 || !store::FindInvoice(store, invoiceNo, &invoice)) {
        store::Tell(messages, "Select an Invoice on the Main Screen", "", store::Icon::Warning);
        result.outcome = DetailOutcome::NoInvoice;
        return result;
    }

    const store::RecordFile& payablesFile = store.file(store::FileId::Payables);
    const store::RecordFile& receiptsFile = store.file(store::FileId::Receipts);
    if (payablesFile.count() == 0 || receiptsFile.count() == 0) {
        messages.beep();
        result.outcome = DetailOutcome::NothingOnFile;
        return result;
    }
    std::vector<store::PayableRecord> payables;
    std::vector<store::ReceiptRecord> receipts;
    store::Status s = ReadInvoiceLines(payablesFile, store::payable_offsets::kInvoiceNo,
                                       invoice.invoiceNo, payables);
    if (s)
        s = ReadInvoiceLines(receiptsFile, store::receipt_offsets::kInvoiceNo, invoice.invoiceNo,
                             receipts);
    if (!s) {
        store::Tell(messages, s.message(), "Attention", store::Icon::Warning);
        result.outcome = DetailOutcome::ReadFailed;
        return result;
    }

    const InvoiceDetail detail =
        BuildInvoiceDetail(store.settings, invoice, receipts, payables, form);
    const bool print = form == DetailForm::Printer;
    if (store::ReportStatus rs = sink.open(print ? "Invoice Receipts/Payments" : detail.caption);
        !rs) {
        result.outcome = DetailOutcome::ReportFailed;
        result.report = rs;
        return result;
    }
    int position = kTopLines;
    for (const ReportLine& line : detail.lines) {
        if (!print) {
            sink.printLine(line);
            continue;
        }
        if (position >= kPageBreakAt) {
            sink.newPage();
            position = kTopLines;
        }
        sink.placeLine(position++, 1, line);
    }
    result.report = sink.end();
    if (!result.report.ok()) result.outcome = DetailOutcome::ReportFailed;
    return result;
}

}  // namespace invoicing
