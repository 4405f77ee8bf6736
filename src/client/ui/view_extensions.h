// What a higher layer adds to Mirrel's window: the plot, slide-show and multimedia boxes, and the view of a
// questionnaire form. The document leads to the options, the tables, the event handler and the server.
//
// A replaced view is hidden at once, and deleted when no dialog is open any more. At the program's end it is
// deleted after the document.
#pragma once

#include <memory>

#include "client/screen/custom_box.h"

class QWidget;

namespace murvel {

class CClientDoc;

class ViewExtensions : public CustomBoxFactory {
public:
    // For a box that MakeBox made; the box outlives the widget. The screen places, shows and hides it. A
    // widget that wants the keyboard has the focus policy Qt::StrongFocus, and then gets it before any entry
    // field.
    virtual QWidget* MakeBoxWidget(CustomBox& box, QWidget* parent) = 0;

    // For the document's form. `parent` already has the size that the view is going to get.
    virtual QWidget* MakeQuestionnaireView(CClientDoc& document, QWidget* parent) = 0;
};

}  // namespace murvel
