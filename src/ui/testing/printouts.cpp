#include "ui/testing/printouts.h"

namespace ui::testing {
namespace {

// A CaptureSink whose back-end steps a forwarding sink can call: the page counting and breaks
// are made once, by the sink the report writes to.
class KeptDocument : public store::CaptureSink {
  public:
    using CaptureSink::doColumns;
    using CaptureSink::doEnd;
    using CaptureSink::doNewPage;
    using CaptureSink::doOpen;
    using CaptureSink::doPlace;
    using CaptureSink::markPlacingDetail;
};

}  // namespace

struct Printouts::Store {
    std::vector<std::shared_ptr<KeptDocument>> documents;
};

namespace {

// Writes every document into a new KeptDocument listed in the store (while the store is there).
class KeepingSink : public store::ReportSink {
  public:
    explicit KeepingSink(std::weak_ptr<Printouts::Store> store) : m_store(std::move(store)) {}

  protected:
    store::ReportStatus doOpen(const std::string& caption, int pageHeight) override {
        m_document = std::make_shared<KeptDocument>();
        if (auto kept = m_store.lock()) kept->documents.push_back(m_document);
        return m_document->doOpen(caption, pageHeight);
    }
    store::ReportStatus doPlace(int position, int column, const store::ReportLine& line) override {
        m_document->markPlacingDetail(placingDetail());
        const store::ReportStatus s = m_document->doPlace(position, column, line);
        m_document->markPlacingDetail(false);
        return s;
    }
    void doColumns(const std::vector<store::ReportColumn>& columns) override {
        m_document->doColumns(columns);
    }
    store::ReportStatus doNewPage() override { return m_document->doNewPage(); }
    store::ReportStatus doEnd() override { return m_document->doEnd(); }

  private:
    std::weak_ptr<Printouts::Store> m_store;
    std::shared_ptr<KeptDocument> m_document;
};

}  // namespace

Printouts::Printouts()
    : m_store(std::make_shared<Store>()), m_sink(std::make_unique<KeepingSink>(m_store)) {}

Printouts::~Printouts() = default;

store::ReportSink* Printouts::sink() { return m_sink.get(); }

std::function<std::unique_ptr<store::ReportSink>()> Printouts::factory() {
    std::weak_ptr<Store> store = m_store;
    return [store]() -> std::unique_ptr<store::ReportSink> {
        return std::make_unique<KeepingSink>(store);
    };
}

int Printouts::count() const { return static_cast<int>(m_store->documents.size()); }

const store::CaptureSink& Printouts::document(int index) const {
    return *m_store->documents.at(static_cast<std::size_t>(index));
}

const store::CaptureSink* Printouts::last() const {
    return m_store->documents.empty() ? nullptr : m_store->documents.back().get();
}

void Printouts::clear() { m_store->documents.clear(); }

}  // namespace ui::testing
