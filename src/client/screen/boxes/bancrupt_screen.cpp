// The question to a subject whose money has run out, and the wait for the experimenter's decision.
#include <algorithm>
#include <string>

#include "calc/language/text_functions.h"
#include "client/screen/boxes/box_kinds.h"
#include "client/screen/layout/field_layout.h"
#include "client/screen/screen_parts.h"
#include "foundation/text/numbers.h"
#include "model/subject_state.h"
#include "model/treatment/background.h"

namespace murvel {
namespace {

constexpr double kBorderShare = 0.2;
constexpr int kPad = kButtonGap + kMargin;

// The texts are references into the treatment's rules, so a question is meant to be used within
// one call and not kept.
struct Question {
    bool isAboutShowUpFee;
    const std::string& text;
    const std::string& yes;
    const std::string& no;
};

void AddQuestion(BoxBuilder& builder, Rect area, const Question& question) {
    const std::string text = ExpandInserts(question.text, builder.tables);
    // The label reaches down to where the first button starts, with the padding counted as part of
    // it.
    int top = area.top + builder.RichHeight(text, area.Width()) + kPad;
    builder.AddRichLabel({area.left, area.top, area.right, top}, text);

    // Both buttons get the same width, set by the wider caption. With a minimum of 100 and a kPad
    // of 10, the floor here is 80 and the buttons are 110 wide; a caption of 95 makes them both
    // 125.
    const int captionWidth = std::max({builder.metrics.minimumButtonWidth - 2 * kPad,
                                       builder.measurer.MeasureTextWidth(question.yes, FontRole::Button),
                                       builder.measurer.MeasureTextWidth(question.no, FontRole::Button)});
    for (const bool yes : {true, false}) {
        const std::string& caption = yes ? question.yes : question.no;
        // An answer without a caption gets no button, and as the top stays put, it leaves no gap
        // either.
        if (caption.empty()) {
            continue;
        }
        const Rect rect{area.right - captionWidth - 3 * kPad, top, area.right,
                        top + builder.metrics.buttonHeight};
        // The question is gone by the time a button is pressed, so its flag is copied, while the
        // responses are held by reference and must last as long as the button.
        builder.Add(MakePushButton(rect, caption, kButtonColor),
                    [&responses = builder.parts.responses, fee = question.isAboutShowUpFee, yes] {
                        responses.OnBancruptAnswer(fee, yes);
                    });
        top = rect.bottom + kPad;
    }
}

}  // namespace

// Expects that no box has been begun: BoxRect then gives the whole screen, and the controls are
// visible at once. In a state that is neither a question nor a wait it adds nothing.
void CreateBancruptScreen(BoxBuilder& builder) {
    const Rect screen = builder.BoxRect();
    // On a screen of 1000 by 800 the area runs from 200 to 800 across and from 160 down to the
    // lower edge.
    Rect area = screen.Deflated(ToInteger(kBorderShare * screen.Width()), 0);
    area.top += ToInteger(kBorderShare * screen.Height());

    const QIVBancruptRules& rules = builder.parts.context.Background().bancruptRules;
    const int state = builder.parts.context.State();
    if (state == SubjectState::BancruptShowupAsk) {
        AddQuestion(builder, area,
                    {true, rules.showUpFeeAwayText, rules.showUpFeeAwayYesText, rules.showUpFeeAwayNoText});
    } else if (state == SubjectState::BancruptMoreAsk) {
        AddQuestion(builder, area,
                    {false, rules.moneyAwayText, rules.moneyAwayYesText, rules.moneyAwayNoText});
    } else if (IsBancruptAnswerState(state)) {
        builder.AddRichLabel(area, ExpandInserts(rules.bancruptWaitText, builder.tables));
    }
}

}  // namespace murvel
