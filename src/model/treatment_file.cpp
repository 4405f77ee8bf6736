/*
 * Reads and writes treatment documents as one sequence: the game's tag, the treatment, run results
 * in old versions, and the editor's state. Nothing marks where a part begins, so each must be read
 * completely before the next. The path versions only add a file around the stream versions.
 */
#include "model/treatment_file.h"

#include <cstdint>
#include <string_view>

#include "calc/values/value_archive.h"
#include "foundation/io/file.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithViewState = 3;
constexpr int kFirstVersionWithCheckWord = 10;
constexpr int kFirstVersionWithoutRunResults = 14;
constexpr int kFirstVersionWithTrustedCheckWord = 38;

// The treatment is stored as the tagged record of the game that runs it. The game has no data of its own, so
// the record's head is all there is to it here.
constexpr std::string_view kGameClassName = "CPGXGame";

// The results are of no use here, but their fields must be read in stored order to reach the
// editor state behind them.
void SkipRunResults(CVersionArchive& archive) {
    for (int remaining = archive.ReadCount(); remaining > 0; --remaining) {
        archive.Read<std::uint8_t>();
        archive.ReservedText();
        CFloatArray numbers;
        archive.FloatArray(numbers);
        archive.FloatArray(numbers);
        CMultiVarTable().Serialize(archive);
    }
}

// Versions 10 to 37 hold a check word whose value is dropped, so checkPassed stays false after
// loading them. A version 12 document thus yields the three arrays but no passed check.
void SerializeEditorState(CVersionArchive& archive, TreatmentEditorState& state) {
    if (archive.GetVersion() >= kFirstVersionWithTrustedCheckWord) {
        SerializeWord(archive, state.checkPassed);
    } else if (archive.GetVersion() >= kFirstVersionWithCheckWord) {
        SerializeReservedWords(archive);
    }
    if (archive.GetVersion() >= kFirstVersionWithViewState) {
        archive.Int32Array(state.rowHeights);
        archive.Int32Array(state.columnWidths);
        archive.Int32Array(state.expandedNodes);
    }
}

}  // namespace

TreatmentFile ReadTreatment(ByteSource& source) {
    CVersionArchive archive(source, kFileVersion);
    SerializeTag(archive, kGameClassName);
    TreatmentFile file{std::make_unique<CPGXGameParam>(), {}};
    file.treatment->Serialize(archive);
    if (archive.GetVersion() < kFirstVersionWithoutRunResults) {
        SkipRunResults(archive);
    }
    SerializeEditorState(archive, file.editorState);
    return file;
}

TreatmentFile LoadTreatment(const std::filesystem::path& path) {
    FileReader reader(path);
    return ReadTreatment(reader);
}

void WriteTreatment(ByteSink& sink, CPGXGameParam& treatment, const TreatmentEditorState& editorState) {
    CVersionArchive archive(sink, kFileVersion);
    SerializeTag(archive, kGameClassName);
    treatment.Serialize(archive);
    // The shared function for both directions needs a modifiable state, hence the copy.
    TreatmentEditorState stored = editorState;
    SerializeEditorState(archive, stored);
    archive.Flush();
}

void SaveTreatment(const std::filesystem::path& path, CPGXGameParam& treatment,
                   const TreatmentEditorState& editorState) {
    SafeFileWriter writer(path);
    WriteTreatment(writer, treatment, editorState);
    // If writing throws, this line is not reached and the earlier file stays in place.
    writer.Commit();
}

}  // namespace murvel
