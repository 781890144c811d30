#include "invoicing/refund.h"

#include "payables/payables.h"
#include "store/coding.h"
#include "store/commit.h"
#include "store/counters.h"
#include "store/dates.h"
#include "store/formats.h"

namespace invoicing {

namespace {

store::ChequeAccount AccountOf(bool foreign) {
    return foreign ? store::ChequeAccount::Fod : store::ChequeAccount::Usd;
}

std::string Spaces(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

std::string Padded(std::string_view text, std::size_t width) {
    return store::FixedWidth(text, width);
}

std::string NumberAsPrinted(std::int32_t n) { return " " + std::to_string(n) + " "; }

store::Status AppendRefund(store::DataStore& store, const store::PayableRecord& r) {
    store::RecordFile& pyd = store.file(store::FileId::Payables);
    if (!pyd.hasRoom()) return store::Status::Error(store::NoRoomMessage(pyd.name()));
    store::Status s = pyd.appendRecord(r);
    store.recount(store::FileId::Payables);
    return s;
}

}  // namespace

std::int16_t ProposedRefundCheque(const store::DataStore& store, bool foreign) {
    return store::NextChequeNumber(store, AccountOf(foreign));
}

std::string CheckBoxOnLeaving(std::string_view text) {
    const std::string t = store::Trim(text);
    double v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    if (v > 31000 && t.size() >= 4) return t.substr(t.size() - 4);
    return t;
}

store::PayableRecord RefundRecord(const Refund& refund, std::int16_t chequeNo,
                                  const std::string& today) {
    store::PayableRecord r;
    const std::string payee = store::Trim(refund.payee);
    r.entryDate = today;
    r.chequeNo = chequeNo;
    r.description = payee.substr(0, std::min<std::size_t>(22, payee.size()));
    r.supplierName = payee.substr(0, std::min<std::size_t>(32, payee.size()));
    r.balance = refund.amount;
    r.foreignCurrency = refund.foreign ? "Y" : "N";
    r.invoiceNo = refund.invoiceNo;
    r.reference = "REFUND";
    r.sourceCode = 0;
    r.paidMark = "";
    r.status = "T";
    r.supplierNo = 0;
    return r;
}

store::Status FileHandWrittenRefund(store::DataStore& store, const Refund& refund,
                                    std::int16_t chequeNo) {
    if (chequeNo == 0) chequeNo = ProposedRefundCheque(store, refund.foreign);
    store::Transaction tx(store);
    if (store::Status s =
            AppendRefund(store, RefundRecord(refund, chequeNo, store::TodayText(store.clock())));
        !s) {
        return s;
    }
    return tx.commit();
}

store::Status PrintRefundCheque(store::ReportSink& sink, const store::SettingsRecord& settings,
                                const Refund& refund, std::int16_t chequeNo,
                                const std::string& date) {
    const std::string payee = store::Trim(refund.payee);
    const std::string tour =
        "      REFUND ON TOUR # " + std::to_string(refund.invoiceNo) + "  AMT: ";
    const std::string words = payables::AmountInWords(refund.amount);
    auto put = [&](int line, const std::string& text) { sink.placeLine(line, 1, text); };
    if (settings.chequeSize11 == "Y") {
        const std::string amount = store::FormatAmount(refund.amount, 10);
        put(0, " ");
        put(1, Spaces(65) + NumberAsPrinted(chequeNo));
        put(2, Spaces(66) + date);
        put(7, Spaces(10) + Padded(payee, 32) + Spaces(27) + amount);
        if (!words.empty()) put(9, words);
        put(11, Spaces(10) + payee);
        put(20, Spaces(65) + NumberAsPrinted(chequeNo));
        put(21, Spaces(5) + Padded(payee, 36) + Spaces(6) + date);
        put(23, tour + amount);
        put(24, Spaces(24) + store::Trim(refund.travelTo));
        put(42, tour + amount);
        put(43, Spaces(24) + store::Trim(refund.travelTo));
    } else {
        int top = 0;
        store::Status s = payables::ChequeTopMargin(settings, &top);
        if (!s) return s;
        const std::string amount = store::FormatAmount(refund.amount, 8);
        put(top, "");
        put(top + 1, Spaces(70) + NumberAsPrinted(chequeNo));
        if (!words.empty()) put(top + 4, words);
        put(top + 6, Spaces(48) + date + Spaces(6) + amount);
        put(top + 7, Spaces(6) + payee);
        put(top + 17, Spaces(70) + NumberAsPrinted(chequeNo));
        put(top + 19, Spaces(6) + Padded(payee, 40) + Spaces(6) + date);
        put(top + 21, tour + amount);
        put(top + 22, Spaces(24) + store::Trim(refund.travelTo));
    }
    if (!sink.ok()) return store::Status::Error(sink.status().message());
    return store::Status::Ok();
}

store::Status FilePrintedRefund(store::DataStore& store, const Refund& refund,
                                std::int16_t chequeNo) {
    // The cheque counter and the refund line are one commit.
    store::Transaction tx(store);
    store::Status s = store::StoreChequeNumber(store, AccountOf(refund.foreign), chequeNo);
    if (s) s = AppendRefund(store, RefundRecord(refund, chequeNo, store::TodayText(store.clock())));
    if (!s) return s;
    return tx.commit();
}

}  // namespace invoicing
