// Feeds damaged ".smx" and ".smy" files to the two readers. Its seeds are documents of several versions and
// the examples that the build makes (build-fuzz/seeds), so that the readers of older layouts run too:
//     scripts/fuzz document_fuzzer 300
#include <cstdint>
#include <optional>

#include "tests/fuzz/document_exercise.h"
#include "tests/fuzz/long_seeds.h"

namespace murvel::test {
namespace {

template <class Document>
std::optional<Document> TryRead(Document (*read)(std::string_view), std::string_view bytes) {
    try {
        return read(bytes);
    } catch (const ArchiveError&) {
        return std::nullopt;
    }
}

void Run(std::string_view bytes) {
    BeginDocumentRun();
    if (const auto file = TryRead(TreatmentFromBytes, bytes); file && IsSmall(*file->treatment)) {
        Exercise(*file->treatment);
    }
    if (auto questionnaire = TryRead(QuestionnaireFromBytes, bytes)) {
        Exercise(*questionnaire);
    }
}

}  // namespace
}  // namespace murvel::test

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return murvel::test::WriteLongSeedsIfAsked([] {
        murvel::test::BeginDocumentRun();
        std::vector<murvel::test::Seed> seeds;
        // The saved document is larger than its text.
        murvel::test::AddSized(seeds, "treatment", [](std::size_t size) {
            const murvel::ImportedDocument document =
                murvel::ImportDocumentText(murvel::test::LongTreatmentText(size));
            murvel::test::Require(document.treatment != nullptr);
            return murvel::test::SavedBytes(*document.treatment);
        });
        return seeds;
    });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    murvel::test::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
