#include "app/programicon.h"

// The icons are a resource of this static library; it must be registered by hand.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace app {

QIcon ProgramIcon() {
    InitIconResources();
    QIcon builtIn;
    for (int size : kIconSizes) builtIn.addFile(QStringLiteral(":/icons/orvel-%1.png").arg(size));
    return QIcon::fromTheme(QStringLiteral("orvel"), builtIn);
}

}  // namespace app
