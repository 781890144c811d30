#pragma once

// A fresh temporary directory for one test, removed with everything in it afterwards. It is made
// in memory (/dev/shm) where the machine has it, so the books' many syncs cost the tests nothing;
// else in the usual temporary folder.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace store::testing {

class TempDir {
  public:
    TempDir() {
        std::error_code ec;
        const std::filesystem::path shm = "/dev/shm";
        const bool inMemory =
            std::filesystem::is_directory(shm, ec) && ::access("/dev/shm", W_OK) == 0;
        const std::filesystem::path base = inMemory ? shm : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "orvel-test-XXXXXX").string();
        char* made = ::mkdtemp(tmpl.data());
        m_path = made ? std::string(made) : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

  private:
    std::string m_path;
};

}  // namespace store::testing
