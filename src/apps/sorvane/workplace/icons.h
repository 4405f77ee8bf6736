// The pictures of the main window.
#pragma once

#include <QIcon>
#include <QString>

namespace murvel {

// The name is that of a file in icons/, without ".svg".
QIcon WorkplaceIcon(const QString& name);

}  // namespace murvel
