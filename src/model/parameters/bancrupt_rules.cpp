/*
 * Fills the bankruptcy questions with texts of the current language, checks that each can be
 * answered, and stores them. Check stops at the first rule that is broken, so one call shows one
 * message at most.
 */
#include "model/parameters/bancrupt_rules.h"

#include <string_view>

#include <fmt/format.h>

#include "foundation/app/app.h"
#include "foundation/app/dialogs.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr std::string_view kShowUpFeeQuestion = "showupfee question";
constexpr std::string_view kContinueQuestion = R"( "continue"-question)";
constexpr std::string_view kNoAnswer = "One of the two answers must be non empty.";
constexpr std::string_view kTwoAnswers = "If the question is empty then only one answer may be non empty.";

// Returns false so that Check can show the message and fail in one statement.
bool Refuse(std::string_view question, std::string_view reason) {
    ShowMessage(fmt::format("Bankruptcy rule, {}: {}", question, reason));
    return false;
}

}  // namespace

// The answers to the second question are copied from those to the first. This depends on the order
// of the members in the struct: the show-up fee texts are declared, and so initialized, first.
QIVBancruptRules::QIVBancruptRules()
    : showUpFeeAwayText(GetTheApp().GetText(TextId::InvestShowUpFeeQuestion)),
      showUpFeeAwayYesText(GetTheApp().GetText(TextId::Yes)),
      showUpFeeAwayNoText(GetTheApp().GetText(TextId::No)),
      moneyAwayText(GetTheApp().GetText(TextId::ContinueWithLossQuestion)),
      moneyAwayYesText(showUpFeeAwayYesText),
      moneyAwayNoText(showUpFeeAwayNoText),
      bancruptWaitText(GetTheApp().GetText(TextId::WaitForUnlock)) {}

bool QIVBancruptRules::Check() const {
    if (showUpFeeAwayYesText.empty() && showUpFeeAwayNoText.empty()) {
        return Refuse(kShowUpFeeQuestion, kNoAnswer);
    }
    if (moneyAwayYesText.empty() && moneyAwayNoText.empty()) {
        return Refuse(kContinueQuestion, kNoAnswer);
    }
    // By now each question has at least one answer. An empty question with "Yes" and "No" is
    // refused, since nothing would tell which to take; with "Yes" alone it passes. A question that
    // has a text may have one answer or two.
    if (showUpFeeAwayText.empty() && !showUpFeeAwayYesText.empty() && !showUpFeeAwayNoText.empty()) {
        return Refuse(kShowUpFeeQuestion, kTwoAnswers);
    }
    if (moneyAwayText.empty() && !moneyAwayYesText.empty() && !moneyAwayNoText.empty()) {
        return Refuse(kContinueQuestion, kTwoAnswers);
    }
    return true;
}

void QIVBancruptRules::Serialize(CVersionArchive& archive) {
    archive.Text(showUpFeeAwayText);
    archive.Text(showUpFeeAwayYesText);
    archive.Text(showUpFeeAwayNoText);
    // Reserved words follow each group of three texts. They hold the place of the next texts in
    // the stored format.
    SerializeReservedWords(archive);
    archive.Text(moneyAwayText);
    archive.Text(moneyAwayYesText);
    archive.Text(moneyAwayNoText);
    SerializeReservedWords(archive);
    archive.Text(bancruptWaitText);
}

}  // namespace murvel
