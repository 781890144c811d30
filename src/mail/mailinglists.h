#pragma once

// Client mailings and the mailing-list files of the "&Client " menu: the recipients of a
// mailing by client type, the address lists for mail merges ("Clients.txt", "Indiv.txt", ...,
// "Address.txt") and the e-mail list CLIENT.TOT. The files are text for other programs, written
// in the working directory; they are no part of the books.
//
// Fields are written as CSV: a non-blank value in double quotes with each quote inside doubled,
// a blank one left empty. Lines end in CR LF, as the programs that read these files expect. A
// file is written whole to a temporary file and renamed over the old one, so a failed write
// leaves the earlier list as it was and is reported, never "Created".

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/records/clientrecord.h"
#include "store/status.h"

namespace mail {

// The Client Mailing screen's type list, in its order, with the client type (receivables'
// kClientTypes) each entry stands for: "Tour Package" and "Airline Only" stand in the other
// order than the client types.
struct MailingType {
    const char* text;
    int clientType;  // -1: one client, typed on the screen
};
inline constexpr std::array<MailingType, 7> kMailingTypes{{
    {"Individual", -1},
    {"Corporate", 1},
    {"Sales Agent", 2},
    {"Holiday Cruise", 3},
    {"Tour Package", 5},
    {"Airline Only", 4},
    {"Misc. Income", 6},
}};

// The e-mail addresses (trimmed) of the clients of `clientType`, in file order, that have one
// (a trimmed address that sorts before "1" counts as none).
store::Status MailingRecipients(const store::DataStore& store, int clientType,
                                std::vector<std::string>* out);

// The Address Mailing List screen's class list, in its order, with its file and the client type
// it writes (-1 every client; -2 "Other Class": the types no other entry names).
struct AddressClass {
    const char* text;
    const char* file;
    int clientType;
};
inline constexpr std::array<AddressClass, 8> kAddressClasses{{
    {"All Clients", "Clients.txt", -1},
    {"Individual", "Indiv.txt", 0},
    {"Corporate", "Corp.txt", 1},
    {"Sales Agent", "Agent.txt", 2},
    {"Holiday Cruise", "Cruise.txt", 3},
    {"Airline Only", "Air.txt", 4},
    {"Tour Package", "Tour.txt", 5},
    {"Other Class", "Other.txt", -2},
}};
inline constexpr const char* kCombinedAddressFile = "Address.txt";

// A CSV field: "" for a blank value, else the trimmed value in quotes, inner quotes doubled.
std::string CsvField(std::string_view value);
// name, street, street2, city, zip code as CSV fields.
std::string AddressLine(const store::ClientRecord& client);
// The quoted name (nothing for a blank one), ",", the trimmed address, or "" (two quote marks)
// for a client without one.
std::string ClientTotLine(const store::ClientRecord& client);

struct ListResult {
    std::string file;  // the file's name in the working directory
    int count = 0;     // the clients written
};

// Writes the address list for the chosen entries of kAddressClasses (positions 0..7, in the
// order chosen; repeats count once). One entry: its own file; several: "Address.txt" with the
// clients of any entry chosen. Clients are taken in the order of the client name index; a client
// whose trimmed name is blank is skipped. An empty choice writes nothing and is an error.
store::Status WriteAddressList(const store::DataStore& store, const std::vector<int>& classes,
                               ListResult* result);

// Writes CLIENT.TOT: one line per client record, in file order.
store::Status WriteClientTot(const store::DataStore& store, ListResult* result);
inline constexpr const char* kClientTotFile = "CLIENT.TOT";

}  // namespace mail
