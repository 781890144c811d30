#pragma once

// A builder of small books for tests: a few clients, suppliers, invoices, receipts and payables
// lines added to open books through the store's own add paths, so the index files stay right.
// Clients, suppliers and invoices go through AddIndexedRecord (appended at count + 1, number and
// name key indexed, index files saved); receipts and payables lines, which have no index, are
// appended to their files.
//
// Each add starts from a record built new (zero numbers, space-padded text), sets the number,
// name and class it is given, then lets `fill` set any other field. A refused add fails the
// test.
//
//   store::testing::SmallBooks(store)
//       .client(100, "ADAMS/JOHN", "I", [](store::ClientRecord& c) { c.balance = 500; })
//       .supplier(200, "AIR NORTH", "A")
//       .invoice(1001, "ADAMS", [](store::InvoiceRecord& i) { i.clientNo = 100; });

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "store/datastore.h"
#include "store/lookup.h"
#include "store/records/clientrecord.h"
#include "store/records/invoicerecord.h"
#include "store/records/payablerecord.h"
#include "store/records/receiptrecord.h"
#include "store/records/supplierrecord.h"

namespace store::testing {

// Sets the fields of a record being added that the add itself does not set.
template <class R>
using Fill = std::function<void(R&)>;

class SmallBooks {
  public:
    explicit SmallBooks(DataStore& store) : m_store(store) {}

    // A client numbered `no` named `name`, indexed under its name.
    SmallBooks& client(std::int16_t no, const std::string& name,
                       const std::string& clientClass = "I", const Fill<ClientRecord>& fill = {}) {
        ClientRecord r;
        r.clientNo = no;
        r.name = name;
        r.clientClass = clientClass;
        if (fill) fill(r);
        return client(r);
    }
    SmallBooks& client(const ClientRecord& r) {
        add(IndexKind::Clients, r, r.clientNo, r.name);
        return *this;
    }

    // A supplier numbered `no` named `name`, indexed under its name.
    SmallBooks& supplier(std::int16_t no, const std::string& name,
                         const std::string& supplierClass = "",
                         const Fill<SupplierRecord>& fill = {}) {
        SupplierRecord r;
        r.supplierNo = no;
        r.name = name;
        r.supplierClass = supplierClass;
        if (fill) fill(r);
        return supplier(r);
    }
    SmallBooks& supplier(const SupplierRecord& r) {
        add(IndexKind::Suppliers, r, r.supplierNo, r.name);
        return *this;
    }

    // An invoice numbered `no`, indexed under `nameKey` (the name it is filed under in ins.dta).
    SmallBooks& invoice(std::int32_t no, const std::string& nameKey,
                        const Fill<InvoiceRecord>& fill = {}) {
        InvoiceRecord r;
        r.invoiceNo = no;
        if (fill) fill(r);
        return invoice(r, nameKey);
    }
    SmallBooks& invoice(const InvoiceRecord& r, const std::string& nameKey) {
        add(IndexKind::Invoices, r, r.invoiceNo, nameKey);
        return *this;
    }

    // A receipt or a payables line appended to its file.
    SmallBooks& receipt(const Fill<ReceiptRecord>& fill) { return append(FileId::Receipts, fill); }
    SmallBooks& payable(const Fill<PayableRecord>& fill) { return append(FileId::Payables, fill); }

    // The record number the last add gave its record (0 when it was refused).
    int lastRecordNo() const { return m_lastRecordNo; }

  private:
    template <class R>
    void add(IndexKind kind, const R& r, std::int32_t number, const std::string& name) {
        m_lastRecordNo = 0;
        const Status s = AddIndexedRecord(m_store, kind, r, number, name, &m_lastRecordNo);
        EXPECT_TRUE(s.ok()) << "adding " << number << " " << name << ": " << s.message();
    }
    template <class R>
    SmallBooks& append(FileId file, const Fill<R>& fill) {
        R r;
        if (fill) fill(r);
        m_lastRecordNo = 0;
        const Status s = m_store.file(file).appendRecord(r, &m_lastRecordNo);
        EXPECT_TRUE(s.ok()) << s.message();
        return *this;
    }

    DataStore& m_store;
    int m_lastRecordNo = 0;
};

}  // namespace store::testing
