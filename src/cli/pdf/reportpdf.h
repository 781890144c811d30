#pragma once

// The printed pages of a report as a PDF, for orvel-report --format pdf, without Qt Widgets: the
// same page model as the printer back end (ui/printersink.h): the report's own paper (8 1/2 x 7
// inches for 42 line positions, Letter otherwise) laid out from its corner, line n at n/6 inch
// from the top with its baseline 9 points into the line, column 1 at 1/4 inch, every character
// one width of the report font (Courier New, Liberation Mono where it is missing, 10 points;
// bold runs in its bold face). Needs a QGuiApplication (the offscreen platform will do).

#include <string>

#include "store/reportsink.h"

namespace cli::pdf {

// The pages of `report` as PDF bytes; false, with `error` set, when they cannot be made.
bool ReportPdf(const store::CaptureSink& report, std::string* out, std::string* error);

// ReportPdf for a program without a QGuiApplication of its own: the first call starts one on
// the offscreen platform (unless QT_QPA_PLATFORM says another) with Qt's own notes silenced,
// so orvel-report's error stream keeps its one line. It lives until the process ends.
bool ReportPdfStartingQt(const store::CaptureSink& report, std::string* out, std::string* error);

}  // namespace cli::pdf
