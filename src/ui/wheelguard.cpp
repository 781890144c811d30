#include "ui/wheelguard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>

namespace ui {
namespace {

constexpr const char* kGuardName = "Wheel Guard";

bool TakesTheWheel(const QObject* o) {
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

class WheelGuard : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && TakesTheWheel(watched)) {
            // Wheel focus would hand the box the focus before the wheel reaches this filter.
            auto* box = static_cast<QWidget*>(watched);
            if (box->focusPolicy() == Qt::WheelFocus) box->setFocusPolicy(Qt::StrongFocus);
        } else if (event->type() == QEvent::Wheel && TakesTheWheel(watched)) {
            auto* box = static_cast<QWidget*>(watched);
            const QWidget* focus = QApplication::focusWidget();
            if (!box->hasFocus() && !(focus && box->isAncestorOf(focus))) {
                // Handled here but not accepted: the application passes the wheel on to the
                // box's parent, as it does for a widget that ignores it.
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void InstallWheelGuard() {
    auto* app = qApp;
    if (!app || app->findChild<QObject*>(kGuardName, Qt::FindDirectChildrenOnly)) return;
    auto* guard = new WheelGuard(app);
    guard->setObjectName(kGuardName);
    app->installEventFilter(guard);
}

}  // namespace ui
