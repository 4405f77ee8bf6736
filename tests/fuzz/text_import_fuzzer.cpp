// Feeds damaged text files to the import. Whatever it accepts must come back from its own export. Its seeds
// are the examples' texts and the tests' complete documents; the other texts of the tests make further seeds:
//     scripts/fuzz text_import_fuzzer 300 tests/e2e tests/server/run
#include <cstdint>

#include "tests/fuzz/document_exercise.h"
#include "tests/fuzz/long_seeds.h"

namespace murvel::test {
namespace {

std::string Export(const ImportedDocument& document) {
    Require(!document.failed);
    return document.treatment ? ExportTreatmentText(*document.treatment, "")
                              : ExportQuestionnaireText(document.questionnaire.value());
}

void Run(std::string_view text) {
    BeginDocumentRun();
    ImportedDocument document = ImportDocumentText(text);
    if (document.treatment && !IsSmall(*document.treatment)) {
        return;
    }
    if (!document.failed) {
        // The first round may still trim a value, so only the second one has to be stable.
        const std::string exported = Export(ImportDocumentText(Export(document)));
        Require(Export(ImportDocumentText(exported)) == exported);
    }
    if (document.treatment) {
        Exercise(*document.treatment);
    } else if (document.questionnaire) {
        Exercise(*document.questionnaire);
    }
}

}  // namespace
}  // namespace murvel::test

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    return murvel::test::WriteLongSeedsIfAsked([] {
        std::vector<murvel::test::Seed> seeds;
        murvel::test::AddSized(seeds, "treatment", [](std::size_t size) {
            std::string text = murvel::test::LongTreatmentText(size);
            murvel::test::BeginDocumentRun();
            murvel::test::Require(!murvel::ImportDocumentText(text).failed);
            return text;
        });
        return seeds;
    });
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    murvel::test::Run({reinterpret_cast<const char*>(data), size});
    return 0;
}
