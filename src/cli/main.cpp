#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/orvelreport.h"

namespace {

#ifdef ORVEL_REPORT_PDF
using PdfFunction = bool (*)(const store::CaptureSink*, std::string*, std::string*);

// orvel-report-pdf.so beside the executable (a build), else where it is installed.
PdfFunction LoadPdf(std::string* error) {
    std::vector<std::string> places;
    char self[4096];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string dir(self, std::size_t(n));
        dir.erase(dir.find_last_of('/') + 1);
        places.push_back(dir + "orvel-report-pdf.so");
    }
    places.push_back(std::string(ORVEL_PDF_MODULE_DIR) + "/orvel-report-pdf.so");
    std::string why;
    for (const std::string& place : places) {
        if (void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            if (void* f = ::dlsym(module, "OrvelReportPdf"))
                return reinterpret_cast<PdfFunction>(f);
        }
        why = ::dlerror();
    }
    *error = "the PDF support orvel-report-pdf.so cannot be loaded (" + why + ")";
    return nullptr;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    cli::RunOptions options;
#ifdef ORVEL_REPORT_PDF
    options.writePdf = [](const store::CaptureSink& pages, std::string* out, std::string* error) {
        static const PdfFunction pdf = LoadPdf(error);
        return pdf && pdf(&pages, out, error);
    };
#endif
    return cli::RunOrvelReport(args, std::cout, std::cerr, options);
}
