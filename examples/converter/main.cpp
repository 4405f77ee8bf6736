// convert_example TEXT DOCUMENT: imports a treatment or questionnaire, checks it and saves it. Any message of
// the import or the check fails the conversion, and with it the build.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fmt/format.h>

#include "editor/checks/questionnaire_check.h"
#include "editor/checks/treatment_check.h"
#include "foundation/io/file.h"
#include "model/treatment_file.h"
#include "plotquest/text_format/document_text.h"
#include "tests/support/test_app.h"

namespace murvel {
namespace {

bool Convert(const std::filesystem::path& text, const std::filesystem::path& target) {
    ImportedDocument document = ImportDocumentText(ReadWholeFile(text));
    CLevelCounter failingNode;
    if (document.treatment && CheckTreatment(*document.treatment, failingNode)) {
        SaveTreatment(target, *document.treatment);
        return true;
    }
    if (document.questionnaire && !document.failed &&
        CheckQuestionnaire(*document.questionnaire, CMultiVarTable(), failingNode)) {
        SaveQuestionnaire(target, *document.questionnaire);
        return true;
    }
    return false;
}

}  // namespace
}  // namespace murvel

int main(int argc, char** argv) {
    if (argc != 3) {
        fmt::print(stderr, "Usage: convert_example TEXT DOCUMENT\n");
        return EXIT_FAILURE;
    }
    murvel::test::TestApp application;
    bool converted = false;
    try {
        converted = murvel::Convert(argv[1], argv[2]);
    } catch (const murvel::FileError& error) {
        application.app.ShowMessage(error.what());
    }
    const std::vector<std::string> messages = application.TakeMessages();
    for (const std::string& message : messages) {
        fmt::print(stderr, "{}: {}\n", argv[1], message);
    }
    return converted && messages.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
