#pragma once

#include <string>
#include <utility>

namespace store {

// The result of an operation that can fail. A failed status carries a message in plain words
// that names the file and what failed; callers must look at it.
class [[nodiscard]] Status {
  public:
    Status() = default;
    static Status Ok() { return Status(); }
    static Status Error(std::string message) {
        Status s;
        s.m_ok = false;
        s.m_message = std::move(message);
        return s;
    }

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const std::string& message() const { return m_message; }

  private:
    bool m_ok = true;
    std::string m_message;
};

}  // namespace store
