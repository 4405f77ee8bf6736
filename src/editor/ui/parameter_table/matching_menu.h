// The Matching submenu of a treatment's windows.
#pragma once

#include <memory>

class QAction;
class QWidget;

namespace murvel {

class CPGXServerDoc;
class GridSelection;

// With a selection, which must live as long as the view, the commands follow it. Without one they work on the
// whole table.
QAction* NewMatchingMenu(QWidget& view, const std::shared_ptr<CPGXServerDoc>& document,
                         const GridSelection* selection = nullptr);

}  // namespace murvel
