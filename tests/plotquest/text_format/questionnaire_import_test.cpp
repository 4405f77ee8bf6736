// What the import of a questionnaire accepts, and what it keeps after an error.
#include <gmock/gmock.h>

#include "plotquest/node_classes.h"
#include "plotquest/text_format/document_text.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using QuestionnaireImport = AppTest;

TEST_F(QuestionnaireImport, WhatTheFileDoesNotGiveIsEmpty) {
    ImportedDocument document = ImportDocumentText(
        "questionnaires{ adress { } questionnaire Without quotes { ruler{} button{} item{ texts{} } } }");
    EXPECT_THAT(TakeMessages(), IsEmpty());
    NodeList<QIVQuesterScreen>& forms = document.questionnaire.value().forms;
    EXPECT_EQ(forms[0].name, "");
    EXPECT_EQ(dynamic_cast<QIVQuesterAdress&>(forms[0]).helpText, "");
    auto& form = dynamic_cast<QIVQuesterQuestionnaire&>(forms[1]);
    EXPECT_EQ(form.name, "Without quotes");
    EXPECT_EQ(dynamic_cast<QIVQuesterRuler&>(form.elements[0]).labelSize, "");
    EXPECT_EQ(dynamic_cast<QIVQuesterButton&>(form.elements[1]).name, "");
    EXPECT_EQ(dynamic_cast<QIVQuesterItem&>(form.elements[2]).numTextLines, 11);
}

TEST_F(QuestionnaireImport, AFaultShowsOneErrorAndKeepsTheFormsBeforeIt) {
    struct Case {
        const char* rest;
        int forms;
        const char* message;
    };
    const Case cases[] = {
        {"address \"b\"{} questionnaire \"c\"{} }", 1, "Unknown screen type: address"},
        {"", 1, "parse problem"},
        {"adress \"b\"{ button{} } }", 2, "Unknown identifier: button"},
        {"questionnaire \"b\"{ do{ x } } }", 2, "Syntax error in program."},
        {"adress \"b\"{ item{ type = list; } } }", 2, "unknown type option: list"},
        {"adress \"b\"{ item{ texts = \"x\"; } } }", 2, "text option must be placed in curly brackets."},
        {"adress \"b\"{ item{ texts{ x; } } } }", 2,
         "text option not readable (possibly due to missing \")."},
        {"adress \"b\"{ item{ texts{ \"x\" } } } }", 2, "text options must be separated by semicolons."},
    };
    for (const Case& each : cases) {
        const ImportedDocument document =
            ImportDocumentText(std::string("questionnaires{ questionnaire \"a\"{} ") + each.rest);
        EXPECT_TRUE(document.failed);
        EXPECT_EQ(document.questionnaire.value().forms.Count(), each.forms) << each.message;
        EXPECT_THAT(TakeMessages(), ElementsAre(std::string("ERROR on line 1: ") + each.message));
    }
}

}  // namespace
}  // namespace murvel::test
