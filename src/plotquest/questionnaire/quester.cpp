/*
 * Loads and saves a questionnaire through one Serialize method that serves both directions, so the
 * order of its two fields is the file layout. The path functions wrap the stream functions, and a
 * load first reads the whole file into memory.
 */
#include "plotquest/questionnaire/quester.h"

#include <string>

#include "foundation/io/file.h"

namespace murvel {

void QIVQuester::Serialize(CVersionArchive& archive) {
    forms.Serialize(archive);
    archive.Int32Array(expandedNodes);
}

QIVQuester ReadQuestionnaire(ByteSource& source) {
    CVersionArchive archive(source, kFileVersion);
    QIVQuester questionnaire;
    questionnaire.Serialize(archive);
    return questionnaire;
}

QIVQuester LoadQuestionnaire(const std::filesystem::path& path) {
    const std::string bytes = ReadWholeFile(path);
    MemorySource source(bytes);
    return bytes.empty() ? QIVQuester() : ReadQuestionnaire(source);
}

void WriteQuestionnaire(ByteSink& sink, QIVQuester& questionnaire) {
    CVersionArchive archive(sink, kFileVersion);
    questionnaire.Serialize(archive);
    archive.Flush();
}

void SaveQuestionnaire(const std::filesystem::path& path, QIVQuester& questionnaire) {
    SafeFileWriter file(path);
    WriteQuestionnaire(file, questionnaire);
    // The archive has been flushed into the file by now, and an exception thrown while writing
    // skips the commit.
    file.Commit();
}

}  // namespace murvel
