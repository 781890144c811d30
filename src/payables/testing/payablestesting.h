#pragma once

// Books for the tests of direct payables and the cheque run: the starter books with a year end
// after today, an FOD rate, suppliers added by number, and readers of the payables lines.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ledger/testing/ledgercheck.h"
#include "ledger/testing/ledgertesting.h"
#include "store/dates.h"
#include "store/lookup.h"
#include "store/records/payablerecord.h"
#include "store/records/supplierrecord.h"
#include "store/testing/booksfixture.h"
#include "store/testing/smallbooks.h"

namespace payables::testing {

class PayablesBooks : public ::testing::Test {
  protected:
    void SetUp() override {
        store::DataStore& s = books.open();
        s.settings.yearEndDate = store::DateToDayNumber("31-12-26");
        s.settings.fodRate = 1.25f;
        s.settings.usdChequeNumber = 500;
        s.settings.fodChequeNumber = 700;
        s.settings.journalNumber = 40;
        s.settings.chequeSize11 = "Y";
        ASSERT_TRUE(s.saveSettings().ok());
        books.messages.clear();
    }

    void TearDown() override {
        EXPECT_TRUE(books.messages.unexpected().empty())
            << "unexpected question: " << books.messages.unexpected().front().text;
    }

    store::DataStore& store() { return *books.store; }

    // Adds a supplier with the indexes kept.
    void addSupplier(std::int16_t no, const std::string& name, const std::string& supplierClass,
                     bool foreign = false) {
        const auto address = [&](store::SupplierRecord& r) {
            r.street = "1 MAIN STREET";
            r.city = "DALLAS, TX";
            r.zipCode = "75001";
            r.foreignCurrency = foreign ? "Y" : "N";
            r.commissionTax = "NO ";
        };
        store::testing::SmallBooks(store()).supplier(no, name, supplierClass, address);
    }

    store::SupplierRecord supplier(std::int16_t no) {
        store::SupplierRecord r;
        EXPECT_TRUE(store::FindSupplier(store(), no, &r)) << "supplier " << no;
        return r;
    }

    // Appends an open line owed to a supplier, as the invoice posting leaves it.
    int addOpenLine(std::int16_t supplierNo, double balance, const std::string& reference,
                    std::int32_t invoiceNo, const std::string& date = "05-01-26") {
        const std::string supplierName = supplier(supplierNo).name;
        return store::testing::SmallBooks(store())
            .payable([&](store::PayableRecord& r) {
                r.entryDate = date;
                r.reference = reference;
                r.amount = balance;
                r.balance = balance;
                r.description = "PASSENGER " + reference;
                r.supplierNo = supplierNo;
                r.supplierName = supplierName;
                r.invoiceNo = invoiceNo;
                r.foreignCurrency = "N";
                r.status = "Y";
                r.agentMark = "N";
            })
            .lastRecordNo();
    }

    std::vector<store::PayableRecord> payables() {
        std::vector<store::PayableRecord> lines;
        const store::RecordFile& f = store().file(store::FileId::Payables);
        for (int no = 1; no <= f.count(); ++no) {
            store::PayableRecord r;
            EXPECT_TRUE(f.readRecord(no, &r).ok());
            lines.push_back(r);
        }
        return lines;
    }

    store::PayableRecord payable(int recordNo) {
        store::PayableRecord r;
        EXPECT_TRUE(store().file(store::FileId::Payables).readRecord(recordNo, &r).ok());
        return r;
    }

    // The settings as written in dfl.dta.
    store::SettingsRecord settingsOnDisk() {
        store::RecordFile f;
        store::SettingsRecord r;
        EXPECT_TRUE(f.open(books.file("dfl.dta"), store::SettingsRecord::kLength).ok());
        EXPECT_TRUE(f.readRecord(1, &r).ok());
        return r;
    }

    // The journal's lines (placeholder left out) as "account side amount journalNo".
    std::vector<std::string> journalText() {
        std::vector<std::string> out;
        for (const store::JournalRecord& j : ledger::testing::JournalOf(store())) {
            if (j.accountNo == 0) continue;
            const bool debit = j.debitAmount != 0;
            char amount[32];
            std::snprintf(amount, sizeof amount, "%.2f", debit ? j.debitAmount : j.creditAmount);
            out.push_back(std::to_string(j.accountNo) + (debit ? " D " : " C ") + amount + " #" +
                          std::to_string(j.journalNo));
        }
        return out;
    }

    store::testing::Books books;
};

}  // namespace payables::testing
