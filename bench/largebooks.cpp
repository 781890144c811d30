#include "largebooks.h"

#include <random>
#include <vector>

#include "store/datastore.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/itineraryrecord.h"
#include "store/records/journalrecord.h"
#include "store/records/payablerecord.h"
#include "store/records/receiptrecord.h"
#include "store/records/settingsrecord.h"
#include "store/records/supplierrecord.h"
#include "store/testing/recordingmessages.h"

namespace bench {

namespace {

const char* const kSurnames[] = {
    "ADAMS", "BAKER", "CLARKE", "DAVIES", "EVANS", "FOSTER", "GRANT", "HUGHES", "IRVING", "JONES",
    "KING",  "LEWIS", "MORGAN", "NASH",   "OWEN",  "PRICE",  "REED",  "SMITH",  "TAYLOR", "WALKER"};
const char* const kFirstNames[] = {"ANN", "BEN", "CARA", "DAN", "EVE", "FRED", "GAIL", "HAL"};

class Writer {
  public:
    template <class R>
    void add(const R& r) {
        store::Encode(r, m_one);
        m_all.insert(m_all.end(), m_one.begin(), m_one.end());
    }
    store::Status save(const std::string& path) { return store::RewriteFile(path, m_all); }

  private:
    store::Bytes m_one;
    store::Bytes m_all;
};

std::string DateOf(std::mt19937& rng) {
    char text[9];
    std::snprintf(text, sizeof text, "%02d-%02d-%02d", 1 + static_cast<int>(rng() % 28),
                  1 + static_cast<int>(rng() % 12), 16 + static_cast<int>(rng() % 10));
    return text;
}

double Money(std::mt19937& rng, int maxDollars) {
    return static_cast<double>(rng() % (static_cast<unsigned>(maxDollars) * 100)) / 100.0;
}

// The number of the i-th generated invoice. A new invoice takes a number from 1000 to 9999:
// 9000 to 9999 are left free for the saves of the benchmarks, the rest is numbered from 10000.
std::int32_t InvoiceNoOf(int i) { return i < 8000 ? 1000 + i : 10000 + (i - 8000); }

}  // namespace

store::Status GenerateLargeBooks(const std::string& dir, const BookSizes& sizes) {
    std::mt19937 rng(20261224);
    const auto path = [&](const char* name) { return dir + "/" + name; };

    store::SettingsRecord settings;
    settings.agencyName = "BENCH TRAVEL";
    settings.invoiceNumber = 9000;
    settings.journalNumber = static_cast<std::int16_t>(sizes.journal);
    settings.yearEndDate = store::DateToDayNumber("31-12-26");
    settings.firstStartMark = 365;
    settings.classConversionMark = "A";
    Writer w;
    w.add(settings);
    store::Status s = w.save(path("dfl.dta"));
    if (!s) return s;

    Writer clients;
    for (int i = 0; i < sizes.clients; ++i) {
        store::ClientRecord c;
        c.clientNo = static_cast<std::int16_t>(100 + i);
        c.name = std::string(kSurnames[rng() % 20]) + " " + kFirstNames[rng() % 8] + " " +
                 std::to_string(i);
        c.street = std::to_string(100 + rng() % 9000) + " MAIN ST.";
        c.city = " DETROIT, MI";
        c.clientClass = "I";
        c.totalPurchases = Money(rng, 20000);
        c.balance = Money(rng, 2000);
        clients.add(c);
    }
    if (!(s = clients.save(path("rcv.dta")))) return s;

    Writer suppliers;
    for (int i = 0; i < sizes.suppliers; ++i) {
        store::SupplierRecord r;
        r.supplierNo = static_cast<std::int16_t>(100 + i);
        r.name = std::string(kSurnames[rng() % 20]) + " TOURS " + std::to_string(i);
        r.supplierClass = i % 5 == 0 ? "A" : "T";
        r.foreignCurrency = i % 7 == 0 ? "Y" : "N";
        r.commissionRate = 0.1f;
        r.commissionTax = "NO";
        suppliers.add(r);
    }
    if (!(s = suppliers.save(path("pyb.dta")))) return s;

    Writer invoices;
    for (int i = 0; i < sizes.invoices; ++i) {
        store::InvoiceRecord r;
        r.invoiceNo = InvoiceNoOf(i);
        r.clientNo = static_cast<std::int16_t>(100 + rng() % static_cast<unsigned>(sizes.clients));
        r.invoiceDate = DateOf(rng);
        r.accountingDate = r.invoiceDate;
        r.invoiceName = std::string(kSurnames[rng() % 20]) + " " + kFirstNames[rng() % 8];
        r.passengers[0] = r.invoiceName;
        const int lines = 1 + static_cast<int>(rng() % 6);
        double total = 0;
        for (int l = 0; l < lines; ++l) {
            store::InvoiceLine& line = r.lines[static_cast<std::size_t>(l)];
            line.supplierNo =
                static_cast<std::int16_t>(100 + rng() % static_cast<unsigned>(sizes.suppliers));
            line.pax = static_cast<std::int16_t>(1 + rng() % 4);
            line.unitCost = static_cast<float>(Money(rng, 1500));
            line.unitFare = line.unitCost * 1.1f;
            line.unitCommission = line.unitCost * 0.1f;
            line.unitTax1 = static_cast<float>(Money(rng, 60));
            line.reference = std::to_string(1000 + i);
            total += (line.unitFare + line.unitTax1) * line.pax;
        }
        r.invoiceTotal = total;
        r.amountPaid = rng() % 2 ? total : 0;
        r.balanceOwing = total - r.amountPaid;
        r.paidMark = r.balanceOwing == 0 ? "X" : "";
        r.foreignCurrency = "N";
        r.saveKind = "N";
        invoices.add(r);
    }
    if (!(s = invoices.save(path("inv.dta")))) return s;

    Writer payables;
    for (int i = 0; i < sizes.payables; ++i) {
        store::PayableRecord p;
        p.entryDate = DateOf(rng);
        p.supplierNo =
            static_cast<std::int16_t>(100 + rng() % static_cast<unsigned>(sizes.suppliers));
        p.invoiceNo = InvoiceNoOf(static_cast<int>(rng() % static_cast<unsigned>(sizes.invoices)));
        p.amount = Money(rng, 3000);
        p.balance = p.amount;
        p.status = "Y";
        p.foreignCurrency = "N";
        payables.add(p);
    }
    if (!(s = payables.save(path("pyd.dta")))) return s;

    Writer receipts;
    for (int i = 0; i < sizes.receipts; ++i) {
        store::ReceiptRecord r;
        r.clientNo = static_cast<std::int16_t>(100 + rng() % static_cast<unsigned>(sizes.clients));
        r.invoiceNo = InvoiceNoOf(static_cast<int>(rng() % static_cast<unsigned>(sizes.invoices)));
        r.receiptDate = DateOf(rng);
        r.amount = Money(rng, 3000);
        receipts.add(r);
    }
    if (!(s = receipts.save(path("rcd.dta")))) return s;

    Writer itineraries;
    for (int i = 0; i < sizes.itineraries; ++i) {
        store::ItineraryRecord r;
        // An invoice has at most one itinerary; they come in no particular order of invoices.
        r.invoiceNo = InvoiceNoOf(static_cast<int>((static_cast<long>(i) * 7919) % sizes.invoices));
        r.clientNo = static_cast<std::int16_t>(100 + rng() % static_cast<unsigned>(sizes.clients));
        itineraries.add(r);
    }
    if (!(s = itineraries.save(path("itn.dta")))) return s;

    // Start-up once: system accounts and the six index files. Start-up refuses books whose
    // journal has lines beside an empty account file, so the journal is written after it.
    store::testing::RecordingMessages messages;
    {
        store::DataStore books(dir, messages);
        s = store::LoadDataStore(books);
        store::ShutDownDataStore(books);
        if (!s) return s;
    }
    Writer journal;
    for (int i = 0; i < sizes.journal; ++i) {
        store::JournalRecord j;
        j.entryDate = DateOf(rng);
        j.accountNo = static_cast<std::int16_t>(i % 2 ? 120 : 400);
        j.journalNo = static_cast<std::int16_t>(1 + i / 2);
        (i % 2 ? j.debitAmount : j.creditAmount) = Money(rng, 3000);
        journal.add(j);
    }
    if (!(s = journal.save(path("acd.dta")))) return s;

    // And once more, as the books will be opened from now on.
    store::DataStore books(dir, messages);
    s = store::LoadDataStore(books);
    store::ShutDownDataStore(books);
    return s;
}

}  // namespace bench
