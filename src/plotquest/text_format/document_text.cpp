/*
 * Exports a treatment or a questionnaire to text and imports whichever of the two a text holds.
 * The import consumes the first word to choose the reader, which carries on from there. Export and
 * import of treatments share one format table.
 */
#include "plotquest/text_format/document_text.h"

#include "foundation/app/dialogs.h"
#include "model/text_format/model_formats.h"
#include "model/text_format/treatment_text.h"
#include "plotquest/text_format/plot_formats.h"
#include "plotquest/text_format/questionnaire_text.h"

namespace murvel {
namespace {

const NodeFormats& TreatmentFormats() {
    // Filled on the first call and then shared by later ones.
    static const NodeFormats formats = [] {
        NodeFormats all;
        AddStageFormats(all);
        AddBoxFormats(all);
        AddPlotFormats(all);
        return all;
    }();
    return formats;
}

}  // namespace

std::string ExportTreatmentText(const CPGXGameParam& treatment, std::string_view title) {
    QIVExportFile out;
    WriteTreatmentText(out, TreatmentFormats(), treatment, title);
    return out.Bytes();
}

std::string ExportQuestionnaireText(const QIVQuester& questionnaire) {
    QIVExportFile out;
    WriteQuestionnaireText(out, questionnaire);
    return out.Bytes();
}

ImportedDocument ImportDocumentText(std::string_view text) {
    QIVImportFile in(text);
    ImportedDocument document;
    const std::optional<std::string> firstWord = in.ReadWord();
    // A missing word equals neither keyword and so ends in the same message as a wrong one.
    if (firstWord == kTreatmentKeyword) {
        document.treatment = ReadTreatmentText(in, TreatmentFormats());
    } else if (firstWord == kQuestionnairesKeyword) {
        document.questionnaire = ReadQuestionnaireText(in);
    } else {
        ShowMessage("Importfiles must start with either \t\"treatment\" or  \"questionnaires\".");
        document.failed = true;
    }
    // Adds the errors met while reading, without losing a failure set above.
    document.failed |= in.HasFailed();
    return document;
}

}  // namespace murvel
