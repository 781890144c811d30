#pragma once

// Printed documents kept for a test: a screen's printer sink is replaced by one of these sinks
// (its setSinkFactory(), or a sink it is handed), and every document opened on it is kept as a
// CaptureSink, with its caption, page height, pages, line positions, columns and bold and
// underlined runs, detail lines and the columns the report said, for the test to read after
// the command has run.

#include <functional>
#include <memory>
#include <vector>

#include "store/reportsink.h"

namespace ui::testing {

class Printouts {
  public:
    Printouts();
    ~Printouts();
    Printouts(const Printouts&) = delete;
    Printouts& operator=(const Printouts&) = delete;

    // A sink that keeps each document opened on it (for a screen that prints on a sink it is
    // given). It lives as long as this object.
    store::ReportSink* sink();
    // Makes such sinks (for a screen that makes one sink per document). The sinks may outlive
    // this object; what they print after it is gone is not kept.
    std::function<std::unique_ptr<store::ReportSink>()> factory();

    int count() const;
    // The documents in the order they were opened, from 0.
    const store::CaptureSink& document(int index) const;
    // The last document opened; nullptr when none was.
    const store::CaptureSink* last() const;
    void clear();

    // Where the kept documents live; shared with the sinks made by factory().
    struct Store;

  private:
    std::shared_ptr<Store> m_store;
    std::unique_ptr<store::ReportSink> m_sink;
};

}  // namespace ui::testing
