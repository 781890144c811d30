#include "invoicing/screens/detailscreens.h"

#include "store/datastore.h"
#include "store/lookup.h"
#include "store/records/invoicerecord.h"
#include "ui/displaywindow.h"
#include "ui/printersink.h"

namespace invoicing::screens {

ui::DisplayWindow* OpenInvoiceDetail(store::DataStore& store, QWidget* parent,
                                     std::int32_t invoiceNo, DetailForm form) {
    store::InvoiceRecord invoice;
    if (!store.filesOpen() || invoiceNo == 0 || !store::FindInvoice(store, invoiceNo, &invoice)) {
        store.messages().beep();
        return nullptr;
    }
    if (form == DetailForm::Printer) {
        ui::PrinterSink printer(store.messages(), parent);
        (void)ShowInvoiceDetail(store, invoiceNo, form, printer);
        return nullptr;
    }
    auto* window = new ui::DisplayWindow(parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    if (ShowInvoiceDetail(store, invoiceNo, form, *window).outcome != DetailOutcome::Shown) {
        delete window;
        return nullptr;
    }
    return window;
}

}  // namespace invoicing::screens
