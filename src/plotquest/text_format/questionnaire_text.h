// A whole questionnaire in the text format.
#pragma once

#include <string_view>

#include "model/text_format/export_file.h"
#include "model/text_format/import_file.h"
#include "plotquest/questionnaire/quester.h"

namespace murvel {

// The first word of the file.
inline constexpr std::string_view kQuestionnairesKeyword = "questionnaires";

void WriteQuestionnaireText(QIVExportFile& out, const QIVQuester& questionnaire);

// Reads what follows the first word. After an error, which has then been shown, it gives what was read so
// far.
QIVQuester ReadQuestionnaireText(QIVImportFile& in);

}  // namespace murvel
