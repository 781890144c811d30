#pragma once

// The printer route as a user takes it, for tests: the print dialog, the font dialog and the
// print preview of the printer back end (ui/printersink.h) driven on a Driver, printing to a
// PDF file that the test then reads back (pdfpages.h).

#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "ui/testing/driver.h"

namespace ui::testing {

// What the route met on its way.
struct PrintRoute {
    QStringList dialogs;   // the dialogs' classes, in the order they opened
    QFont fontOffered;     // the font the font dialog opened on
    int previewPages = 0;  // the pages the print preview showed
};

// Queues on `driver` the dialogs of one printout: the print dialog prints to the file `pdf`
// ("Print to File (PDF)" and the file's name typed in), then, when `fontDialog`, the font
// dialog is accepted on the font it opens on (or on `choose`), then the print preview is
// answered "Print". Call before the command that prints.
std::shared_ptr<PrintRoute> PrintToPdf(Driver& driver, const QString& pdf, bool fontDialog,
                                       std::optional<QFont> choose = std::nullopt);

}  // namespace ui::testing
