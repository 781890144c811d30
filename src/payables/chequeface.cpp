#include "payables/chequeface.h"

#include <array>
#include <cmath>

#include "store/coding.h"
#include "store/dates.h"
#include "store/formats.h"
#include "store/messages.h"

namespace payables {

namespace {

constexpr std::array<const char*, 20> kUnits{
    "",         "ONE",     "TWO",     "THREE",     "FOUR",     "FIVE",     "SIX",
    "SEVEN",    "EIGHT",   "NINE",    "TEN",       "ELEVEN",   "TWELVE",   "THIRTEEN",
    "FOURTEEN", "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINETEEN",
};
constexpr std::array<const char*, 10> kTens{
    "", "", "TWENTY", "THIRTY", "FORTY", "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY",
};

// W(k) for 1 <= k <= 99.
std::string Words(int k) {
    if (k < 20) return kUnits[static_cast<std::size_t>(k)];
    std::string w = kTens[static_cast<std::size_t>(k / 10)];
    if (k % 10 != 0) w += std::string("-") + kUnits[static_cast<std::size_t>(k % 10)];
    return w;
}

// A number as the printer prints a number: a blank before it (the place of the sign) and after.
std::string PrintedNumber(std::int32_t n) { return (n < 0 ? "" : " ") + std::to_string(n) + " "; }

constexpr int kLastTopMargin = store::kShortPageHeight - 14;  // T + 13 stays on the page

}  // namespace

std::string DollarsInWords(int n) {
    if (n < 1 || n > 99999) return std::string();
    const int h = n / 100 % 10;
    const int t = n % 100;
    if (n < 100) return Words(n) + " DOLLARS ";
    if (n < 1000) {
        return Words(h) + " HUNDRED " + (t > 0 ? "AND " + Words(t) + " DOLLARS " : "DOLLARS ");
    }
    std::string w = Words(n / 1000) + " THOUSAND ";
    if (h > 0) w += Words(h) + " HUNDRED ";
    if (t > 0) return w + "AND " + Words(t) + " DOLLARS ";
    // Below ten thousand a whole thousand is written with two blanks before DOLLARS.
    if (h == 0 && n < 10000) return w + " DOLLARS ";
    return w + "DOLLARS ";
}

std::string AmountInWords(double amount) {
    if (!std::isfinite(amount) || std::floor(amount) < 1) return std::string();
    // The amount to the cent, rounded as money is: a fraction of .995 or more becomes the next
    // dollar, and the dollars keep every digit however large.
    const std::string fixed = store::FormatAmount(amount, 0);
    const std::size_t point = fixed.find('.');
    const std::string whole = fixed.substr(0, point);
    const std::string cents = point == std::string::npos ? "00" : fixed.substr(point + 1, 2);
    std::string words;
    if (whole.size() <= 5) {
        words = DollarsInWords(std::stoi(whole));
    }
    if (words.empty()) words = "******" + store::PadLeft(whole, 8) + " DOLLARS ";
    const int stars = kAmountInWordsLength - 6 - static_cast<int>(words.size()) - 5;
    std::string line(6, ' ');
    line += words;
    line += std::string(static_cast<std::size_t>(std::max(stars, 0)), '*');
    line += "  ";
    line += cents == "00" ? std::string("   ") : "." + cents;
    return line;
}

int ChequePageHeight(const store::SettingsRecord& settings) {
    return settings.chequeSize11 == "Y" ? store::kPageHeight : store::kShortPageHeight;
}

std::string ChequeFontName(const std::string& settingsFont) {
    const std::string font = store::Trim(settingsFont);
    return font.empty() ? std::string("Courier New") : font;
}

store::Status ChequeTopMargin(const store::SettingsRecord& settings, int* topMargin) {
    const float t = settings.chequeTopMargin;
    if (!std::isfinite(t) || t < 0 || t >= kLastTopMargin + 1) {
        return store::Status::Error("The Top Margin Setting for 7 Inch Cheque must be from 0 to " +
                                    std::to_string(kLastTopMargin) +
                                    " lines, so that the cheque fits its form.");
    }
    *topMargin = static_cast<int>(t);
    return store::Status::Ok();
}

store::Status PrintChequeFace(store::ReportSink& sink, const store::SettingsRecord& settings,
                              const ChequeFace& face) {
    const std::string number = PrintedNumber(face.chequeNumber);
    const std::string amount = store::FormatAmount(face.amount, 10);
    const std::string words = AmountInWords(face.amount);
    const ChequePayee& p = face.payee;
    const std::string* address[] = {&p.name, &p.street, &p.street2, &p.city, &p.zipCode};

    int first = 0;   // the position of the first address line
    int column = 0;  // the address column
    if (ChequePageHeight(settings) == store::kPageHeight) {
        sink.placeLine(0, 1, " ");
        sink.placeLine(1, 66, number);
        sink.placeLine(2, 67, face.date);
        sink.placeLine(7, 11, store::FixedWidth(p.name, 32) + std::string(27, ' ') + amount);
        if (!words.empty()) sink.placeLine(9, 1, words);
        first = 11;
        column = 11;
    } else {
        int t = 0;
        store::Status s = ChequeTopMargin(settings, &t);
        if (!s) return s;
        sink.placeLine(t + 1, 71, number);
        if (!words.empty()) sink.placeLine(t + 6, 1, words);
        sink.placeLine(t + 8, 49, store::FixedWidth(face.date, 8) + std::string(6, ' ') + amount);
        first = t + 9;
        column = 7;
    }
    for (int i = 0; i < 5; ++i) {
        const std::string text = store::TrimRight(*address[i]);
        if (!text.empty()) sink.placeLine(first + i, column, text);
    }
    return store::Status::Ok();
}

void PrintChequeTestPage(store::DataStore& store, store::ReportSink& sink) {
    const store::SettingsRecord& settings = store.settings;
    const int height = ChequePageHeight(settings);
    if (height == store::kShortPageHeight) {
        int t = 0;
        store::Status s = ChequeTopMargin(settings, &t);
        if (!s) {
            store::Tell(store.messages(), s.message(), "Attention", store::Icon::Warning);
            return;
        }
    }
    if (!sink.open("Cheque Test Page", height)) return;
    ChequeFace face;
    face.payee = {"SAMPLE PAYEE", "123 SAMPLE STREET", "SUITE 100", "ANYTOWN, ST", "12345"};
    face.date = store::TodayText(store.clock());
    face.amount = 1234.56;
    face.chequeNumber = 1001;
    (void)PrintChequeFace(sink, settings, face);
    (void)sink.end();
}

}  // namespace payables
