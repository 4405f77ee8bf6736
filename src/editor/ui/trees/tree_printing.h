// Prints a tree as far as it is expanded, on as many pages as it takes.
#pragma once

class QPagedPaintDevice;
class QString;
class QTreeView;

namespace murvel {

// Long texts are wrapped. Each page is headed by the title and its number.
void PrintTree(const QTreeView& view, const QString& title, QPagedPaintDevice& pages);

}  // namespace murvel
