// Makes the window content that shows a document's tree.
#pragma once

#include <memory>

class QWidget;

namespace murvel {

class Document;

// The widget is a CommandSource and keeps the document alive. A document may have one at a time.
QWidget* NewTreeView(const std::shared_ptr<Document>& document, QWidget* parent = nullptr);

}  // namespace murvel
