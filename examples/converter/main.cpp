// convert_example TEXT DOCUMENT: imports a treatment or questionnaire, checks it and saves it. Any message of
// the import or the check, and any question or dialog, fails the conversion, and with it the build.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "editor/checks/questionnaire_check.h"
#include "editor/checks/treatment_check.h"
#include "examples/converter/build_world.h"
#include "foundation/app/app.h"
#include "foundation/io/file.h"
#include "model/treatment_file.h"
#include "plotquest/text_format/document_text.h"

namespace murvel {
namespace {

bool Convert(const std::filesystem::path& text, const std::filesystem::path& target,
             const ClockAndGenerator& clockAndGenerator) {
    ImportedDocument document = ImportDocumentText(ReadWholeFile(text));
    CLevelCounter failingNode;
    if (document.treatment && CheckTreatment(*document.treatment, clockAndGenerator, failingNode)) {
        SaveTreatment(target, *document.treatment);
        return true;
    }
    CMultiVarTable database;
    database.SetClockAndGenerator(clockAndGenerator);
    if (document.questionnaire && !document.failed &&
        CheckQuestionnaire(*document.questionnaire, database, failingNode)) {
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
    murvel::BuildWorld world;
    murvel::QIVApp application(world.Outside());
    const murvel::AppScope scope(application);
    application.SetLanguage(murvel::kEnglish);
    // Random numbers that a check may draw are the same in every build.
    application.SeedRandom(1);
    bool converted = false;
    try {
        converted = murvel::Convert(argv[1], argv[2], {world, application.Random()});
    } catch (const murvel::FileError& error) {
        application.ShowMessage(error.what());
    }
    for (const std::string& message : world.Messages()) {
        fmt::print(stderr, "{}: {}\n", argv[1], message);
    }
    return converted && world.Messages().empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
