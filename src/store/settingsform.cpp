#include "store/settingsform.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "store/coding.h"
#include "store/commit.h"
#include "store/dates.h"
#include "store/keyfilter.h"
#include "store/messages.h"

namespace store {
namespace {

std::string YesNo(bool on) { return on ? "Y" : "N"; }

std::string Capitals(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const KeyFilterResult r = FilterKey(0, static_cast<unsigned char>(c), false);
        if (r.key) c = static_cast<char>(*r.key);
    }
    return out;
}

}  // namespace

double NumberBoxValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    double value = 0;
    double scale = 0;  // 0 before the point, then 0.1, 0.01, ...
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else {
            break;
        }
    }
    return negative ? -value : value;
}

std::optional<std::int16_t> JournalNumberOf(std::string_view text) {
    const double rounded = std::round(NumberBoxValue(text));
    if (rounded < kFirstJournalNumber || rounded > kLastJournalNumber) return std::nullopt;
    return static_cast<std::int16_t>(rounded);
}

std::optional<std::int32_t> InvoiceNumberOf(std::string_view text) {
    const double whole = std::trunc(NumberBoxValue(text));
    if (whole > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    if (whole < 1000) return 1000;
    return static_cast<std::int32_t>(whole);
}

std::string NumberBoxText(float value, bool blankWhenZero) {
    if (value == 0 && blankWhenZero) return "";
    if (!std::isfinite(value)) return "";
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (r.ec != std::errc()) return "";
    return std::string(buffer, r.ptr);
}

SettingsForm OpenSettingsForm(SettingsRecord& settings) {
    if (settings.invoiceNumber < 1000) settings.invoiceNumber = 1000;
    if (settings.journalNumber == 0) settings.journalNumber = 1;
    settings.stationNumber = 0;

    SettingsForm f;
    f.invoiceNumber = std::to_string(settings.invoiceNumber);
    f.street = Trim(settings.agencyStreet);
    f.city = Trim(settings.agencyCity);
    f.stateCode = Trim(settings.stateCode);
    f.zip = Trim(settings.agencyZip);
    f.phone = Trim(settings.agencyPhone);
    f.businessNumber = Trim(settings.businessNumber);
    f.iata = Trim(settings.iataNumber);
    f.accessCode = Trim(settings.accessCode);
    f.fax = Trim(settings.agencyFax);
    f.smtpServer = Trim(settings.smtpServer);
    f.emailAddress = Trim(settings.emailAddress);
    f.logoAddress = Trim(settings.logoAddress);
    if (settings.yearEndDate > 0) f.yearEnd = DayNumberToDate(settings.yearEndDate);
    f.fodRate = NumberBoxText(settings.fodRate, true);
    f.commissionTaxRate = NumberBoxText(settings.commissionTaxRate, true);
    f.dataPath = Trim(settings.dataPath);
    f.supplierCurrencyInvoice = settings.supplierCurrencyInvoice == 1;
    f.helpTips = settings.helpTips == "Y";
    f.printAgencyOn11 = settings.printAgencyOn11 == "Y";
    f.invoiceSize7 = settings.invoiceSize7 == "Y";
    f.chequeSize11 = settings.chequeSize11 == "Y";
    f.chequeTopMargin = NumberBoxText(settings.chequeTopMargin, false);
    f.journalNumber = std::to_string(settings.journalNumber);
    f.font7 = kSettingsFont;
    f.font11 = kSettingsFont;
    const std::string choice = Trim(settings.fontChoice);
    f.fontChoice = (choice == "1" || choice == "2") ? choice[0] - '0' : 0;
    f.station = 0;
    f.agencyName = Trim(settings.agencyName);
    if (f.agencyName.empty()) f.agencyName = kDefaultAgencyName;
    return f;
}

bool YearEndChangeNeedsQuestion(std::int32_t storedYearEnd, std::string_view boxText) {
    return storedYearEnd > 100 && DateToDayNumber(Trim(boxText)) != storedYearEnd;
}

std::string StoredDataPath(std::string_view boxText) {
    std::string path = Trim(boxText);
    if (path > "!" && path.back() != '/') path += '/';
    return path;
}

void ApplySettingsForm(const SettingsForm& form, SettingsRecord& s) {
    s.agencyName = form.agencyName;
    s.agencyStreet = TrimLeft(form.street);
    s.agencyCity = TrimLeft(form.city);
    s.stateCode = TrimLeft(form.stateCode);
    s.agencyZip = TrimLeft(form.zip);
    s.agencyPhone = TrimLeft(form.phone);
    s.iataNumber = TrimLeft(form.iata);
    s.businessNumber = Trim(form.businessNumber);
    s.agencyFax = Trim(form.fax);
    s.accessCode = Trim(form.accessCode);
    s.smtpServer = Trim(form.smtpServer);
    s.emailAddress = Trim(form.emailAddress);
    s.logoAddress = Trim(form.logoAddress);
    s.chequeTopMargin = static_cast<float>(NumberBoxValue(form.chequeTopMargin));
    const int choice = form.fontChoice >= 0 && form.fontChoice <= 2 ? form.fontChoice : 0;
    s.fontChoice = std::string(1, static_cast<char>('0' + choice));
    if (const auto journal = JournalNumberOf(form.journalNumber)) s.journalNumber = *journal;
    s.printAgencyOn11 = YesNo(form.printAgencyOn11);
    s.dataPath = StoredDataPath(form.dataPath);
    s.stationNumber = 0;
    s.yearEndDate = DateToDayNumber(Trim(form.yearEnd));
    s.fodRate = static_cast<float>(NumberBoxValue(form.fodRate));
    s.commissionTaxRate = static_cast<float>(NumberBoxValue(form.commissionTaxRate));
    s.font7 = kSettingsFont;
    s.font11 = kSettingsFont;
    if (const auto invoice = InvoiceNumberOf(form.invoiceNumber)) s.invoiceNumber = *invoice;
    s.helpTips = YesNo(form.helpTips);
    s.supplierCurrencyInvoice = form.supplierCurrencyInvoice ? 1 : 0;
    s.chequeSize11 = YesNo(form.chequeSize11);
    s.invoiceSize7 = YesNo(form.invoiceSize7);
}

SettingsSaveResult SaveSettingsForm(DataStore& store, const SettingsForm& form,
                                    std::string_view pathInForce) {
    SettingsSaveResult result;
    if (!JournalNumberOf(form.journalNumber) || !InvoiceNumberOf(form.invoiceNumber)) {
        result.outcome = SettingsSaveOutcome::Refused;
        return result;
    }
    if (!AccessCodeAllowed(form.accessCode)) {
        Tell(store.messages(), kAccessCodeRefused, "Attention!", Icon::Warning);
        result.outcome = SettingsSaveOutcome::CodeRefused;
        result.status = Status::Error(kAccessCodeRefused);
        return result;
    }
    // Other screens may have written counters since this screen opened; what is on disk wins
    // for every field the screen does not show.
    (void)store.rereadSettings();
    SettingsRecord updated = store.settings;
    ApplySettingsForm(form, updated);
    if (updated.yearEndDate == 0) {
        const Answer a = store.messages().ask(kYearEndMissingQuestion, "Attention!", Icon::Error,
                                              Buttons::OkCancel);
        if (a != Answer::Ok) {
            result.outcome = SettingsSaveOutcome::Cancelled;
            return result;
        }
    }
    {
        // The batch opens before the shared settings change, so a failed save puts them back.
        Transaction tx(store);
        store.settings = updated;
        result.status = store.saveSettings();
        if (result.status.ok()) result.status = tx.commit();
    }
    if (!result.status.ok()) {
        result.outcome = SettingsSaveOutcome::Failed;
        return result;
    }
    if (NormaliseDataPath(updated.dataPath) != NormaliseDataPath(pathInForce) ||
        !store.filesOpen()) {
        BusyPointer busy(store.messages());
        store.closeAll();
        (void)LoadDataStore(store);
        result.booksReloaded = true;
    }
    return result;
}

bool AccessCodeAllowed(std::string_view boxText) {
    return Trim(boxText).empty() || !IsBlankText(boxText);
}

bool AccessCodeMatches(std::string_view entered, std::string_view stored) {
    return Capitals(Trim(entered)) == Capitals(Trim(stored));
}

}  // namespace store
