#pragma once

// Look-ups over the sorted key indexes: find by number, the index files of invoices, clients and
// suppliers, the rules for adding and renaming a master record, and the pick lists that list
// records by the first letters of a name.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"

namespace store {

struct AccountRecord;
struct ClientRecord;
struct SupplierRecord;
struct InvoiceRecord;
struct ItineraryRecord;
struct ProfileRecord;

// Find by number: a binary search of the kind's NumberIndex, then one record read. True with the
// record in `r` (and its record number in `recordNo` when given); false leaves `r` unchanged.
// A number of 0 is never found. FindInvoice recounts the invoice file first.
bool FindAccount(const DataStore& store, std::int16_t accountNo, AccountRecord* r,
                 int* recordNo = nullptr);
bool FindClient(const DataStore& store, std::int16_t clientNo, ClientRecord* r,
                int* recordNo = nullptr);
bool FindSupplier(const DataStore& store, std::int16_t supplierNo, SupplierRecord* r,
                  int* recordNo = nullptr);
bool FindInvoice(DataStore& store, std::int32_t invoiceNo, InvoiceRecord* r,
                 int* recordNo = nullptr);
bool FindItinerary(const DataStore& store, std::int32_t invoiceNo, ItineraryRecord* r,
                   int* recordNo = nullptr);
bool FindProfile(const DataStore& store, std::int16_t profileNo, ProfileRecord* r,
                 int* recordNo = nullptr);

// Index files of a kept kind (Invoices, Clients, Suppliers): reopens the record file, recounts it
// and reads both indexes from the files, rebuilding them from the records as start-up does where
// the files do not hold each record once, in key order, with its number (see LoadKeptIndex).
Status ReloadIndex(DataStore& store, IndexKind kind);
// Builds the in-memory indexes of `kind` again from its records as the open batch holds them
// (after a whole-file replacement: a purge, the year end), sorted; for the kinds kept in index
// files, marks those files changed so the batch's commit writes them. Inside a Transaction only.
Status RebuildIndexFromRecords(DataStore& store, IndexKind kind);
inline Status ReloadInvoiceIndex(DataStore& s) { return ReloadIndex(s, IndexKind::Invoices); }
inline Status ReloadClientIndex(DataStore& s) { return ReloadIndex(s, IndexKind::Clients); }
inline Status ReloadSupplierIndex(DataStore& s) { return ReloadIndex(s, IndexKind::Suppliers); }

// Adding a master record (invoice, client, supplier): reload the kind's indexes, append the
// record at count + 1, add (record number, number) and (record number, name key), sort both and
// save the index files. Refused before anything is written when the file is full.
Status AddIndexedRecord(DataStore& store, IndexKind kind, ByteView record, std::int32_t number,
                        std::string_view name, int* recordNo = nullptr);
// Rewriting a master record in place: reload the indexes, write it, and when its name key
// changed, put the new key into its NameIndex entry, sort and save the index files.
Status UpdateIndexedRecord(DataStore& store, IndexKind kind, int recordNo, ByteView record,
                           std::string_view name);

template <class R>
Status AddIndexedRecord(DataStore& store, IndexKind kind, const R& r, std::int32_t number,
                        std::string_view name, int* recordNo = nullptr) {
    Bytes b;
    Encode(r, b);
    return AddIndexedRecord(store, kind, ByteView(b), number, name, recordNo);
}
template <class R>
Status UpdateIndexedRecord(DataStore& store, IndexKind kind, int recordNo, const R& r,
                           std::string_view name) {
    Bytes b;
    Encode(r, b);
    return UpdateIndexedRecord(store, kind, recordNo, ByteView(b), name);
}

// The highest number in a NumberIndex (0 when empty): new client and supplier numbers follow it.
std::int32_t HighestNumber(const DataStore& store, IndexKind kind);

// True when the trimmed text is made of digits only.
bool IsNumberText(std::string_view text);

// A pick list's lines. Short lists hold their lines made; a long one (every "XX") holds the few
// fields of each line as read and makes a line's text when it is asked for, so a list of every
// invoice costs its reading, and only the lines shown are ever made.
class PickLines {
  public:
    using MakeLine = std::function<std::string(std::size_t row)>;

    PickLines() = default;
    explicit PickLines(std::vector<std::string> lines);
    PickLines(std::size_t count, MakeLine make);

    std::size_t size() const { return m_make ? m_count : m_lines.size(); }
    bool empty() const { return size() == 0; }
    // The text of a row ("" outside the list).
    std::string line(std::size_t row) const;
    // Every line, made now.
    std::vector<std::string> all() const;

  private:
    std::vector<std::string> m_lines;
    std::size_t m_count = 0;
    MakeLine m_make;
};

// Pick lists: the lines of the drop-down list a number-or-name box fills from the typed text.
// Every line begins with the record's number. An empty text gives no lines; "XX" lists every
// record in name order; a number lists nothing (the screen finds it) except as noted.
std::vector<std::string> ClientPickList(const DataStore& store, std::string_view typed);
std::vector<std::string> AgentPickList(const DataStore& store, std::string_view typed);  // type "S"
std::vector<std::string> SupplierPickList(const DataStore& store, std::string_view typed);
// One or two digits list the accounts whose number begins with them, in number order.
std::vector<std::string> AccountPickList(const DataStore& store, std::string_view typed);
std::vector<std::string> InvoicePickList(const DataStore& store, std::string_view typed);
// The client and invoice lists as PickLines: what the look-up boxes show.
PickLines ClientPickLines(const DataStore& store, std::string_view typed);
PickLines InvoicePickLines(const DataStore& store, std::string_view typed);
// Employees have no index: the file is read in order; a number of 100 or more lists that
// employee; a text lists employees whose left-trimmed last name begins with it.
std::vector<std::string> EmployeePickList(const DataStore& store, std::string_view typed);

// The number at the start of a pick-list line (0 when there is none).
std::int32_t PickLineNumber(std::string_view line);

}  // namespace store
