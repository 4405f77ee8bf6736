// What the import of a questionnaire accepts, and what it keeps after an error.
#include <gmock/gmock.h>

#include "foundation/text/text.h"
#include "plotquest/node_classes.h"
#include "plotquest/text_format/document_text.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using QuestionnaireImport = AppTest;

// Imports questionnaire texts and looks at the forms they leave behind, at the messages shown, and
// at the text that an export makes of them. A questionnaire is a list of forms, each of which may
// hold elements such as items, rulers and buttons; the tests reach them by position and cast them
// to the expected kind, where a wrong kind throws. After a fault the document is marked as failed
// but still carries the forms read so far. Messages pile up until they are taken, so each import
// is followed by a look at them.
TEST_F(QuestionnaireImport, WhatTheFileDoesNotGiveIsEmpty) {
    ImportedDocument document = ImportDocumentText(
        "questionnaires{ adress { } questionnaire Without quotes { ruler{} button{} item{ texts{} } } }");
    EXPECT_THAT(TakeMessages(), IsEmpty());
    NodeList<QIVQuesterScreen>& forms = document.questionnaire.value().forms;
    EXPECT_EQ(forms[0].name, "");
    EXPECT_EQ(dynamic_cast<QIVQuesterAdress&>(forms[0]).helpText, "");
    // The name was given without quotes and runs up to the brace, with its inner blank kept and
    // the one before the brace removed.
    auto& form = dynamic_cast<QIVQuesterQuestionnaire&>(forms[1]);
    EXPECT_EQ(form.name, "Without quotes");
    EXPECT_EQ(dynamic_cast<QIVQuesterRuler&>(form.elements[0]).labelSize, "");
    EXPECT_EQ(dynamic_cast<QIVQuesterButton&>(form.elements[1]).name, "");
    // The number of lines is not left empty or set to 0: an item that does not give it gets 11,
    // and the empty texts block does not alter that.
    EXPECT_EQ(dynamic_cast<QIVQuesterItem&>(form.elements[2]).numTextLines, 11);
}

TEST_F(QuestionnaireImport, AFaultShowsOneErrorAndKeepsTheFormsBeforeIt) {
    // The rest is what follows a complete form "a", and the number of forms includes that one.
    struct Case {
        const char* rest;
        int forms;
        const char* message;
    };
    // An unknown kind of form adds nothing, so only "a" is left, and the valid form "c" behind it
    // is no longer read. The same holds where the text simply ends. In the other cases the fault
    // lies inside form "b", which is already in the list by then, so 2 forms remain.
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
        // Unlike a treatment, a questionnaire is there to be read even though the import failed;
        // value() would throw if it were not.
        EXPECT_TRUE(document.failed);
        EXPECT_EQ(document.questionnaire.value().forms.Count(), each.forms) << each.message;
        EXPECT_THAT(TakeMessages(), ElementsAre(std::string("ERROR on line 1: ") + each.message));
    }
}

// The export: a tab for each level, CR LF line ends, a block's "{" right behind its head.
TEST_F(QuestionnaireImport, TheExportHasTheLayoutOfTheManual) {
    // Entries are given in another order than the export uses, several blocks share a line, and
    // the first item gives a single entry so that its defaults show up in the export.
    const ImportedDocument document = ImportDocumentText(R"(questionnaires ""{
        adress "Address"{ buttontext = "continue"; firstnametext = "First Name"; title = "Address";
            item{ numtextlines = 1; } }
        questionnaire ""{ do{Participate = 1;}
            ruler{ labelsize = 61%; space = 7p; rightborder = 5p; leftborder = 5p; } button{ name = "OK"; } }
        questionnaire "Options"{ item{ variable = Choice; type = radio; input = FALSE; longformat = TRUE;
            emptyallowed = TRUE; min = -2.5; max = 10; inc = 0.5; numtextlines = 3;
            spacearoundmiddleradiobutton = 4; label = "Pick \"one\""; texts{ "a"; "b"; } } }
    })");
    EXPECT_THAT(TakeMessages(), IsEmpty());
    // The item that gave only numtextlines = 1 comes back with its type, flags and range filled
    // in, but without a label, variable or texts block, as those are empty. The quotes inside the
    // label are escaped again. Texts follow their head on the same line, and only the closing
    // brace gets a new one.
    const std::string expected = "questionnaires \"\"{\r\n"
                                 "\tadress \"Address\"{\r\n"
                                 "\t\ttitle = \"Address\";\r\n"
                                 "\t\tfirstnametext = \"First Name\";\r\n"
                                 "\t\tbuttontext = \"continue\";\r\n"
                                 "\t\titem{\r\n"
                                 "\t\t\ttype = text;\r\n"
                                 "\t\t\tinput = TRUE;\r\n"
                                 "\t\t\tlongformat = FALSE;\r\n"
                                 "\t\t\temptyallowed = FALSE;\r\n"
                                 "\t\t\tmin = 0;\r\n"
                                 "\t\t\tmax = 1;\r\n"
                                 "\t\t\tinc = 1;\r\n"
                                 "\t\t\tnumtextlines = 1;\r\n"
                                 "\t\t}\r\n"
                                 "\t}\r\n"
                                 "\tquestionnaire \"\"{\r\n"
                                 "\t\tdo{\r\n"
                                 "\t\t\tParticipate = 1;\r\n"
                                 "\t\t}\r\n"
                                 "\t\truler{\r\n"
                                 "\t\t\tleftborder = 5p;\r\n"
                                 "\t\t\trightborder = 5p;\r\n"
                                 "\t\t\tspace = 7p;\r\n"
                                 "\t\t\tlabelsize = 61%;\r\n"
                                 "\t\t}\r\n"
                                 "\t\tbutton{\r\n"
                                 "\t\t\tname = \"OK\";\r\n"
                                 "\t\t}\r\n"
                                 "\t}\r\n"
                                 "\tquestionnaire \"Options\"{\r\n"
                                 "\t\titem{\r\n"
                                 "\t\t\tlabel = \"Pick \\\"one\\\"\";\r\n"
                                 "\t\t\tvariable = Choice;\r\n"
                                 "\t\t\ttype = radio;\r\n"
                                 "\t\t\tinput = FALSE;\r\n"
                                 "\t\t\tlongformat = TRUE;\r\n"
                                 "\t\t\temptyallowed = TRUE;\r\n"
                                 "\t\t\tmin = -2.5;\r\n"
                                 "\t\t\tmax = 10;\r\n"
                                 "\t\t\tinc = 0.5;\r\n"
                                 "\t\t\tnumtextlines = 3;\r\n"
                                 "\t\t\tspacearoundmiddleradiobutton = 4;\r\n"
                                 "\t\t\ttexts{\"a\";\"b\";\r\n"
                                 "\t\t\t}\r\n"
                                 "\t\t}\r\n"
                                 "\t}\r\n"
                                 "}";
    const std::string exported = ExportQuestionnaireText(document.questionnaire.value());
    // Trimming leaves open whether the export begins or ends with blank lines. Everything between,
    // including tabs and CR LF, has to match to the character.
    EXPECT_EQ(std::string(Trim(exported)), expected);
}

}  // namespace
}  // namespace murvel::test
