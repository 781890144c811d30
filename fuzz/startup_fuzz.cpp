// libFuzzer target: start-up, a look-up and a posting on damaged books (see fuzz::StartUpCase).
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzzcases.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string finding = fuzz::StartUpCase(store::ByteView(data, size));
    if (!finding.empty()) {
        std::fprintf(stderr, "finding: %s\n", finding.c_str());
        std::abort();
    }
    return 0;
}
