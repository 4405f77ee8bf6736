// A treatment and a questionnaire that are small enough to know by heart. Both pass their check.
#pragma once

#include <string_view>

namespace murvel::test {

// Pie is 10 and PieShare 5. The Offer stage copies Pie into Limit before its form is shown, so Bid
// may lie between 0 and 10. The line break inside the first program is part of the text, as are
// all blanks of a raw string, so re-indenting changes the document.
inline constexpr std::string_view kSmallTreatment = R"(treatment "" {
    background {
        numsubjects = 1; numgroups = 1; numpracticeperiods = 0; numactualperiods = 1;
        program {
            table = globals;
            do {Pie = 10;
PieShare = Pie / 2;}
        }
        screen action { headerbox "Header" {} }
        screen wait { standardbox "Wait" {} }
    }
    stage "Offer" {
        program { table = subjects; do {Limit = Pie;} }
        screen action {
            containerbox "Frame" { standardbox "Inner" {} }
            standardbox "Form" {
                item { label = "Bid"; variable = Bid; input = TRUE; min = 0; max = Limit; format = "1"; }
                item { label = "Pie"; variable = Pie; format = "1"; }
                button "OK" {}
            }
        }
        screen wait {}
    }
    stage "Result" {
        screen action { standardbox "Summary" {} }
        screen wait {}
    }
})";

// The first questionnaire has one numeric question and a button, the last just a title.
inline constexpr std::string_view kSmallQuestionnaire = R"(questionnaires "" {
    questionnaire "First" {
        title = "About you";
        item { label = "Age"; variable = Age; type = number; input = TRUE; }
        button { name = "Next"; }
    }
    questionnaire "Last" { title = "Thanks"; }
})";

}  // namespace murvel::test
