// The text export and import of whole documents. The texts are the bytes of the files: save them with
// SaveWholeFile and get them with ReadWholeFile.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "model/treatment/treatment.h"
#include "plotquest/questionnaire/quester.h"

namespace murvel {

// The title only heads the file; an import does not take it over.
std::string ExportTreatmentText(const CPGXGameParam& treatment, std::string_view title);
std::string ExportQuestionnaireText(const QIVQuester& questionnaire);

// At most one of the two documents, as the first word of the file says.
struct ImportedDocument {
    // Numbered, but not checked. A treatment with an error is discarded.
    std::unique_ptr<CPGXGameParam> treatment;
    // A questionnaire with an error keeps what was read before it.
    std::optional<QIVQuester> questionnaire;
    // An error has been shown.
    bool failed = false;
};

// Texts that the file does not give, such as those of a header box, are in the current language.
ImportedDocument ImportDocumentText(std::string_view text);

}  // namespace murvel
