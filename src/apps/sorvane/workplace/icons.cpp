#include "apps/sorvane/workplace/icons.h"

// Qt's macro works only outside all namespaces. Without it the linker would drop the pictures.
static void LoadPictures() {
    Q_INIT_RESOURCE(workplace_icons);
}

namespace murvel {

QIcon WorkplaceIcon(const QString& name) {
    LoadPictures();
    return QIcon(":/workplace/" + name + ".svg");
}

}  // namespace murvel
