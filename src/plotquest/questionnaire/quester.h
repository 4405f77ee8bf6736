// A questionnaire, and the documents (".smy") that hold one. It copies deeply.
// RegisterPlotQuestClasses must come before reading.
#pragma once

#include <filesystem>

#include "foundation/io/byte_stream.h"
#include "foundation/objects/arrays.h"
#include "plotquest/questionnaire/quester_forms.h"

namespace murvel {

class QIVQuester {
public:
    // In the order in which the subjects see them.
    NodeList<QIVQuesterScreen> forms;
    // For each node of the editor's tree in pre-order, TreatmentEditorState::kExpanded or 0.
    CLongArray expandedNodes;

    void Serialize(CVersionArchive& archive);
};

// These throw ArchiveError for a damaged document, and FileError. Both are StreamErrors that say why. An
// empty file loads as a questionnaire without forms.
QIVQuester ReadQuestionnaire(ByteSource& source);
QIVQuester LoadQuestionnaire(const std::filesystem::path& path);

// These throw FileError. A failed save leaves an earlier file as it was.
void WriteQuestionnaire(ByteSink& sink, QIVQuester& questionnaire);
void SaveQuestionnaire(const std::filesystem::path& path, QIVQuester& questionnaire);

}  // namespace murvel
