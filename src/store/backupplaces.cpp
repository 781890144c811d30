#include "store/backupplaces.h"

#include "store/recordfile.h"

namespace store {

namespace {

std::string Trimmed(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\t')) s.pop_back();
    std::size_t first = 0;
    while (first < s.size() && (s[first] == ' ' || s[first] == '\t')) ++first;
    return s.substr(first);
}

}  // namespace

BackupPlaces ReadBackupPlaces(const DataStore& store) {
    BackupPlaces places;
    Bytes bytes;
    if (!ReadWholeFile(store.workPathOf(kBackupPlacesName), bytes)) return places;
    const std::string text(bytes.begin(), bytes.end());
    const auto end = text.find('\n');
    places.first = Trimmed(text.substr(0, end));
    if (end != std::string::npos) {
        const std::string rest = text.substr(end + 1);
        places.second = Trimmed(rest.substr(0, rest.find('\n')));
    }
    return places;
}

Status SaveBackupPlaces(const DataStore& store, const BackupPlaces& places) {
    const std::string text = Trimmed(places.first) + "\n" + Trimmed(places.second) + "\n";
    return RewriteFile(store.workPathOf(kBackupPlacesName),
                       ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace store
