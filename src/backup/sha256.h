#pragma once

// SHA-256 (FIPS 180-4) of a byte string, for the checksums of a backup's manifest.

#include <array>
#include <cstdint>
#include <string>

#include "store/coding.h"

namespace backup {

class Sha256 {
  public:
    Sha256();
    void add(store::ByteView bytes);
    // The digest as 64 lower-case hex digits; the object is spent afterwards.
    std::string hex();

  private:
    void block(const std::uint8_t* p);
    std::array<std::uint32_t, 8> m_h;
    std::array<std::uint8_t, 64> m_buffer{};
    std::size_t m_used = 0;
    std::uint64_t m_length = 0;
};

std::string Sha256Hex(store::ByteView bytes);

}  // namespace backup
