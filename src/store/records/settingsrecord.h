#pragma once

// SettingsRecord: the one 986-byte record of dfl.dta (working directory) with the agency's
// identity, the number counters, rates, printing and mail options, the data path, the access
// code and the payroll defaults. Every reader uses the store's shared copy; a writer changes its
// field in that copy and writes record 1 back whole.

#include <array>
#include <cstdint>
#include <string>

#include "store/coding.h"

namespace store {

struct SettingsRecord {
    static constexpr std::size_t kLength = 986;

    // Payroll defaults (rates are decimal fractions, wage bases annual amounts).
    float socialSecurityRate = 0;
    float socialSecurityWageBase = 0;
    float employerSocialSecurityRate = 0;
    float chequeTopMargin = 0;  // blank lines above a 7-inch cheque
    float medicareRate = 0;
    float federalUnemploymentWageBase = 0;
    float employerMedicareRate = 0;
    float federalUnemploymentRate = 0;
    float stateUnemploymentRate = 0;
    float stateWageBase = 0;
    float maximumStateCredit = 0;
    std::string stateCode;                      // 2
    std::array<std::string, 4> deductionNames;  // 20 each
    std::array<std::string, 2> benefitNames;    // 20 and 19
    std::string invoiceSize7;                   // "Y": invoices on the 8 1/2 x 7 form
    std::string agencyName;                     // 34
    std::string accessCode;                     // 8; blank = no code
    std::string businessNumber;                 // 14
    std::string dataPath;                       // 45
    std::int16_t journalNumber = 0;             // last journal number used
    std::int32_t invoiceNumber = 0;             // invoice counter, at least 1000
    float fodRate = 0;                          // second currency in home units
    std::string helpTips;                       // "Y": tips shown
    float commissionTaxRate = 0;                // 0.07 for 7 %
    std::string arcNextDate;                    // 9, text of a DayNumber
    std::string printAgencyOn11;                // "Y"
    std::int32_t yearEndDate = 0;               // DayNumber; 0 = not set
    std::string classConversionMark;            // "A" once converted
    std::string chequeSize11;                   // "Y": cheques on 8 1/2 x 11
    std::int16_t fodChequeNumber = 0;
    std::int16_t usdChequeNumber = 0;
    std::int16_t stationNumber = 0;            // always 0 here
    std::int16_t supplierCurrencyInvoice = 0;  // 1: invoice currency from the supplier
    std::string nextTicketNumber;              // 10
    std::string agencyStreet;                  // 25
    std::string agencyCity;                    // 15
    std::string agencyZip;                     // 11
    std::string agencyPhone;                   // 12
    std::string iataNumber;                    // 8
    std::string font7;                         // 20
    std::string fontChoice;                    // "0", "1" or "2"
    std::int16_t firstStartMark = 0;           // 33: first start pending; 365 after it
    std::string agencyFax;                     // 15
    std::string emailAddress;                  // 40
    std::string font11;                        // 20
    std::string smtpServer;                    // 40
    std::string logoAddress;                   // 50: default consultant and logo URL

    Bytes raw;  // the bytes as read; reserved bytes are written back from here
};

namespace settings_offsets {
constexpr std::size_t kSocialSecurityRate = 0;
constexpr std::size_t kSocialSecurityWageBase = 8;
constexpr std::size_t kEmployerSocialSecurityRate = 12;
constexpr std::size_t kChequeTopMargin = 16;
constexpr std::size_t kMedicareRate = 20;
constexpr std::size_t kFederalUnemploymentWageBase = 24;
constexpr std::size_t kEmployerMedicareRate = 28;
constexpr std::size_t kFederalUnemploymentRate = 32;
constexpr std::size_t kStateUnemploymentRate = 36;
constexpr std::size_t kStateWageBase = 40;
constexpr std::size_t kMaximumStateCredit = 44;
constexpr std::size_t kStateCode = 48;
constexpr std::size_t kDeductionNames = 59;  // 4 x 20
constexpr std::size_t kBenefitName1 = 139;
constexpr std::size_t kBenefitName2 = 159;
constexpr std::size_t kInvoiceSize7 = 178;
constexpr std::size_t kAgencyName = 179;
constexpr std::size_t kAccessCode = 213;
constexpr std::size_t kBusinessNumber = 221;
constexpr std::size_t kDataPath = 235;
constexpr std::size_t kJournalNumber = 284;
constexpr std::size_t kInvoiceNumber = 286;
constexpr std::size_t kFodRate = 290;
constexpr std::size_t kHelpTips = 294;
constexpr std::size_t kCommissionTaxRate = 295;
constexpr std::size_t kArcNextDate = 299;
constexpr std::size_t kPrintAgencyOn11 = 308;
constexpr std::size_t kYearEndDate = 309;
constexpr std::size_t kClassConversionMark = 313;
constexpr std::size_t kChequeSize11 = 316;
constexpr std::size_t kFodChequeNumber = 317;
constexpr std::size_t kUsdChequeNumber = 319;
constexpr std::size_t kStationNumber = 321;
constexpr std::size_t kSupplierCurrencyInvoice = 323;
constexpr std::size_t kNextTicketNumber = 329;
constexpr std::size_t kAgencyStreet = 339;
constexpr std::size_t kAgencyCity = 364;
constexpr std::size_t kAgencyZip = 379;
constexpr std::size_t kAgencyPhone = 390;
constexpr std::size_t kIataNumber = 402;
constexpr std::size_t kFont7 = 629;
constexpr std::size_t kFontChoice = 649;
constexpr std::size_t kFirstStartMark = 650;
constexpr std::size_t kAgencyFax = 735;
constexpr std::size_t kEmailAddress = 824;
constexpr std::size_t kFont11 = 864;
constexpr std::size_t kSmtpServer = 896;
constexpr std::size_t kLogoAddress = 936;
constexpr std::size_t kEnd = kLogoAddress + 50;
static_assert(kEnd == SettingsRecord::kLength);
}  // namespace settings_offsets

void EncodeSettingsRecord(const SettingsRecord& r, Bytes& out);
Status DecodeSettingsRecord(ByteView bytes, SettingsRecord* r);

inline void Encode(const SettingsRecord& r, Bytes& out) { EncodeSettingsRecord(r, out); }
inline Status Decode(ByteView b, SettingsRecord* r) { return DecodeSettingsRecord(b, r); }

}  // namespace store
