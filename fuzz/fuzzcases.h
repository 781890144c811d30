#pragma once

// The cases the fuzz targets run, kept apart from libFuzzer so that the normal test suite runs the
// same code on the checked-in corpus and on every input a fuzzing run has found.
//
// Each case takes the fuzzer's bytes and returns an empty text when what it checks holds, else
// what went wrong; the fuzz targets abort on a non-empty text, the regression test fails with it.
// A crash, a hang or a sanitizer report is a finding of its own.
//
// The cases that need several files read them from one input cut into sections: a line
// "@@<file name>" starts a section, which runs to the next such line (see SplitSections).

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/coding.h"

namespace fuzz {

// The record layouts, in the order of the first byte of a RecordRoundTrip input.
std::vector<std::string> RecordTypeNames();
// A RecordRoundTrip input holding a record of that type built new.
store::Bytes NewRecordInput(std::size_t type);

// First byte: the record type (taken modulo the number of types); the rest: the record's bytes.
// Decoding a short record is refused; a whole one decodes, encodes to the bytes it came from, and
// decoding the encoding, or a record built new with the same fields, gives the same fields (numbers
// compared by their bits, so NaN and infinities too).
std::string RecordRoundTrip(store::ByteView input);

// Sections: the master record files (rcv.dta, pyb.dta, inv.dta) and their index files, and
// "ops", whose bytes choose the numbers and names of the look-ups and adds. Start-up on those
// files leaves every index holding each record once, in key order; the index files are then put
// back as given and read again mid-session (ReloadIndex), and every look-up, pick list, add and
// rename runs. A look-up finds only a record carrying the number asked for, no record file is
// cut, and the books open again with right indexes.
std::string IndexFilesCase(store::ByteView input);

// Sections: any file of the books (dfl.dta, acc.dta, acd.dta, inv.dta, rcv.dta, ...). Start-up
// either refuses the books with a message or opens them; open books then take a look-up and a
// balanced journal entry through the ledger, which is either refused with a message or leaves
// books the ledger check accepts (when it accepted them before, with amounts small enough for
// its sums to hold cents); no record file is cut, the part of a record a file ended in is still
// there or kept in a copy beside it, and the books open again afterwards.
std::string StartUpCase(store::ByteView input);

// An input cut into named sections, and the inverse (the seed corpus is written with it).
using Sections = std::vector<std::pair<std::string, store::Bytes>>;
Sections SplitSections(store::ByteView input);
store::Bytes JoinSections(const Sections& sections);

}  // namespace fuzz
