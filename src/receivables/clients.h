#pragma once

// The client records of rcv.dta as the Client Record screen keeps them: the form the screen
// fills, the client types and their class letters, the checks of the agent fields, the add and
// edit saves with their numbering and index upkeep, the purge mark, the look-up of the
// "Client /Agent" box and the "T" and "B" totals overrides. Every message the user is to see is
// shown through the store's Messages; the screen only moves values between its boxes and these
// operations.
//
// The card number and expiry are kept in the record because the file format holds them there;
// nothing here writes them anywhere else.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/masterrecords.h"
#include "store/records/clientrecord.h"
#include "store/status.h"

namespace receivables {

using store::OverrideOutcome;
using store::TotalsOverride;

// The client types in list order; the list index is stored in `clientType`, the class letter
// in `clientClass`.
struct ClientType {
    const char* text;
    const char* clientClass;
};
inline constexpr std::array<ClientType, 7> kClientTypes{{
    {"Individual", "I"},
    {"Corporate", "C"},
    {"Sales Agent", "S"},
    {"Holiday Cruise", "I"},
    {"Airline Only", "I"},
    {"Tour Package", "I"},
    {"Misc. Income", "I"},
}};
inline constexpr int kSalesAgentType = 2;

// The class letter written with a type: "C" or "S" when the type's text begins with it, else
// "I" (also for an index outside the list).
std::string ClientClassOf(int clientType);

// The boxes of the Client Record screen, as typed (the screen's key filters have already turned
// letters to capitals where the box asks for it).
struct ClientForm {
    std::string name;
    std::string street;
    std::string street2;  // the unlabelled line between Street and City
    std::string city;
    std::string zipCode;
    std::string phone;
    std::string fax;
    std::string cardNumber;
    std::string cardExpiry;
    std::string email;
    std::string agentNo;        // "&Sales Agent #"
    std::string regularRate;    // "Regular  .##"
    std::string insuranceRate;  // "Insurance .##"
    int clientType = 0;         // index into kClientTypes
    bool purge = false;         // "P&urge Record"
    friend bool operator==(const ClientForm&, const ClientForm&) = default;
};

// The form showing a record: texts as stored, numbers empty when 0, the purge box ticked for the
// mark "X". A type index outside the list shows the type of the record's class.
ClientForm FormFromClient(const store::ClientRecord& r);

// The agent's share boxes take a fraction up to 1; more is refused on leaving the box (beep, the
// box emptied, the focus kept there) and again at saving.
bool AgentRateAllowed(std::string_view text);

// Collects the form into the record: texts trimmed, `spareText` blanked, agent number and rates
// by value, class and type from the list, and the purge mark by the rule of PurgeAllowed on the
// record's balance. Returns false when the purge tick must come off the screen (ticked, but the
// balance does not allow the mark). The record's number and totals are left as they are.
bool CollectClient(const ClientForm& form, store::ClientRecord& r);

// The next client number for the number box (NextMasterNumber over the client index); 0 when
// every number from 100 to 9999 is taken.
int NextClientNumber(const store::DataStore& store);

// What a save refused and where the screen is to put the focus.
enum class ClientField { None, AgentNo, RegularRate, InsuranceRate };

struct ClientSaveResult {
    store::Status status;       // a failure has already been shown (or beeped)
    bool saved = false;         // the record is in the file
    std::int16_t clientNo = 0;  // the number saved
    int recordNo = 0;           // where it was written
    bool purgeTicked = false;   // what the purge box shows after the save
    ClientField refused = ClientField::None;
};

// A save refused for a box that does not pass its check; nothing is written.
inline constexpr const char* kAgentNumberRefused =
    "The sales agent number must be a whole number up to 32767. Nothing was saved.";
inline constexpr const char* kRegularRateRefused =
    "Regular .## is the agent's share of the commission, 1 at most (.35 for 35%). Nothing "
    "was saved.";
inline constexpr const char* kInsuranceRateRefused =
    "Insurance .## is the agent's share of the commission, 1 at most (.35 for 35%). Nothing "
    "was saved.";

inline constexpr const char* kNoClientNumberMessage =
    "Every client number from 100 to 9999 is in use. Purge Outdated Records first.";

// Add mode: reloads the client indexes, takes the next number at this moment, and appends a
// cleared record holding the form. With no number free the save is refused with
// kNoClientNumberMessage and nothing is written.
ClientSaveResult AddClient(store::DataStore& store, const ClientForm& form);

// Edit mode: the record as read from `recordNo` takes the form and is written back there; a
// changed name moves its own NameIndex entry. On success `record` holds what was written.
ClientSaveResult SaveClient(store::DataStore& store, int recordNo, store::ClientRecord& record,
                            const ClientForm& form);

// The "Client /Agent" box on leaving: a number of three or more digits is looked up ("Unable To
// Locate!", title "Attention!", when it is not on file); one or two digits do nothing; letters
// give the pick-list lines of the client name index.
struct ClientLookup {
    enum class Kind { Nothing, Found, NotFound, List };
    Kind kind = Kind::Nothing;
    store::ClientRecord record;
    int recordNo = 0;
    std::vector<std::string> lines;
};
ClientLookup LookUpClient(store::DataStore& store, std::string_view typed);
// Reads the client of a pick-list line (its number is at the start of the line).
ClientLookup PickClient(store::DataStore& store, std::string_view line);

// "T" ("Edits Client Purchases! Continue?") and "B" ("Edits Client Balance! Continue?").
OverrideOutcome OverrideClientTotals(store::DataStore& store, int recordNo,
                                     store::ClientRecord& record, TotalsOverride which,
                                     std::string_view amountText);

std::vector<std::string> ClientTotalsLines(const store::ClientRecord& r);

}  // namespace receivables
