// The fields that offer a choice: of a table, a colour or a font.
#pragma once

#include <string>

#include <QString>

#include "editor/edits/table_edit.h"
#include "editor/ui/dialogs/form/part.h"

namespace murvel::form {

Part TableField(std::string& table, const EditContext& place, TableOffer offer = TableOffer::Lists);
// The chooser starts at the colour that the text has with the variables of the place.
Part ColorField(const QString& label, const char* name, ColorText& color, const EditContext& place);
// Of the chosen font only the name of the face is taken.
Part FontField(const QString& label, const char* name, std::string& face);

}  // namespace murvel::form
