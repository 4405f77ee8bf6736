// The readers of documents and messages: treatment texts whose header names large counts, and change lists
// that name two long names in every change.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "bench/scaling/scaling.h"
#include "foundation/objects/archive.h"
#include "messaging/messaging_classes.h"
#include "model/treatment_file.h"
#include "plotquest/node_classes.h"
#include "plotquest/text_format/document_text.h"
#include "tests/support/bytes.h"
#include "tests/support/test_app.h"

namespace murvel::bench {
namespace {

using test::Bytes;

// A response of period 2 and state 14 whose changes all name the same two names of 4,096 characters.
std::string MakeChangesToTwoLongNames(std::size_t bytes) {
    const int changes = static_cast<int>(bytes / 13);
    Bytes message;
    message.Tag("CGESM_PGX_StageDone").Int64(0).Int32(-1).Int32(-1).Int32(-2).Int32(0).Int32(2).Int32(14);
    message.Int32(5)
        .Int32(6)
        .Int16(2)
        .Text(std::string(4096, 't'))
        .Text(std::string(4096, 'v'))
        .Int32(changes);
    for (int change = 0; change < changes; ++change) {
        message.Int32(change).Byte(1).Int32(0).Int32(1);
    }
    return message.Str();
}

void ReadMessage(const std::string& input) {
    RegisterMessagingClasses();
    ObjectFromBytes(input);
}

// The import shows its refusals. Made with the input, so that no reading pays for it.
test::TestApp& Application() {
    static test::TestApp app;
    RegisterPlotQuestClasses();
    return app;
}

// The largest table that the counts allow, then cells filled in period blocks up to the size.
std::string MakeTreatmentWithLargeCounts(std::size_t bytes) {
    Application();
    std::string text = "treatment{ background{ numsubjects = 10000; numactualperiods = 200; } ";
    for (int cell = 0; text.size() < bytes; ++cell) {
        text +=
            fmt::format("period \"{}\"{{ subject {}{{ group = 2; }} }}\n", cell % 200 + 1, cell % 10000 + 1);
    }
    return text + "}";
}

// Counts beyond what a session can run, behind many small blocks.
std::string MakeTreatmentWithTooLargeCounts(std::size_t bytes) {
    Application();
    std::string text = "treatment{ ";
    while (text.size() < bytes) {
        text += "background{ numgroups = 1; } ";
    }
    return text + "background{ numsubjects = 2000000; numactualperiods = 2000000; } }";
}

void ImportTreatment(const std::string& input) {
    if (ImportDocumentText(input).failed) {
        throw std::runtime_error(Application().TakeMessages().at(0));
    }
}

// One stage of many small programs, each of the same table and variable.
std::string MakeTreatmentOfRepeatedPrograms(std::size_t bytes) {
    Application();
    std::string text = "treatment{ stage \"s\"{ ";
    while (text.size() < bytes) {
        text += "program{ table = subjects; do{ x = 1; } }\n";
    }
    return text + "} }";
}

// Boxes nested deep, again and again.
std::string MakeTreatmentOfDeepNesting(std::size_t bytes) {
    Application();
    std::string text = "treatment{ stage \"s\"{ screen action{ ";
    const std::string deep = [] {
        std::string inner;
        for (int level = 0; level < 60; ++level) {
            inner += "containerbox \"c\"{ ";
        }
        return inner + std::string(60, '}') + "\n";
    }();
    while (text.size() < bytes) {
        text += deep;
    }
    return text + "} } }";
}

// One stage whose program is a single long line.
std::string MakeTreatmentOfOneLongLine(std::size_t bytes) {
    Application();
    std::string program;
    while (program.size() < bytes) {
        program += "x = x + 1; ";
    }
    return "treatment{ stage \"s\"{ program{ table = subjects; do{ " + program + "} } } }";
}

// One questionnaire of many small items.
std::string MakeQuestionnaireOfManyItems(std::size_t bytes) {
    Application();
    std::string text = "questionnaires \"\"{ questionnaire \"q\"{ ";
    while (text.size() < bytes) {
        text += "item{ label = \"a\"; variable = v; }\n";
    }
    return text + "} }";
}

// A treatment document as Sorvane stores it, from an import of the same shape.
std::function<std::string(std::size_t)> StoredForm(std::string (*makeText)(std::size_t)) {
    return [makeText](std::size_t bytes) {
        // The stored form of a stage is larger than its text, so half of the text makes about the bytes.
        const ImportedDocument imported = ImportDocumentText(makeText(bytes / 2));
        if (!imported.treatment) {
            throw std::runtime_error(Application().TakeMessages().at(0));
        }
        MemorySink sink;
        WriteTreatment(sink, *imported.treatment);
        return sink.Take();
    };
}

void ReadTreatmentDocument(const std::string& input) {
    MemorySource source(input);
    ReadTreatment(source);
}

const bool registered = AddScalingCases({
    {"Decoded response, two long names in every change", MakeChangesToTwoLongNames, ReadMessage},
    {"Treatment import, large counts in the header and cells in small blocks", MakeTreatmentWithLargeCounts,
     ImportTreatment},
    {"Treatment import, counts beyond a session's after many small blocks", MakeTreatmentWithTooLargeCounts,
     ImportTreatment},
    {"Treatment import, many programs of one table and variable", MakeTreatmentOfRepeatedPrograms,
     ImportTreatment},
    {"Treatment import, boxes nested deep, many times in one screen", MakeTreatmentOfDeepNesting,
     ImportTreatment},
    {"Treatment import, one long program line", MakeTreatmentOfOneLongLine, ImportTreatment},
    {"Questionnaire import, many small items", MakeQuestionnaireOfManyItems, ImportTreatment},
    {"Treatment document, many programs of one table and variable",
     StoredForm(MakeTreatmentOfRepeatedPrograms), ReadTreatmentDocument},
    {"Treatment document, boxes nested deep, many times in one screen",
     StoredForm(MakeTreatmentOfDeepNesting), ReadTreatmentDocument},
});

}  // namespace
}  // namespace murvel::bench
