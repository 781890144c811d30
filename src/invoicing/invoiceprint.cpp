#include "invoicing/invoiceprint.h"

#include <algorithm>
#include <vector>

#include "invoicing/servicelist.h"
#include "payables/chequeface.h"
#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/lookup.h"
#include "store/messages.h"
#include "store/records/supplierrecord.h"

namespace invoicing {

namespace {

using store::ReportLine;

constexpr int kHeadingWidth = 80;
constexpr int kAmountColumn = 65;  // amounts of 9 characters end in column 73

// Writes the lines of a form one position after the other; a blank line only moves on.
class FormWriter {
  public:
    FormWriter(store::ReportSink& sink, int position) : m_sink(sink), m_position(position) {}
    void line(const ReportLine& l) { m_sink.placeLine(m_position++, 1, l); }
    void blank(int count = 1) { m_position += count; }
    int position() const { return m_position; }

  private:
    store::ReportSink& m_sink;
    int m_position;
};

// A number as the platform writes it: a leading space where a sign would stand.
std::string PlatformNumber(std::int32_t n) {
    return n < 0 ? std::to_string(n) : " " + std::to_string(n);
}

std::string CurrencyText(const store::InvoiceRecord& inv) {
    return inv.foreignCurrency == "Y" ? " FOD" : " USD";
}

bool BalanceOwing(const store::InvoiceRecord& inv) { return inv.balanceOwing > 0.005; }

// A fixed-width field printed at its width, or as spaces when it sorts before `floor`.
std::string FieldOrSpaces(const std::string& text, std::size_t width, const char* floor = "1") {
    return text < floor ? std::string(width, ' ') : store::FixedWidth(text, width);
}

// A billed-party text of the 7-inch form: nothing when it sorts before `floor`, else without
// its leading spaces.
std::string FieldOrNothing(const std::string& text, const char* floor = "1") {
    return text < floor ? std::string() : store::TrimLeft(text);
}

std::string Centred(const std::string& text) {
    const int pad = std::max(0, (kHeadingWidth - static_cast<int>(text.size())) / 2);
    return std::string(static_cast<std::size_t>(pad), ' ') + text;
}

// The printed date: the 11-inch form takes `accountingDate` when it is not blank and differs
// from `invoiceDate`; the 7-inch form whenever it differs.
std::string PrintedDate11(const store::InvoiceRecord& inv) {
    return !store::Trim(inv.accountingDate).empty() && inv.accountingDate != inv.invoiceDate
               ? inv.accountingDate
               : inv.invoiceDate;
}
std::string PrintedDate7(const store::InvoiceRecord& inv) {
    return inv.accountingDate != inv.invoiceDate ? inv.accountingDate : inv.invoiceDate;
}

// The detail lines that are printed and the service line (with the line or lines after it).
void DetailAndServiceLines(const store::DataStore& store, const store::InvoiceRecord& inv,
                           FormWriter& w) {
    for (const store::InvoiceLine& l : inv.lines) {
        store::SupplierRecord sup;
        if (l.supplierNo <= 0 || !(l.unitStdFare > 0.01f) ||
            !store::FindSupplier(store, l.supplierNo, &sup)) {
            continue;
        }
        const double lineTotal =
            (static_cast<double>(l.unitStdFare) + l.unitTax1 + l.unitTax2) * l.pax;
        w.line("   " + store::FixedWidth(sup.name, 28) + " " + store::FixedWidth(l.reference, 10) +
               store::FormatCount(l.pax, 4) + store::FormatAmount(l.unitStdFare, 9) +
               store::FormatAmount(static_cast<double>(l.unitTax1) + l.unitTax2, 9) +
               store::FormatAmount(lineTotal, 9));
    }
    if (inv.serviceFee != 0) {
        std::string text = "   " + ServiceLineText(store, inv);
        text.resize(kAmountColumn - 1, ' ');
        w.line(text + store::FormatAmount(inv.serviceFee, 9));
    }
    w.blank();
}

void CommentLines(const InvoicePrintRequest& request, FormWriter& w, int stopBefore) {
    for (const std::string& comment : request.comments) {
        const std::string text = store::Trim(comment);
        if (text.empty()) continue;
        if (w.position() >= stopBefore) return;
        w.line(ReportLine().bold("   " + text));
    }
}

bool FindForPrinting(store::DataStore& store, std::int32_t invoiceNo, store::InvoiceRecord* inv) {
    if (store::FindInvoice(store, invoiceNo, inv)) return true;
    store::Tell(store.messages(), "Invoice Not Found!", "Attention", store::Icon::Warning);
    return false;
}

}  // namespace

InvoiceFigures FiguresOf(const store::InvoiceRecord& invoice) {
    InvoiceFigures f;
    for (const store::InvoiceLine& l : invoice.lines) {
        const double n = l.pax;
        f.total += (static_cast<double>(l.unitStdFare) + l.unitTax1 + l.unitTax2) * n;
        f.discount += (static_cast<double>(l.unitStdFare) - l.unitFare) * n;
        f.taxIncluded += static_cast<double>(l.unitTax2) * n;
        f.cardTotal += static_cast<double>(l.unitCard) * n;
    }
    f.total += invoice.serviceFee;
    f.totalCost = f.total - f.discount;
    return f;
}

std::string MaskedCardNumber(const std::string& cardNumber) {
    const std::string t = store::Trim(cardNumber);
    if (t < "1") return {};
    const std::size_t last = t.size() > 4 ? t.size() - 4 : 0;
    return t.substr(0, 4) + "----" + t.substr(last);
}

std::string ServiceLineText(const store::DataStore& store, const store::InvoiceRecord& invoice) {
    const std::vector<std::string> list = LoadServiceList(store);
    if (invoice.serviceIndex >= 1 && static_cast<std::size_t>(invoice.serviceIndex) <= list.size())
        return list[static_cast<std::size_t>(invoice.serviceIndex - 1)];
    return "SERVICE CHARGE";
}

std::string InvoiceFontName(const store::SettingsRecord& settings) {
    return payables::ChequeFontName(settings.font11);
}

int InvoiceFormPositions(const store::SettingsRecord& settings) {
    if (settings.invoiceSize7 == "Y") return kInvoice7Positions;
    if (settings.invoiceSize7 == "N") return kInvoice11Positions;
    return 0;
}

store::ReportStatus PrintInvoice(store::DataStore& store, const InvoicePrintRequest& request,
                                 store::ReportSink& sink) {
    switch (InvoiceFormPositions(store.settings)) {
        case kInvoice7Positions:
            return PrintInvoice7(store, request, sink);
        case kInvoice11Positions:
            return PrintInvoice11(store, request, sink);
        default:
            return store::ReportStatus::Ok();
    }
}

store::ReportStatus PrintInvoice11(store::DataStore& store, const InvoicePrintRequest& request,
                                   store::ReportSink& sink) {
    store::InvoiceRecord inv;
    if (!FindForPrinting(store, request.invoiceNo, &inv)) return store::ReportStatus::Ok();
    if (store::ReportStatus s = sink.open("Invoice", kInvoice11Positions); !s) return s;
    const store::SettingsRecord& set = store.settings;
    const InvoiceFigures f = FiguresOf(inv);
    const std::string currency = CurrencyText(inv);

    if (set.printAgencyOn11 == "Y") {
        sink.placeLine(3, 1, ReportLine().bold(Centred(store::Trim(set.agencyName))));
        sink.placeLine(4, 1,
                       ReportLine().bold(Centred(
                           store::Trim(set.agencyStreet) + ", " + store::Trim(set.agencyCity) +
                           ", " + set.stateCode + ", " + store::Trim(set.agencyZip))));
        sink.placeLine(5, 1,
                       ReportLine().bold(Centred("Tel: " + store::Trim(set.agencyPhone) +
                                                 "  Fax: " + store::Trim(set.agencyFax))));
    }

    FormWriter w(sink, 8);
    const std::string letter = inv.editLetter > " " ? inv.editLetter : std::string();
    w.line(ReportLine()
               .plain("   " + FieldOrSpaces(inv.invoiceName, 32) + std::string(22, ' '))
               .bold("INVOICE: ")
               .plain(PlatformNumber(inv.invoiceNo) + letter));
    w.line(ReportLine()
               .plain("   " + FieldOrSpaces(inv.billStreet, 25) + std::string(22, ' '))
               .bold("          DATE:  ")
               .plain(PrintedDate11(inv)));
    w.line(ReportLine()
               .plain("   " + FieldOrSpaces(inv.billStreet2, 25) + std::string(20, ' '))
               .bold("       CONS/CODE: ")
               .plain(PlatformNumber(inv.clientNo)));
    w.line(ReportLine()
               .plain("   " + FieldOrSpaces(inv.billCity, 21) + std::string(19, ' '))
               .bold("          SALES #: ")
               .plain(PlatformNumber(inv.agentNo)));
    w.line("   " + FieldOrSpaces(inv.billZip, 11, "0") + std::string(15, ' ') +
           FieldOrSpaces(inv.billPhone, 12));
    w.blank();
    w.line(ReportLine().bold("   CONSULTANT: ").plain(store::Trim(request.consultant)));
    w.blank();
    for (std::size_t pair = 0; pair < 4; ++pair) {
        std::string names;
        for (std::size_t k = 2 * pair; k < 2 * pair + 2; ++k) {
            const bool blankable = k >= 2 && k <= 6;  // passengers 3 to 7
            names += blankable ? FieldOrSpaces(inv.passengers[k], 32)
                               : store::FixedWidth(inv.passengers[k], 32);
        }
        w.line(ReportLine().plain("   ").bold("FOR: ").plain(names));
    }
    w.blank();
    w.line(ReportLine()
               .bold("   TRAVELLING FROM: ")
               .plain(store::FixedWidth(inv.travelFrom, 20))
               .bold(" TO: ")
               .plain(store::FixedWidth(inv.travelTo, 20)));
    w.blank();
    w.line(ReportLine()
               .bold("   TRAVEL DATES:      ")
               .plain(store::ShortDate(inv.departDate))
               .bold("  TO  ")
               .plain(store::ShortDate(inv.returnDate)));
    w.blank();
    sink.placeLine(w.position(), 32,
                   ReportLine().bold("TICKET/REF  NUM    FARE      TAX    TOTAL"));
    w.blank(2);

    DetailAndServiceLines(store, inv, w);
    w.line(ReportLine()
               .plain("   TOTAL   " + std::string(53, ' '))
               .underline(store::FormatAmount(f.total, 9))
               .plain(currency));
    w.blank();
    if (f.taxIncluded > 1) {
        w.line(
            ReportLine().bold("   INCLUDES TAX OF ").plain(store::FormatAmount(f.taxIncluded, 6)));
    } else {
        w.blank();
    }
    if (f.discount > 1) {
        w.line(ReportLine().bold("   DISCOUNT ").plain(store::FormatAmount(f.discount, 8)));
    } else {
        w.blank();
    }
    w.line(ReportLine()
               .bold("   TOTAL COST  ")
               .plain(std::string(49, '.'))
               .underline(store::FormatAmount(f.totalCost, 9))
               .plain(currency));
    w.blank();
    w.line(ReportLine()
               .bold("   LESS PAYMENTS RECEIVED ")
               .plain(std::string(38, '.') + store::FormatAmount(inv.amountPaid, 9)));
    if (inv.cashReceived > 0) {
        const char* label = inv.paymentMethod == "Y"   ? "   PAID BY CHEQUE: "
                            : inv.paymentMethod == "N" ? "   PAID BY CASH: "
                            : inv.paymentMethod == "D" ? "   PAID BY DEBIT/CREDIT: "
                                                       : "";
        w.line(ReportLine().bold(label).plain(store::FormatAmount(inv.cashReceived, 9)));
    }
    if (f.cardTotal > 0) {
        w.line(ReportLine()
                   .bold("   CREDIT CARD:  ")
                   .plain(store::FormatAmount(f.cardTotal, 9) + " " +
                          MaskedCardNumber(inv.cardNumber1) + " " +
                          MaskedCardNumber(inv.cardNumber2)));
    }
    w.blank();
    w.line(ReportLine()
               .bold("   BALANCE OWING ")
               .plain(std::string(47, '.'))
               .underline(store::FormatAmount(inv.balanceOwing, 9))
               .plain(currency));
    w.blank(3);
    CommentLines(request, w, kInvoice11Positions);
    if (BalanceOwing(inv) && inv.dueDate != PrintedDate11(inv)) {
        w.blank();
        w.line(ReportLine().bold("   BALANCE DUE ON DATE: ").plain(store::ShortDate(inv.dueDate)));
    }
    return sink.end();
}

store::ReportStatus PrintInvoice7(store::DataStore& store, const InvoicePrintRequest& request,
                                  store::ReportSink& sink) {
    store::InvoiceRecord inv;
    if (!FindForPrinting(store, request.invoiceNo, &inv)) return store::ReportStatus::Ok();
    if (store::ReportStatus s = sink.open("Invoice", kInvoice7Positions); !s) return s;
    const store::SettingsRecord& set = store.settings;
    const InvoiceFigures f = FiguresOf(inv);
    const std::string currency = CurrencyText(inv);
    auto at = [&sink](int position, int column, const ReportLine& line) {
        sink.placeLine(position, column, line);
    };
    auto pair = [&inv](std::size_t first) {
        auto name = [&inv](std::size_t k) {
            const bool blankable = k >= 2 && k <= 5;  // passengers 3 to 6
            return blankable && inv.passengers[k] < "1" ? std::string() : inv.passengers[k];
        };
        return store::FixedWidth(name(first), 32) + store::Trim(name(first + 1));
    };

    const std::string date = PrintedDate7(inv);
    const std::string letter = inv.editLetter < "A" ? std::string(" ") : inv.editLetter;
    at(0, 40, ReportLine().bold("INVOICE"));
    at(0, 61, ReportLine().bold(date < "0" ? std::string(date.size(), ' ') : date));
    at(0, 71, ReportLine().bold(std::to_string(inv.invoiceNo) + letter));
    at(3, 1, ReportLine().bold("   " + store::Trim(set.agencyName)));
    at(3, 40, ReportLine().bold("PASSENGERS: "));
    at(4, 1, "   " + store::Trim(set.agencyStreet));
    at(4, 40, pair(0));
    at(5, 1, "   " + store::Trim(set.agencyCity) + ", " + set.stateCode);
    at(5, 40, pair(2));
    at(6, 1, "   " + store::Trim(set.agencyZip));
    at(6, 40, pair(4));
    at(7, 1, "   ");
    at(7, 40, pair(6));
    at(8, 1,
       ReportLine()
           .bold("   TEL:")
           .plain(store::Trim(set.agencyPhone))
           .bold(" Fax:")
           .plain(store::Trim(set.agencyFax)));
    at(9, 40,
       ReportLine()
           .bold("TRAVEL DATES:   ")
           .plain(store::ShortDate(inv.departDate))
           .bold(" TO ")
           .plain(store::ShortDate(inv.returnDate)));
    at(10, 1, "   " + FieldOrNothing(inv.invoiceName));
    at(10, 40, ReportLine().bold("DEPARTING FROM: ").plain(inv.travelFrom));
    at(11, 1, "   " + FieldOrNothing(inv.billStreet));
    at(11, 40, ReportLine().bold("DESTINATION:    ").plain(inv.travelTo));
    at(12, 1, "   " + FieldOrNothing(inv.billStreet2));
    at(13, 1, "   " + FieldOrNothing(inv.billCity));
    at(13, 40, ReportLine().bold("CONSULTANT: ").plain(store::Trim(request.consultant)));
    at(14, 1, "   " + FieldOrNothing(inv.billZip, "0"));
    at(15, 1, "   ");
    at(16, 1, "   " + FieldOrNothing(inv.billPhone));
    const std::string businessNo = store::Trim(set.businessNumber);
    if (businessNo > "1") at(16, 40, ReportLine().bold("BUS. NO. ").plain(businessNo));
    at(18, 1,
       ReportLine().bold("   ID:" + std::to_string(inv.clientNo) + "  SN:" +
                         (inv.agentNo > 9 ? std::to_string(inv.agentNo) : std::string(" "))));
    at(18, 33, ReportLine().bold("TICKET/REF  NUM    FARE      TAX    TOTAL"));

    FormWriter w(sink, 20);
    DetailAndServiceLines(store, inv, w);
    w.line(ReportLine()
               .bold("   TOTAL   ")
               .plain(std::string(53, ' '))
               .underline(store::FormatAmount(f.total, 9))
               .plain(currency));
    if (f.discount > 1) {
        w.line(ReportLine().bold("   DISCOUNT ").plain(store::FormatAmount(f.discount, 8)));
        w.line(ReportLine()
                   .bold("   TOTAL COST  ")
                   .plain(std::string(49, '.'))
                   .underline(store::FormatAmount(f.totalCost, 9))
                   .plain(currency));
    }
    ReportLine payments;
    if (inv.cashReceived > 0) {
        payments.bold("   PAID BY CASH: ").plain(store::FormatAmount(inv.cashReceived, 9));
    }
    if (f.cardTotal > 0) {
        payments.bold("   CREDIT CARD:  ").plain(store::FormatAmount(f.cardTotal, 9));
    }
    if (payments.runs.empty()) {
        w.blank();
    } else {
        w.line(payments);
    }
    if (f.cardTotal > 0) w.blank();
    CommentLines(request, w, kInvoice7SummaryPosition);

    ReportLine summary;
    if (f.taxIncluded > 1) {
        summary.bold("   TAX INC:" + store::FormatAmount(f.taxIncluded, 6));
    } else {
        summary.bold("  ");
    }
    at(kInvoice7SummaryPosition, 1, summary);
    at(kInvoice7SummaryPosition, 30,
       ReportLine().bold("PAID: " + store::FormatAmount(inv.amountPaid, 9)));
    at(kInvoice7SummaryPosition, 51,
       ReportLine().bold("BALANCE OWING " + store::FormatAmount(inv.balanceOwing, 9) + currency));
    if (BalanceOwing(inv)) {
        at(kInvoice7SummaryPosition + 2, 1,
           ReportLine().bold("   BALANCE DUE ON DATE: ").plain(store::ShortDate(inv.dueDate)));
    }
    return sink.end();
}

}  // namespace invoicing
