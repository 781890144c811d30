#include "ui/testing/printroute.h"

#include <QComboBox>
#include <QDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>

namespace ui::testing {

std::shared_ptr<PrintRoute> PrintToPdf(Driver& driver, const QString& pdf, bool fontDialog,
                                       std::optional<QFont> choose) {
    auto route = std::make_shared<PrintRoute>();
    driver.onNextDialog([route, pdf](QDialog* dialog) {
        route->dialogs << QString::fromLatin1(dialog->metaObject()->className());
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!printers || !file) {
            ADD_FAILURE() << "no printer choice or file name in the print dialog";
            dialog->reject();
            return;
        }
        printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
        file->setText(pdf);
        dialog->accept();
    });
    if (fontDialog) {
        driver.onNextDialog([route, choose](QDialog* dialog) {
            route->dialogs << QString::fromLatin1(dialog->metaObject()->className());
            auto* fonts = qobject_cast<QFontDialog*>(dialog);
            if (!fonts) {
                ADD_FAILURE() << "no font dialog";
                dialog->reject();
                return;
            }
            route->fontOffered = fonts->currentFont();
            if (choose) fonts->setCurrentFont(*choose);
            fonts->accept();
        });
    }
    driver.onNextDialog([route](QDialog* dialog) {
        route->dialogs << dialog->objectName();
        auto* pages = dialog->findChild<QPrintPreviewWidget*>();
        auto* print = dialog->findChild<QPushButton*>(QStringLiteral("Print"));
        if (!pages || !print) {
            ADD_FAILURE() << "no print preview";
            dialog->reject();
            return;
        }
        pages->updatePreview();
        route->previewPages = pages->pageCount();
        print->click();
    });
    return route;
}

}  // namespace ui::testing
