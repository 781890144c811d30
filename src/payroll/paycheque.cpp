#include "payroll/paycheque.h"

#include "payables/chequeface.h"
#include "payables/payablelines.h"
#include "store/coding.h"
#include "store/formats.h"

namespace payroll {

using store::FormatAmount;

std::string PayChequeFontName(const store::SettingsRecord& settings) {
    const std::string choice = store::Trim(settings.fontChoice);
    if (choice == "1") return "Courier 10 cpi";
    if (choice == "2") return "Courier 10cpi";
    return "Courier New";
}

std::string DottedName(const std::string& name) {
    std::string n = store::TrimRight(name);
    if (n.size() < 20) n.append(20 - n.size(), '.');
    return n;
}

namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

std::string FullName(const store::EmployeeRecord& e) {
    return store::TrimRight(e.firstName) + " " + store::TrimRight(e.lastName);
}

}  // namespace

std::vector<std::string> PayStubLines(const store::SettingsRecord& s, const store::PayRecord& p,
                                      const store::EmployeeRecord& e) {
    const std::string first = store::TrimRight(e.firstName);
    const std::string last = store::TrimRight(e.lastName);
    const auto& d = p.deductions;
    const auto& yd = e.ytdDeductions;
    std::vector<std::string> lines;
    lines.push_back(Blanks(5) + first + " " + last +
                    Blanks(42 - static_cast<int>(first.size() + last.size())) + "EMPL. N0." +
                    payables::PrintedNumber(e.employeeNo) + Blanks(9) + p.payDate);
    lines.emplace_back();
    lines.emplace_back(
        "                                      YTD                                   YTD");
    lines.push_back(Blanks(28) + "                SOC..............." +
                    FormatAmount(p.socialSecurityTax, 8) + FormatAmount(e.ytdSocialSecurity, 9));
    lines.push_back("     PERI0D............." + FormatAmount(p.periodMultiplier, 8) +
                    FormatAmount(e.ytdPayPeriods, 9) + "   MED..............." +
                    FormatAmount(p.medicareTax, 8) + FormatAmount(e.ytdMedicare, 9));
    lines.push_back(
        "     GROSS PAY.........." +
        FormatAmount(p.grossPay + p.taxableBenefits[0] + p.taxableBenefits[1], 8) +
        FormatAmount(e.ytdGrossPay + e.ytdTaxableBenefits[0] + e.ytdTaxableBenefits[1], 9) +
        "   TAX..............." + FormatAmount(p.withholdingTax, 8) +
        FormatAmount(e.ytdWithholding, 9));
    lines.push_back("     NET PAY............" + FormatAmount(p.netPay, 8) +
                    FormatAmount(e.ytdNetPay, 9) + "   " + DottedName(s.deductionNames[0]) +
                    FormatAmount(d[0], 6) + FormatAmount(yd[0], 9));
    lines.push_back("     TAXABLE BENEFITS " + Blanks(22) + DottedName(s.deductionNames[1]) +
                    FormatAmount(d[1], 6) + FormatAmount(yd[1], 9));
    for (std::size_t i = 0; i < 2; ++i) {
        lines.push_back(
            Blanks(5) + DottedName(s.benefitNames[i]) + FormatAmount(p.taxableBenefits[i], 7) +
            FormatAmount(e.ytdTaxableBenefits[i], 9) + "   " + DottedName(s.deductionNames[i + 2]) +
            FormatAmount(d[i + 2], 6) + FormatAmount(yd[i + 2], 9));
    }
    lines.emplace_back();
    if (store::Trim(e.holdVacationPay) == "N" && e.holidayPayBalance != 0)
        lines.push_back("    VACATION..........." + FormatAmount(e.holidayPayBalance, 8));
    return lines;
}

void PlacePayCheque(store::ReportSink& sink, const store::SettingsRecord& s,
                    const store::PayRecord& p, const store::EmployeeRecord& e) {
    const std::string number = payables::PrintedNumber(p.chequeNo);
    const std::vector<std::string> stub = PayStubLines(s, p, e);
    auto placeStub = [&](int from) {
        for (std::size_t i = 0; i < stub.size(); ++i)
            sink.placeLine(from + static_cast<int>(i), 1, stub[i]);
    };
    const std::string words = payables::AmountInWords(p.netPay);
    const std::string street = store::TrimRight(e.street);
    const std::string city = store::TrimRight(e.city);
    const std::string zip = store::TrimRight(e.zipCode);
    if (store::Trim(s.chequeSize11) == "Y") {
        sink.placeLine(0, 1, "");
        sink.placeLine(1, 1, Blanks(65) + number);
        sink.placeLine(2, 1, Blanks(66) + p.payDate);
        sink.placeLine(7, 1,
                       Blanks(10) + store::FixedWidth(FullName(e), 32) + Blanks(27) +
                           FormatAmount(p.netPay, 10));
        if (!words.empty()) sink.placeLine(9, 1, words);
        sink.placeLine(11, 1, Blanks(10) + FullName(e));
        sink.placeLine(12, 1, Blanks(10) + street);
        sink.placeLine(13, 1, Blanks(10) + city);
        sink.placeLine(14, 1, Blanks(10) + zip);
        sink.placeLine(20, 1, Blanks(65) + number);
        placeStub(21);
        sink.placeLine(42, 1, Blanks(65) + number);
        placeStub(43);
    } else {
        sink.placeLine(0, 1, Blanks(70) + number);
        if (!words.empty()) sink.placeLine(3, 1, words);
        sink.placeLine(5, 1, Blanks(53) + p.payDate + Blanks(6) + FormatAmount(p.netPay, 8));
        sink.placeLine(6, 1, Blanks(6) + FullName(e));
        sink.placeLine(7, 1, Blanks(6) + street);
        sink.placeLine(8, 1, Blanks(6) + city + " " + zip);
        sink.placeLine(16, 1, Blanks(74) + number);
        placeStub(18);
    }
}

store::ReportStatus PrintPayCheque(store::ReportSink& sink, const store::SettingsRecord& s,
                                   const store::PayRecord& p, const store::EmployeeRecord& e) {
    store::ReportStatus opened = sink.open("Pay Check", payables::ChequePageHeight(s));
    if (!opened) return opened;
    PlacePayCheque(sink, s, p, e);
    return sink.end();
}

}  // namespace payroll
