#pragma once

// Reads back a PDF file written by the printer back end, for tests: each page's size and every
// glyph drawn on it with its font, size and the point of its baseline, so a test can check that
// a printed form lands on the paper where the form has its lines. It reads what Qt's PDF writer
// puts out (objects, Flate-compressed content streams, Type 0 fonts with a ToUnicode map, text
// placed with Tm/Td and shown with Tj), not every PDF.

#include <QString>
#include <vector>

namespace ui::testing {

struct PdfGlyph {
    double x = 0;          // the glyph's origin, points from the paper's left edge
    double baseline = 0;   // points from the paper's top edge
    QChar ch;              // from the font's ToUnicode map; a control character reads as a space
    QString font;          // the font's BaseFont, e.g. "LiberationMono-Bold"
    double size = 0;       // points
    bool slanted = false;  // drawn with a sheared text matrix (a synthesised italic)
};

struct PdfTextLine {
    double baseline = 0;
    double x = 0;  // the first glyph's origin
    QString text;  // glyphs in order of x; a gap of whole character widths reads as spaces
    std::vector<PdfGlyph> glyphs;
};

struct PdfPage {
    double width = 0;  // points
    double height = 0;
    std::vector<PdfGlyph> glyphs;  // in the order they were drawn
    // The glyphs grouped by baseline (within 0.01 pt), top to bottom.
    std::vector<PdfTextLine> lines() const;
};

// The pages of the PDF at `path`, in order. Empty, with `error` set, when it cannot be read.
std::vector<PdfPage> ReadPdf(const QString& path, QString* error = nullptr);

}  // namespace ui::testing
