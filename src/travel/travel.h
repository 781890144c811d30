#pragma once

// The travel documents' front door: the headers other subsystems and the main window use. None
// of them includes a Qt header; the screen openers link with travel_screens only.

// The books (travel_core).
#include "travel/itinerary.h"  // itinerary: entries, save, printed pages, calendar export
#include "travel/profile.h"    // client profiles: passengers, save, delete
#include "travel/voucher.h"    // service vouchers: save, list, delete, pick lists, income

// The screens (travel_screens), as the main window opens them.
#include "travel/screens/travelscreens.h"  // Itinerary, Service Voucher, Client Profile
