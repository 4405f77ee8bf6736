// The questions that are answered on a scale. A scale and its titles run from left to right in every
// language.
#include "calc/language/text_functions.h"
#include "clientview/forms/form_builder.h"
#include "foundation/app/dialogs.h"

namespace murvel {
namespace {

// No screen has room for more.
constexpr int kMostRadioSteps = 2000;
constexpr int kScrollBarInset = 5;
constexpr int kPixelsPerTick = 5;
// Fewer buttons or titles reach from edge to edge; this many or more stand in the middle of equal cells.
constexpr int kFewestCells = 4;

// Gives an empty text for a question with fewer options than asked for.
std::string OptionAt(const QIVQuesterItem& question, int index) {
    return index < std::ssize(question.options) ? question.options[index] : std::string();
}

// Follows the buttons of RadioPositions: of two or three titles the outer ones lean to the edges,
// and from four on each is centred in its cell. A single title goes to the left.
Alignment TitleAlignment(int index, int count) {
    if (count >= kFewestCells || (index > 0 && index < count - 1)) {
        return Alignment::Center;
    }
    return index == 0 ? Alignment::Left : Alignment::Right;
}

// The left edges of the steps + 1 buttons of a radio line.
std::vector<int> RadioPositions(HorizontalSpan span, int steps, int side, int space, int middleSpace) {
    const int count = steps + 1;
    // An even number of buttons has one gap in the middle, an odd number has one on each side of
    // the middle button: 3 steps give 1 == 1, while 4 steps give 1 and 2.
    const int middleGaps = (steps - 1) / 2 == steps / 2 ? middleSpace : 2 * middleSpace;
    int x = span.left;
    int pitch = steps > 0 ? (span.Width() - side) / steps : 0;
    int shift = 0;
    // With a span from 0 to 420, 4 steps, side 20 and middleSpace 10, the two gaps take 20, the
    // pitch is 400 / 5 = 80, and the buttons stand at 30, 110, 200, 290 and 370. The ordinary
    // space between cells is used only when there is no middle gap.
    if (count >= kFewestCells) {
        shift = middleGaps == 0 ? space : 0;
        pitch = (span.Width() - middleGaps - shift * steps) / count;
        x += (pitch - side) / 2;
    }
    std::vector<int> positions;
    for (int index = 0; index < count; ++index) {
        positions.push_back(x);
        x += pitch + shift + (index == (steps - 1) / 2 || index == steps / 2 ? middleSpace : 0);
    }
    return positions;
}

}  // namespace

void FormBuilder::PutRadioLineHeader(const QIVQuesterItem& question, bool withLabel) {
    // Taken before PutLabel, so that the titles start level with the label and not below it.
    const int top = Bottom() + kGap;
    int bottom =
        withLabel ? PutLabel(ExpandInserts(question.label, m_tables), m_columns.label, top) : Bottom();

    if (const int count = static_cast<int>(question.options.size()); count > 0) {
        const HorizontalSpan span = question.longFormat ? m_columns.header : m_columns.answer;
        // Each cell includes the space after it, and the last space lies beyond the span. Width
        // 432, space 8 and 5 titles give cells of 88 and texts of 80, the same cells as
        // RadioPositions makes for 5 buttons without a middle gap.
        const int cell = (span.Width() + m_columns.space) / count;
        const int textWidth = cell - m_columns.space;
        int lines = 0;
        for (const std::string& option : question.options) {
            lines = std::max(lines, MeasureLines(option, textWidth, FontRole::Small));
        }
        const int size = FontSizeOf(FontRole::Small, m_setup.fontSize);
        const int height = lines * (size + size * 3 / 10) + 1;
        for (int index = 0; index < count; ++index) {
            const int x = span.left + index * cell;
            PutText(question.options[index], {x, top, x + textWidth, top + height},
                    TitleAlignment(index, count), FontRole::Small);
        }
        bottom = std::max(bottom, top + height);
    }
    MoveBothTo(bottom);
}

void FormBuilder::PutRadioLine(const QIVQuesterItem& question) {
    PutQuestion(question, AnswerPlace::Beside);
    PutRadioRow(question, m_columns.answer, m_answerBottom);
}

// Adds its own item instead of calling PutQuestion, with both end texts joined as its label.
// Without exactly two texts there is only the message: no item, no controls, and the cursors stay.
void FormBuilder::PutLongRadioLine(const QIVQuesterItem& question) {
    if (question.options.size() != 2) {
        ShowMessage("Internal error: PutItem: long radioline not two texts.");
        return;
    }
    m_form.items.push_back({.name = question.AnswerName(),
                            .label = question.options[0] + " -- " + question.options[1],
                            .emptyAllowed = question.emptyAllowed,
                            .range = {question.min, question.max, question.resolution}});
    const int top = Bottom();
    const int height = PutEndTexts(question);
    PutRadioRow(question, m_columns.header, top);
    MoveBothTo(top + kGap + std::max(LineHeight(), height));
}

// The buttons have room for their marks only. Data files rely on the two blanks before each value.
void FormBuilder::PutRadioRow(const QIVQuesterItem& question, HorizontalSpan span, int top) {
    // The caller must have added this question's item last, since its range decides the number of
    // buttons and their values.
    const AnswerRange range = m_form.items.back().range;
    const int side = LineHeight();
    const int steps = std::min(range.StepCount(), kMostRadioSteps);
    int position = 0;
    for (const int x : RadioPositions(span, steps, side, m_columns.space, question.spaceAroundMiddle)) {
        Attach(AnswerKind::Radio, {.kind = ControlKind::RadioButton, .rect = {x, top, x + side, top + side}},
               "  " + range.TextAt(position++));
    }
}

void FormBuilder::PutScale(const QIVQuesterItem& question, ControlKind kind) {
    PutQuestion(question, PlaceOf(question));
    HorizontalSpan span = m_columns.answer;
    int height = LineHeight();
    if (question.longFormat) {
        // Takes off the 1 that PutEndTexts adds: with lines of 20 pixels, an end text of two lines
        // returns 41 and counts as 40.
        height = std::max(height, PutEndTexts(question) - 1);
        span = m_columns.wide.Inset(m_columns.label.Width() / 2 + question.spaceAroundMiddle +
                                    (kind == ControlKind::ScrollBar ? kScrollBarInset : 0));
    }
    const int steps = m_form.items.back().range.StepCount();
    // The control counts steps from 0 to maximum, and AnswerRange::TextAt turns its value into the
    // answer. Ticks need five pixels for each position: in an answer column of 300 pixels, 58
    // steps take 295 and get them, 59 steps take 300 and do not.
    Attach(AnswerKind::Scale, {.kind = kind,
                               .rect = span.At(m_answerBottom, LineHeight()),
                               .maximum = steps,
                               .tickMarks = kPixelsPerTick * (steps + 1) < m_columns.answer.Width()});
    m_answerBottom += height;
}

// Returns the height of the taller one. The cursors stay.
int FormBuilder::PutEndTexts(const QIVQuesterItem& question) {
    const auto put = [&](const std::string& text, HorizontalSpan span, Alignment alignment) {
        const int height = MeasureLines(text, span.Width(), FontRole::Normal) * LineHeight() + 1;
        PutText(text, span.At(Bottom(), height), alignment);
        return height;
    };
    // Both texts stand outside the header span and lean against it. With a header from 200 to 600,
    // a label width of 400 and space 8, the left text has 108 to 192 and the right one 608 to 692.
    const auto [left, right] = m_columns.header;
    const int quarter = m_columns.label.Width() / 4;
    const int space = m_columns.space;
    const int leftHeight =
        put(OptionAt(question, 0), HorizontalSpan{left - quarter, left}.Inset(space), Alignment::Right);
    const int rightHeight =
        put(OptionAt(question, 1), HorizontalSpan{right, right + quarter}.Inset(space), Alignment::Left);
    return std::max(leftHeight, rightHeight);
}

}  // namespace murvel
