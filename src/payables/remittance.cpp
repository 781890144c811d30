#include "payables/remittance.h"

#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/htmlpage.h"
#include "store/lookup.h"

namespace payables {

using store::ReportLine;

namespace {

constexpr int kFirstPosition = 6;
constexpr int kNameWidth = 20;  // the part of a passenger name beside the reference

// Writes the advice line by line, each at the next line position.
class AdviceWriter {
  public:
    AdviceWriter(store::ReportSink& sink, int pageHeight)
        : m_sink(sink), m_pageBreak(pageHeight - 1) {}

    // Places one part of the current line.
    AdviceWriter& at(int column, ReportLine part) {
        m_sink.placeLine(m_position, column, part);
        return *this;
    }
    // Moves on to the next line position, starting a new page where the page ends.
    void next() {
        ++m_position;
        if (m_position >= m_pageBreak) {
            m_sink.newPage();
            m_sink.placeLine(0, 1, ReportLine(""));
            m_position = 1;
        }
    }
    void line(int column, ReportLine part) {
        at(column, std::move(part));
        next();
    }
    void empty() {
        m_sink.placeLine(m_position, 1, ReportLine(""));
        next();
    }

  private:
    store::ReportSink& m_sink;
    int m_pageBreak;
    int m_position = kFirstPosition;
};

std::string Amount(double v) { return store::FormatAmount(v, 10); }

}  // namespace

std::vector<RemittanceEntry> RemittanceEntries(const store::DataStore& store,
                                               const store::InvoiceRecord& invoice) {
    std::vector<RemittanceEntry> entries;
    for (std::size_t i = 0; i < invoice.lines.size(); ++i) {
        const std::int16_t no = invoice.lines[i].supplierNo;
        store::SupplierRecord supplier;
        if (no <= 0 || !store::FindSupplier(store, no, &supplier)) continue;
        entries.push_back({static_cast<int>(i), no,
                           " " + std::to_string(no) + "  " + store::FixedWidth(supplier.name, 32)});
    }
    return entries;
}

std::int16_t EntrySupplierNo(const std::string& entryText) {
    const double v = store::NumericValue(entryText.substr(0, 5));
    return v > 32767 ? 0 : static_cast<std::int16_t>(v);
}

RemittanceFigures LineFigures(const store::InvoiceLine& line, double commissionTaxRate) {
    RemittanceFigures f;
    const double n = line.pax;
    f.base = static_cast<double>(line.unitCost) * n;
    f.taxes = (static_cast<double>(line.unitTax1) + static_cast<double>(line.unitTax2)) * n;
    f.comm = static_cast<double>(line.unitCommission) * n;
    f.tax = line.commTaxFlag == "Y" ? f.comm * commissionTaxRate : 0;
    f.netDue = f.comm + f.tax;
    f.paidDirect = line.unitCard > 0;
    return f;
}

std::string AdviceText(const std::string& text) {
    return store::Trim(text) < "1" ? std::string() : text;
}

store::ReportStatus PrintRemittanceAdvice(const store::SettingsRecord& settings,
                                          const RemittanceAdvice& advice, store::ReportSink& sink,
                                          int pageHeight) {
    if (advice.invoice == nullptr || advice.supplier == nullptr) {
        return store::ReportStatus::Failed("No invoice or supplier for the remittance advice");
    }
    const store::InvoiceRecord& inv = *advice.invoice;
    const store::SupplierRecord& sup = *advice.supplier;

    if (store::ReportStatus s = sink.open("Remittance Advice", pageHeight); !s) return s;

    const std::string editLetter = inv.editLetter < "A" ? std::string() : inv.editLetter;
    const std::string accounting(store::Trim(inv.accountingDate));
    const std::string invoiceDate = !accounting.empty() && inv.accountingDate != inv.invoiceDate
                                        ? inv.accountingDate
                                        : inv.invoiceDate;

    AdviceWriter w(sink, pageHeight);
    w.line(48, AdviceText(settings.agencyName));
    w.line(48, ReportLine().bold("Bus. No. ").plain(AdviceText(settings.businessNumber)));
    w.line(4, ReportLine().bold("REMITTANCE ADVICE"));
    w.line(48, ReportLine().bold("Tel      ").plain(AdviceText(settings.agencyPhone)));
    w.at(4, sup.name)
        .line(48, ReportLine().bold("Fax      ").plain(AdviceText(settings.agencyFax)));
    w.line(4, AdviceText(sup.street));
    w.at(4, AdviceText(sup.street2)).line(48, AdviceText(settings.agencyStreet));
    w.at(4, AdviceText(sup.city)).line(48, AdviceText(settings.agencyCity));
    w.at(4, AdviceText(sup.zipCode)).line(48, AdviceText(settings.agencyZip));
    w.empty();
    w.line(4, ReportLine().bold("Consultant: ").plain(store::Trim(advice.consultant)));
    w.at(4, ReportLine().bold("Client:     ").plain(inv.invoiceName))
        .line(44, ReportLine().bold("Destination: ").plain(inv.travelTo));
    w.empty();
    w.at(4,
         ReportLine().bold("Invoice No.").plain(" " + std::to_string(inv.invoiceNo) + editLetter))
        .at(24, ReportLine().bold("Date: ").plain(invoiceDate))
        .line(44, ReportLine().bold("Departure Date: ").plain(inv.departDate));
    w.empty();
    w.at(4, ReportLine().bold("Reference/Details"))
        .line(37, ReportLine().bold("  Base/Tax      Comm       Tax   Net Due"));
    w.empty();

    double base = 0, comm = 0, tax = 0, net = 0;
    for (int index : advice.lines) {
        if (index < 0 || index >= static_cast<int>(inv.lines.size())) continue;
        const store::InvoiceLine& line = inv.lines[static_cast<std::size_t>(index)];
        if (line.supplierNo <= 0 || !(line.unitStdFare > 0.01f)) continue;
        const RemittanceFigures f = LineFigures(line, settings.commissionTaxRate);
        const std::string name = store::TrimRight(inv.passengers[static_cast<std::size_t>(index)]);
        const std::string first = name.substr(0, kNameWidth);
        const std::string rest = name.size() > kNameWidth ? name.substr(kNameWidth) : "";
        w.at(4, store::FixedWidth(line.reference, 10) + "  " +
                    store::FixedWidth(first, kNameWidth) + (f.paidDirect ? "*" : " "))
            .line(37, Amount(f.base) + Amount(f.comm) + Amount(f.tax) + Amount(f.netDue));
        if (!rest.empty()) w.at(16, rest);
        w.line(37, Amount(f.taxes));
        base += f.base;
        comm += f.comm;
        tax += f.tax;
        net += f.netDue;
    }

    w.line(39, "--------  --------  --------  --------");
    w.line(37, Amount(base) + Amount(comm) + Amount(tax) + Amount(net));
    w.empty();
    w.line(4, "*Paid directly by client to you");
    w.line(4, " This is an invoice for commission due to ourselves");
    w.empty();
    w.empty();
    w.at(4, "Tax on commissions claimable by you").line(57, Amount(tax));
    w.empty();
    w.at(4, ReportLine().bold("Amount due from you...")).line(67, ReportLine().bold(Amount(net)));
    return sink.end();
}

std::string RemittanceMailSubject(std::int32_t invoiceNo) {
    return "Supplier Remittance: " + std::to_string(invoiceNo);
}

std::string RemittancePage(const store::SettingsRecord& settings, const RemittanceAdvice& advice) {
    using store::html::Escape;
    if (advice.invoice == nullptr || advice.supplier == nullptr) return {};
    const store::InvoiceRecord& inv = *advice.invoice;
    auto amount = [](double v) { return Escape(store::Trim(store::FormatAmount(v, 10))); };
    auto cell = [](const std::string& text, bool right) {
        return std::string(right ? "<td align=\"right\">" : "<td>") + store::html::kCellFont +
               text + "</font></td>";
    };
    auto head = [](const char* text, bool right) {
        return std::string(right ? "<td align=\"right\"><b>" : "<td><b>") + store::html::kCellFont +
               text + "</font></b></td>";
    };
    const std::string letter = inv.editLetter < "A" ? std::string() : store::Trim(inv.editLetter);
    const std::string accounting(store::Trim(inv.accountingDate));
    const std::string invoiceDate = !accounting.empty() && inv.accountingDate != inv.invoiceDate
                                        ? inv.accountingDate
                                        : inv.invoiceDate;

    std::string p = store::html::PageStart("Remittance");
    p += store::html::LogoHeading(settings) + "REMITTANCE ADVICE" + store::html::kHeadingEnd;
    p += store::html::Table();
    p += "<tr>" + head("INVOICE NO:", false) +
         cell(std::to_string(inv.invoiceNo) + Escape(letter), false) + head("DATE: ", false) +
         cell(Escape(store::ShortDate(invoiceDate)), false) + head("DEPARTURE DATE: ", false) +
         cell(Escape(store::ShortDate(inv.departDate)), false) + "</tr></table><br>";
    p += store::html::Table();
    p += store::html::Row("CLIENT: ", store::Trim(inv.invoiceName),
                          "CONSULTANT: ", store::Trim(advice.consultant));
    p += "</table><br>";
    p += store::html::Table();
    p += "<tr>" + head("REFERENCE", false) + head("", false) + head("BASE", true) +
         head("TAX", true) + head("COMM", true) + head("TAX", true) + head("NET DUE", true) +
         "</tr>";
    double base = 0, taxes = 0, comm = 0, tax = 0, net = 0;
    for (int index : advice.lines) {
        if (index < 0 || index >= static_cast<int>(inv.lines.size())) continue;
        const store::InvoiceLine& line = inv.lines[static_cast<std::size_t>(index)];
        if (line.supplierNo <= 0 || !(line.unitStdFare > 0.01f)) continue;
        const RemittanceFigures f = LineFigures(line, settings.commissionTaxRate);
        p += "<tr>" + cell(Escape(store::Trim(line.reference)), false) +
             cell(f.paidDirect ? "*" : "", false) + cell(amount(f.base), true) +
             cell(amount(f.taxes), true) + cell(amount(f.comm), true) + cell(amount(f.tax), true) +
             cell(amount(f.netDue), true) + "</tr>";
        base += f.base;
        taxes += f.taxes;
        comm += f.comm;
        tax += f.tax;
        net += f.netDue;
    }
    p += "<tr><td><b>" + std::string(store::html::kCellFont) + "TOTAL</font></b></td><td></td>" +
         cell("<b>" + amount(base) + "</b>", true) + cell("<b>" + amount(taxes) + "</b>", true) +
         cell("<b>" + amount(comm) + "</b>", true) + cell("<b>" + amount(tax) + "</b>", true) +
         cell("<b>" + amount(net) + "</b>", true) + "</tr></table><br>";
    p += "*PAID DIRECTLY BY CLIENT TO YOU<P>THIS IS AN INVOICE FOR COMMISSION DUE TO "
         "OURSELVES<br>";
    p += "TAX ON COMMISSIONS CLAIMABLE BY YOU " + amount(tax) + "<br>";
    p += "<b>AMOUNT DUE FROM YOU ...&nbsp;&nbsp;" + amount(net) + "</b><p>";
    p += "<b>" + Escape(store::Trim(settings.agencyName)) + "</b><br>" +
         Escape(store::Trim(settings.agencyStreet)) + "<br>" +
         Escape(store::Trim(settings.agencyCity)) + "<br>" +
         Escape(store::Trim(settings.agencyZip)) + "<p>";
    p += "<b>Tel:</b>&nbsp;" + Escape(store::Trim(settings.agencyPhone)) +
         "&nbsp;&nbsp;&nbsp;<b> Fax:</b>&nbsp;" + Escape(store::Trim(settings.agencyFax)) +
         "<br>Rev Can # " + Escape(store::Trim(settings.businessNumber)) + "<p>";
    p += store::html::kPageEnd;
    return p;
}

}  // namespace payables
