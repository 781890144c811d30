#pragma once

// The service fee descriptions of the invoice screen: the 100 entries of record 1 of srv.dta,
// listed in alphabetical order without the empty ones. "Add" and "Del" rewrite the 100 entries
// from the list; a list that is already full refuses another entry with a beep.

#include <string>
#include <string_view>
#include <vector>

#include "store/datastore.h"
#include "store/status.h"

namespace invoicing {

// The entries in use (trimmed text sorting after "1"), sorted byte-wise. A missing or empty
// srv.dta gives an empty list.
std::vector<std::string> LoadServiceList(const store::DataStore& store);

enum class ServiceChange { Done, Beeped };

// Adds a description (cut to 30 characters). A text sorting before "1", or a 101st entry, gives
// a beep and changes nothing. Rewrites record 1 keeping its comment texts.
store::Status AddService(store::DataStore& store, std::string_view text, ServiceChange* result);
// Removes the entry equal to `text` (the first one when it is listed twice).
store::Status DeleteService(store::DataStore& store, std::string_view text);

}  // namespace invoicing
