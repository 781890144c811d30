#include "store/records/settingsrecord.h"

namespace store {

namespace {

template <class Io, class R>
void Map(Io& io, R& r) {
    using namespace settings_offsets;
    io.single(kSocialSecurityRate, r.socialSecurityRate);
    io.single(kSocialSecurityWageBase, r.socialSecurityWageBase);
    io.single(kEmployerSocialSecurityRate, r.employerSocialSecurityRate);
    io.single(kChequeTopMargin, r.chequeTopMargin);
    io.single(kMedicareRate, r.medicareRate);
    io.single(kFederalUnemploymentWageBase, r.federalUnemploymentWageBase);
    io.single(kEmployerMedicareRate, r.employerMedicareRate);
    io.single(kFederalUnemploymentRate, r.federalUnemploymentRate);
    io.single(kStateUnemploymentRate, r.stateUnemploymentRate);
    io.single(kStateWageBase, r.stateWageBase);
    io.single(kMaximumStateCredit, r.maximumStateCredit);
    io.text(kStateCode, 2, r.stateCode);
    for (std::size_t i = 0; i < 4; ++i) io.text(kDeductionNames + 20 * i, 20, r.deductionNames[i]);
    io.text(kBenefitName1, 20, r.benefitNames[0]);
    io.text(kBenefitName2, 19, r.benefitNames[1]);
    io.text(kInvoiceSize7, 1, r.invoiceSize7);
    io.text(kAgencyName, 34, r.agencyName);
    io.text(kAccessCode, 8, r.accessCode);
    io.text(kBusinessNumber, 14, r.businessNumber);
    io.text(kDataPath, 45, r.dataPath);
    io.i16(kJournalNumber, r.journalNumber);
    io.i32(kInvoiceNumber, r.invoiceNumber);
    io.single(kFodRate, r.fodRate);
    io.text(kHelpTips, 1, r.helpTips);
    io.single(kCommissionTaxRate, r.commissionTaxRate);
    io.text(kArcNextDate, 9, r.arcNextDate);
    io.text(kPrintAgencyOn11, 1, r.printAgencyOn11);
    io.i32(kYearEndDate, r.yearEndDate);
    io.text(kClassConversionMark, 1, r.classConversionMark);
    io.text(kChequeSize11, 1, r.chequeSize11);
    io.i16(kFodChequeNumber, r.fodChequeNumber);
    io.i16(kUsdChequeNumber, r.usdChequeNumber);
    io.i16(kStationNumber, r.stationNumber);
    io.i16(kSupplierCurrencyInvoice, r.supplierCurrencyInvoice);
    io.text(kNextTicketNumber, 10, r.nextTicketNumber);
    io.text(kAgencyStreet, 25, r.agencyStreet);
    io.text(kAgencyCity, 15, r.agencyCity);
    io.text(kAgencyZip, 11, r.agencyZip);
    io.text(kAgencyPhone, 12, r.agencyPhone);
    io.text(kIataNumber, 8, r.iataNumber);
    io.text(kFont7, 20, r.font7);
    io.text(kFontChoice, 1, r.fontChoice);
    io.i16(kFirstStartMark, r.firstStartMark);
    io.text(kAgencyFax, 15, r.agencyFax);
    io.text(kEmailAddress, 40, r.emailAddress);
    io.text(kFont11, 20, r.font11);
    io.text(kSmtpServer, 40, r.smtpServer);
    io.text(kLogoAddress, 50, r.logoAddress);
}

}  // namespace

void EncodeSettingsRecord(const SettingsRecord& r, Bytes& out) {
    EncodeWith(r, out, [](auto& io, auto& rec) { Map(io, rec); });
}

Status DecodeSettingsRecord(ByteView bytes, SettingsRecord* r) {
    return DecodeWith(
        bytes, r, [](auto& io, auto& rec) { Map(io, rec); }, "Settings record (dfl.dta)");
}

}  // namespace store
