// The examples as subjects play them, by clicks and keys, from the first screen to the last.
#pragma once

#include <string_view>

#include "tests/e2e/rig/lab.h"

namespace murvel::test {

// Contributions of 0, 5, 10 and 20, then 10 each, then 20, 0, 0 and 0. Subject 2's Mirrel crashes in the
// second period, with an entry typed, and is started again.
void PlayPublicGoods(Lab& lab);

// Subject 1 offers 4 and then 10, which are accepted. Subject 3 offers 1, which is rejected, and then 5.
void PlayUltimatum(Lab& lab);

// In the first period subject 1 buys from 3 at 50, 2 from 4 at 65 and 1 from 4 at 60; in the second, 2 from 3
// at 45. Then everybody stops trading.
void PlayDoubleAuction(Lab& lab);

// Exactly right in the practice period. Then a mark that is dragged onto the triangle, with the right colour,
// and a mark 2 squares off, with a wrong colour.
void PlaySlideTask(Lab& lab);

// The ultimatum game, and then the closing questionnaire.
void PlayClosingQuestionnaire(Lab& lab);
// One subject's way through it. The address fields get their first two letters and the age.
void AnswerQuestionnaire(Computer& subject, const QString& name, const QString& age);

struct Example {
    std::string_view name;
    int subjects = 0;
    void (*play)(Lab&) = nullptr;
    // A questionnaire can only follow a treatment.
    std::string_view treatment = name;

    SessionPlan Plan(const std::filesystem::path& dataFolder) const {
        return {ExampleFile(treatment).concat(".smx"), dataFolder, subjects};
    }
};

inline constexpr Example kPublicGoods{"public_goods", 4, PlayPublicGoods};
inline constexpr Example kUltimatum{"ultimatum", 4, PlayUltimatum};
inline constexpr Example kDoubleAuction{"double_auction", 4, PlayDoubleAuction};
inline constexpr Example kSlideTask{"slide_task", 1, PlaySlideTask};
inline constexpr Example kClosingQuestionnaire{"closing_questionnaire", 4, PlayClosingQuestionnaire,
                                               "ultimatum"};
inline constexpr Example kExamples[] = {kPublicGoods, kUltimatum, kDoubleAuction, kSlideTask,
                                        kClosingQuestionnaire};

// Everybody presses "Continue" on the screen with that heading. Subject 1's screen is photographed.
void ContinueFrom(Lab& lab, const QString& heading, const QString& screenshotTitle);

}  // namespace murvel::test
