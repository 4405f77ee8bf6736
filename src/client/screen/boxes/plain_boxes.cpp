// The boxes without items.
#include <algorithm>
#include <numbers>
#include <string>
#include <utility>

#include "calc/language/text_functions.h"
#include "client/screen/boxes/box_kinds.h"
#include "client/screen/screen_parts.h"
#include "foundation/app/dialogs.h"
#include "foundation/text/numbers.h"
#include "model/treatment/background.h"

namespace murvel {
namespace {

// The header's distances do not grow with the font.
constexpr int kHeaderFoot = 10;
constexpr int kClockWidth = 40;
constexpr int kTimeOutDrop = 14;
// Left edges of the period's number, the text after it and the total, counted from the frame. A
// label ends two margins before the next edge.
constexpr int kNumberOffset = 100;
constexpr int kOfTextOffset = 184;
constexpr int kTotalOffset = 228;
constexpr int kTotalWidth = 40;
constexpr int kUnlimitedWidth = 10'000;

constexpr int kHelpInset = 6;
constexpr int kCalculatorSize = 32;
constexpr int kChatEntryFoot = 2 * kMargin + 9;
// Caps the sample that AddChatEntry measures, as the number of lines comes from an expression. At
// 1000 lines the sample has 1999 characters.
constexpr int kMostChatEntryLines = 1000;

// On the one line of text in the middle of the header.
Control HeaderLabel(const BoxBuilder& builder, Interval across, std::string text, Alignment alignment) {
    const Rect box = builder.BoxRect();
    // Centred in the whole box and not in a frame, so the labels of the time part and the period
    // part share one line. For a box from 0 to 50 and a line height of 16, the top is 17 - 1 = 16.
    const int top = (box.top + box.bottom - builder.metrics.lineHeight) / 2 - 1;
    return {.kind = ControlKind::Label,
            .rect = {across.start, top, across.end, top + builder.metrics.lineHeight},
            .text = std::move(text),
            .alignment = alignment};
}

// Of two header boxes, the one that is built first gets the clock.
void AddTimePart(BoxBuilder& builder, const QIVHeaderWindow& box, Rect frame) {
    HeaderClock& clock = builder.parts.clock;
    // kNoControl means that no header box has built the clock yet. The clock and the time-out text
    // are tested apart, so two header boxes can provide one each.
    if (!box.timeStr.empty() && clock.seconds == kNoControl) {
        const int clockLeft = frame.right - kClockWidth - kMargin;
        clock.caption = builder.AddUnconditional(HeaderLabel(
            builder, {frame.left + 2 * kMargin, clockLeft - kMargin}, box.timeStr, Alignment::Right));
        Control seconds = HeaderLabel(builder, {clockLeft, clockLeft + kClockWidth}, "0", Alignment::Center);
        seconds.textColor = kClockTextColor;
        clock.seconds = builder.AddUnconditional(std::move(seconds));
    }
    if (!box.pleaseDecideText.empty() && clock.timeOutText == kNoControl) {
        const Rect whole = builder.BoxRect();
        // The text is fixed at its bottom edge, 14 below the frame, so more lines make it grow
        // upwards.
        const int bottom = frame.bottom + kTimeOutDrop;
        const int height =
            builder.measurer.MeasureTextHeight(box.pleaseDecideText, kUnlimitedWidth, FontRole::Normal);
        clock.timeOutText = builder.AddUnconditional(
            {.kind = ControlKind::Label,
             .rect = {whole.left + 2 * kMargin, bottom - height, whole.right - kMargin, bottom},
             .text = box.pleaseDecideText,
             .alignment = Alignment::Right,
             .textColor = kClockTextColor});
    }
    // Also drawn for a header box that came too late to get the clock.
    if (!box.timeStr.empty()) {
        builder.Add({.kind = ControlKind::GroupBox, .rect = frame});
    }
}

void AddPeriodPart(BoxBuilder& builder, const QIVHeaderWindow& box, Rect frame) {
    const auto addLabel = [&](int offset, int nextOffset, std::string text, Alignment alignment) {
        const Interval across{frame.left + offset, frame.left + nextOffset - 2 * kMargin};
        builder.Add(HeaderLabel(builder, across, std::move(text), alignment));
    };
    const CPGXGenParam& background = builder.parts.context.Background();
    const int period = builder.parts.context.Period() + 1;
    // Practice periods come first and are numbered apart. With 2 of them, a Period() of 1 is shown
    // as practice period 2, and a Period() of 2 as period 1.
    const bool isPractice = period <= background.numPracticePeriods;
    addLabel(kNumberOffset, kOfTextOffset,
             isPractice ? box.practicePeriodPrefix + std::to_string(period)
                        : std::to_string(period - background.numPracticePeriods),
             Alignment::Right);
    if (box.showNumPeriods) {
        const int total = isPractice ? background.numPracticePeriods : background.numActualPeriods;
        addLabel(kOfTextOffset, kTotalOffset, box.periodOfText, Alignment::Center);
        addLabel(kTotalOffset, kTotalOffset + kTotalWidth, std::to_string(total), Alignment::Left);
    }
    builder.Add({.kind = ControlKind::GroupBox, .rect = frame, .text = box.periodText});
}

// Returns the bottom of the area that is left above it.
int AddChatEntry(BoxBuilder& builder, const QIVChatterbox& box, Rect area) {
    const int maxLength = ToInteger(EvaluateExpressionText(box.inputLength, builder.tables, -1));
    const int lines = ToInteger(EvaluateExpressionText(box.inputNumLines, builder.tables, 1));
    std::string sample = "0";
    // Makes one zero for each line: 3 lines give three zeros with two breaks between them. A count
    // of zero or less still gives one line.
    for (int line = 1; line < std::min(lines, kMostChatEntryLines); ++line) {
        sample += "\n0";
    }
    Rect text = area.Deflated(kColumnPad, 0);
    // The entry is placed from the bottom up. Its control reaches 2 * kMargin beyond the text, so
    // this foot leaves 9 pixels between the control and the end of the area.
    text.bottom -= kChatEntryFoot;
    text.top = text.bottom - builder.measurer.MeasureTextHeight(sample, text.Width(), FontRole::Normal);

    ScreenParts& parts = builder.parts;
    const ControlId id = builder.Add({.kind = ControlKind::ChatEntry,
                                      .rect = text.Deflated(0, -2 * kMargin),
                                      .backColor = kEntryBackgroundColor,
                                      .multiLine = lines > 1,
                                      .maxLength = std::max(maxLength, 0)});
    // Set after Add, which supplies the id. The text is read when the action runs, and the entry
    // is emptied only after the message has been handed over. The box is held by reference.
    parts.controls.SetAction(id, [&parts, &box, id] {
        parts.responses.OnChatMessage(box, parts.controls[id].text);
        parts.controls.SetText(id, {});
    });
    return text.top - kColumnPad - kMargin;
}

}  // namespace

void CreateHeaderBox(BoxBuilder& builder, const QIVHeaderWindow& box) {
    const Rect rect = builder.BoxRect();
    // phi - 1 is about 0.618, so a box 1000 wide gives the period part the left 618 and the time
    // part the rest. A part that is shown alone takes the whole width.
    const int goldenSection = rect.left + ToInteger(rect.Width() * (std::numbers::phi - 1));
    const auto frame = [&](int left, int right) {
        return Rect{left + kMargin, rect.top, right - kMargin, rect.bottom - kHeaderFoot - kMargin};
    };
    if (box.showTime) {
        AddTimePart(builder, box, frame(box.showPeriods ? goldenSection : rect.left, rect.right));
    }
    if (box.showPeriods) {
        AddPeriodPart(builder, box, frame(rect.left, box.showTime ? goldenSection : rect.right));
    }
}

void CreateHelpBox(BoxBuilder& builder, const QIVHelpWindow& box) {
    Rect frame = builder.BoxRect().Deflated(kMargin, kMargin);
    // Takes back the margin at the top, so the frame starts at the upper edge of the box.
    frame.top -= kMargin;
    builder.Add({.kind = ControlKind::GroupBox, .rect = frame, .text = box.label});

    Control label{.kind = ControlKind::RichLabel,
                  .rect = frame.Deflated(kHelpInset, kHelpInset),
                  .text = ExpandInserts(box.help, builder.tables)};
    label.rect.top += builder.metrics.lineHeight;
    // Has to follow the line above, which takes the room of the title from the label's height. A
    // text that fits exactly, say 100 in 100, scrolls too.
    label.scrolls = builder.RichHeight(label.text, label.rect.Width()) >= label.rect.Height();
    builder.Add(std::move(label));
}

void CreateMessageBox(BoxBuilder& builder, const QIVMessageWindow& box) {
    // messageZone belongs to the whole screen. A second message box only brings up this notice and
    // gets neither a text nor a frame.
    if (builder.parts.messageZone != kNoControl) {
        ShowMessage("DevNote: There is only one message zone per screen allowed.");
        return;
    }
    constexpr int kInset = kMargin + kColumnPad;
    builder.parts.messageZone =
        builder.AddRichLabel(builder.BoxRect().Deflated(kInset, kInset), box.initialMessage);
    builder.AddFrame();
}

void CreateCalculatorBox(BoxBuilder& builder) {
    const Rect rect = builder.BoxRect();
    builder.Add(
        {.kind = ControlKind::CalculatorButton,
         .rect = {rect.right - kCalculatorSize, rect.bottom - kCalculatorSize, rect.right, rect.bottom},
         .font = FontRole::Button});
}

void CreateChatBox(BoxBuilder& builder, const QIVChatterbox& box) {
    Rect area = builder.BoxRect().Deflated(kMargin, kMargin);
    if (!box.inputVariable.empty()) {
        // The entry is placed first, and the list gets what remains above it. Without an input
        // variable the list has the whole area.
        area.bottom = AddChatEntry(builder, box, area);
    }
    if (!box.outputText.IsEmpty()) {
        Control list{.kind = ControlKind::ChatList,
                     .rect = area,
                     .alignment = box.outputTextCentered ? Alignment::Center : Alignment::Left};
        list.list.wraps = box.outputTextWrap;
        // The control is made without rows. BuildScreen ends with RefreshBoxes, which updates the
        // list.
        builder.parts.chatLists.emplace_back(box, builder.parts.controls, builder.Add(std::move(list)));
    }
    builder.AddFrame();
}

void CreateCustomBox(BoxBuilder& builder, CustomBoxFactory* factory) {
    QIVWindowInfo& info = builder.Box();
    const int inset = info.box.hasFrame ? kMargin + 1 : 0;
    const Rect rect = info.rect.Deflated(inset, inset);
    if (factory) {
        info.custom = factory->MakeBox(info.box, rect, builder.parts.context);
    }
    // Without a factory, or when it returns nothing, no control is added here. The box info owns
    // the object and the control gets a bare pointer, so the object must outlive the control's use
    // of it.
    if (info.custom) {
        builder.Add({.kind = ControlKind::Custom, .rect = rect, .custom = info.custom.get()});
    }
    builder.AddFrame();
}

}  // namespace murvel
