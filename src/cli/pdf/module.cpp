// orvel-report-pdf.so: the PDF support of orvel-report, loaded only for --format pdf, so that the
// other formats start without Qt.

#include <string>

#include "cli/pdf/reportpdf.h"

extern "C" __attribute__((visibility("default"))) bool OrvelReportPdf(
    const store::CaptureSink* report, std::string* out, std::string* error) {
    return cli::pdf::ReportPdfStartingQt(*report, out, error);
}
