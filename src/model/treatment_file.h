// Treatment documents (".smx"): the treatment, followed by what the editor remembers about it.
// RegisterModelClasses, and for plot boxes the registration of the layer above, must come before reading.
#pragma once

#include <filesystem>
#include <memory>

#include "foundation/io/byte_stream.h"
#include "foundation/objects/arrays.h"
#include "model/treatment/treatment.h"

namespace murvel {

struct TreatmentEditorState {
    // The treatment passed its check and has not changed since.
    bool checkPassed = false;
    // Of the parameter table's window.
    CLongArray rowHeights;
    CLongArray columnWidths;
    // For each node of the stage tree in pre-order, kExpanded or 0.
    CLongArray expandedNodes;

    static constexpr int kExpanded = 0x20;

    bool operator==(const TreatmentEditorState&) const = default;
};

struct TreatmentFile {
    std::unique_ptr<CPGXGameParam> treatment;
    TreatmentEditorState editorState;
};

// These throw ArchiveError for a damaged document, and FileError. Both are StreamErrors that say why.
TreatmentFile ReadTreatment(ByteSource& source);
TreatmentFile LoadTreatment(const std::filesystem::path& path);

// These throw FileError. A failed save leaves an earlier file as it was.
void WriteTreatment(ByteSink& sink, CPGXGameParam& treatment, const TreatmentEditorState& editorState = {});
void SaveTreatment(const std::filesystem::path& path, CPGXGameParam& treatment,
                   const TreatmentEditorState& editorState = {});

}  // namespace murvel
