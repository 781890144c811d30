#include <iostream>
#include <string>
#include <vector>

#include "cli/orvelreport.h"
#ifdef ORVEL_REPORT_PDF
#include "cli/pdf/reportpdf.h"
#endif

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    cli::RunOptions options;
#ifdef ORVEL_REPORT_PDF
    options.writePdf = cli::pdf::ReportPdfStartingQt;
#endif
    return cli::RunOrvelReport(args, std::cout, std::cerr, options);
}
