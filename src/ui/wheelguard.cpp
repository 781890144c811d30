#include "ui/wheelguard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>

namespace ui {
namespace {

constexpr const char* kGuardName = "Wheel Guard";

bool TakesTheWheel(const QObject* o) {
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

class WheelGuard : public QObject {
  public:
    using QObject::QObject;

  private:
    // The wheel goes to the box's parents, nearest first, until one takes it (the form's
    // scroll area), as it does over a widget that ignores it.
    static void passToParents(QWidget* box, const QWheelEvent* wheel) {
        for (QWidget* w = box->parentWidget(); w; w = w->parentWidget()) {
            QWheelEvent copy(w->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                             wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                             wheel->modifiers(), wheel->phase(), wheel->inverted(),
                             wheel->source());
            copy.ignore();
            QCoreApplication::sendEvent(w, &copy);
            if (copy.isAccepted() || w->isWindow()) return;
        }
    }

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
                passToParents(box, static_cast<QWheelEvent*>(event));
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
