#pragma once

// The floors the benchmarks measure an operation against: the bytes it cannot do without, read
// the cheapest way (a whole small file read once, or the needed fields of a large file through
// a mapping). Each returns a sum of what it read, so the reading cannot be left out.

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

// The six index files of the kept indexes.
inline const char* const kIndexFiles[] = {"ini.dta", "ins.dta", "rci.dta",
                                          "rcs.dta", "pyi.dta", "pys.dta"};

// Reads a whole file; its size.
std::size_t ReadWhole(const std::string& path);
// Reads the `width` bytes at `offset` of every record of a file through a mapping.
std::uint64_t ReadField(const std::string& path, std::size_t length, std::size_t offset,
                        std::size_t width);
// What the core's start-up must read in the books in `dir`: every record file opened, the
// settings, the accounts, the six index files (unless `indexFiles` is false), the number fields
// the index files are checked against, and the keys of itn.dta and pro.dta.
std::uint64_t StartUpFloor(const std::string& dir, bool indexFiles = true);

}  // namespace bench
