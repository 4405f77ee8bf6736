/*
 * Measures the room that an item's field needs and builds its controls there. Build() measures the
 * height at the column's width and hands the resulting area to the builder for the layout kind, so
 * measuring and building must use the same metrics, gaps and counts; a change in one half usually
 * needs its match in the other. Each builder keeps the controls that hold the value in one
 * unbroken run, given by the field's first index and count, with captions before or after it.
 * Texts that depend on the value are left blank.
 */
#include "client/screen/layout/field_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <utility>

#include "foundation/text/numbers.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

// Counted once for each side of an entry.
constexpr int kEntryBorder = 4;
constexpr int kTextPadding = 9;
// Between the rows of radio buttons, and also within each.
constexpr int kRowPadding = 2;
// Taken off the height of each button, not added to the distance between them, so the measured
// height of stacked buttons does not depend on it.
constexpr int kItemButtonGap = 4;
constexpr int kSliderHeight = 15;
constexpr int kSliderWidth = 100;
constexpr int kLeastTickDistance = 5;

// More would not fit on any screen.
constexpr int kMostRadioButtons = 1000;
// Bounds the string that is built and measured, however large a maximum the item gives.
constexpr int kLongestSample = 10'000;

template <class Measure>
int Largest(const std::vector<std::string>& labels, Measure measure) {
    // Starting from zero gives 0 when there are no labels.
    int largest = 0;
    for (const std::string& label : labels) {
        largest = std::max(largest, measure(label));
    }
    return largest;
}

int RadioLineCount(const ItemLayout& layout) {
    // The measured width and the built buttons both take their count from here, so they agree even
    // for an odd scale: a count of 0 gives one button, 5000 gives 1000.
    return std::clamp(ToInteger(layout.GetScale().count), 1, kMostRadioButtons);
}

// Stands for the longest text that the item can have.
std::string StringSample(const ItemValue& value) {
    // An item for input is measured for the longest text its bounds allow, one that is only shown
    // for the length in its layout. A length of 20 gives twenty letters, a negative one an empty
    // string.
    const double length = value.Item().input ? value.GetBounds().maximum : value.Layout().Number();
    return std::string(std::clamp(ToInteger(length + 0.5), 0, kLongestSample), 'X');
}

Control Caption(Rect rect, std::string text, Alignment alignment = Alignment::Left) {
    return {.kind = ControlKind::Label, .rect = rect, .text = std::move(text), .alignment = alignment};
}

Control RadioButton(const ItemValue& value, Rect rect, std::string text = {}) {
    return {.kind = ControlKind::RadioButton,
            .rect = rect,
            .text = std::move(text),
            .enabled = value.Item().input};
}

Rect WithHeight(Rect rect, int height) {
    return {rect.left, rect.top, rect.right, rect.top + height};
}

Rect WithWidth(Rect rect, int width) {
    return {rect.left, rect.top, rect.left + width, rect.bottom};
}

// Radio buttons that are only shown are disabled, so their captions are labels of their own, which stay
// black.
Field RadioField(const ItemValue& value, const std::vector<Rect>& places, int radioSize, int height) {
    const std::vector<std::string>& labels = value.Layout().Labels();
    Field field{.controls = {}, .count = static_cast<int>(labels.size()), .height = height};
    for (std::size_t option = 0; option < labels.size(); ++option) {
        field.controls.push_back(value.Item().input
                                     ? RadioButton(value, places[option], labels[option])
                                     : RadioButton(value, WithWidth(places[option], radioSize)));
    }
    // A second pass, so that the buttons come first and fill the indexes from 0 up to the count.
    // Three shown options give buttons at 0 to 2 and captions at 3 to 5; a single loop would
    // interleave them and break that indexing.
    for (std::size_t option = 0; option < labels.size() && !value.Item().input; ++option) {
        Rect rect = places[option];
        rect.left += radioSize;
        field.controls.push_back(Caption(rect, labels[option]));
    }
    return field;
}

}  // namespace

int FieldLayout::TextWidth(std::string_view text, FontRole font) const {
    return m_measurer.MeasureTextWidth(text, font);
}

int FieldLayout::TextHeight(std::string_view text, int width) const {
    return m_measurer.MeasureTextHeight(text, width, FontRole::Normal);
}

int FieldLayout::RichWidth(std::string_view text) const {
    return m_measurer.MeasureRichWidth(text, FontRole::Normal);
}

int FieldLayout::RichHeight(std::string_view text, int width) const {
    return m_measurer.MeasureRichHeight(text, width, FontRole::Normal);
}

int FieldLayout::EndLabelWidth(std::string_view text) const {
    // An empty label gives up its gap too, so what stands beside it reaches the edge of the area.
    return text.empty() ? 0 : TextWidth(text) + m_metrics.labelGap;
}

// The first option sets it for all; IsComplete() has made sure that there is one.
int FieldLayout::RadioRowHeight(const Labels& labels, int width) const {
    return TextHeight(labels.front(), width) + kRowPadding;
}

// The option that overflows a row is counted in it, although it is built in the next.
int FieldLayout::CountSequenceRows(const Labels& labels, int width) const {
    const int radio = m_metrics.radioSize;
    int rows = 0;
    int used = 0;
    // The last label is recognised by its address, not its text, so an equal text earlier in the
    // list does not end a row. The loop must therefore go over references; copies would not match.
    for (const std::string& label : labels) {
        // With a radio size of 10 and a width of 100, texts of 30 add 60 each. Two of them make
        // 120, which is not above the limit of 120, so they share a row.
        used += TextWidth(label) + 3 * radio;
        // Each option here carries the gap after it, which the measured width leaves out for the last one.
        if (used > width + 2 * radio || &label == &labels.back()) {
            ++rows;
            used = 0;
        }
    }
    return rows;
}

int FieldLayout::MeasureWidth(const ItemValue& value) const {
    const ItemLayout& layout = value.Layout();
    if (!layout.IsComplete()) {
        return 0;
    }
    // IsComplete() has made sure of the labels indexed below: one with options, two with a scale.
    const Labels& labels = layout.Labels();
    const int radio = m_metrics.radioSize;
    const auto widest = [&](FontRole font) {
        return Largest(labels, [&](const std::string& label) { return TextWidth(label, font); });
    };
    switch (layout.Kind()) {
    case LayoutKind::Number:
        // The item's maximum stands for the widest number. If its text is 50 wide it needs 58 with
        // both borders, unless the usual entry is wider.
        return std::max(m_metrics.entryWidth, TextWidth(value.Item().max.Text()) + 2 * kEntryBorder);
    case LayoutKind::Text:
        // With inserts the text depends on the value, so the present text is measured. Without
        // them the widest label counts, and the width holds whichever label is shown.
        if (CStringParser::HasInserts(TrimLeft(value.Item().format))) {
            return RichWidth(value.Text()) + kTextPadding;
        }
        return Largest(labels, [&](const std::string& label) { return RichWidth(label); }) + kTextPadding;
    // The radio size is the width of a button without its text, here before the widest text.
    case LayoutKind::Radio: return widest(FontRole::Normal) + radio;
    // An option is its button and text, with a gap of two buttons before the next; the last has no gap.
    case LayoutKind::RadioSequence:
        // The sum starts at minus two buttons to take back the gap after the last option. With a
        // radio size of 10 and texts of 30 and 50 it is -20 + 60 + 80 = 120: options of 40 and 60
        // with a gap of 20.
        return std::accumulate(
            labels.begin(), labels.end(), -2 * radio,
            [&](int sum, const std::string& label) { return sum + TextWidth(label) + 3 * radio; });
    // The buttons of a line have no texts and stand edge to edge.
    case LayoutKind::RadioLine:
        return EndLabelWidth(labels[0]) + EndLabelWidth(labels[1]) + RadioLineCount(layout) * radio;
    // The radio size doubles as the room of a push button's frame around its caption.
    case LayoutKind::Button:
        return value.Item().input ? widest(FontRole::Button) + radio : widest(FontRole::Normal);
    case LayoutKind::CheckBox: return TextWidth(labels[0]) + m_metrics.checkSize + kMargin;
    case LayoutKind::Slider:
    case LayoutKind::ScrollBar: return EndLabelWidth(labels[0]) + EndLabelWidth(labels[1]) + kSliderWidth;
    case LayoutKind::String: break;
    }
    // Strings leave the switch to get here. The sample is measured, not the present text, so the
    // width does not change as the text does.
    return std::max(RichWidth(StringSample(value)) + kTextPadding, m_metrics.entryWidth);
}

int FieldLayout::MeasureHeight(const ItemValue& value, int width) const {
    const ItemLayout& layout = value.Layout();
    if (!layout.IsComplete()) {
        // An incomplete item still takes the height of an entry, although its width is 0 and
        // Build() returns no field for it.
        return m_metrics.entryHeight;
    }
    const Labels& labels = layout.Labels();
    const int optionCount = static_cast<int>(labels.size());
    switch (layout.Kind()) {
    case LayoutKind::Number:
        return value.Item().input ? m_metrics.entryHeight : TextHeight(value.Text(), width);
    case LayoutKind::Text:
        if (labels.empty()) {
            return RichHeight(value.Text(), width);
        }
        return Largest(labels, [&](const std::string& label) { return RichHeight(label, width); });
    case LayoutKind::Radio: return optionCount * RadioRowHeight(labels, width);
    case LayoutKind::RadioSequence: return CountSequenceRows(labels, width) * RadioRowHeight(labels, width);
    case LayoutKind::RadioLine: return m_metrics.radioSize;
    case LayoutKind::Button:
        // For input each option is a button of its own. Otherwise BuildButtons() makes a single
        // caption, and the tallest label decides its height.
        if (value.Item().input) {
            return optionCount * m_metrics.buttonHeight;
        }
        return Largest(labels, [&](const std::string& label) { return TextHeight(label, width); }) +
               kRowPadding;
    case LayoutKind::CheckBox: return m_metrics.checkSize;
    case LayoutKind::Slider:
    case LayoutKind::ScrollBar: return kSliderHeight;
    case LayoutKind::String: break;
    }
    return std::max(m_metrics.entryHeight, RichHeight(StringSample(value), width));
}

std::optional<Field> FieldLayout::Build(const ItemValue& value, Interval column, int top) const {
    if (!value.Layout().IsComplete()) {
        return std::nullopt;
    }
    // Texts wrap differently at another width, so the height is measured at exactly the width of
    // this column. A builder that ends up with another height reports it in its field.
    const Rect area{column.start, top, column.end, top + MeasureHeight(value, column.end - column.start)};
    // Each builder below may therefore index the labels that its kind needs.
    switch (value.Layout().Kind()) {
    case LayoutKind::Radio: return BuildRadioColumn(value, area);
    case LayoutKind::RadioSequence: return BuildRadioSequence(value, area);
    case LayoutKind::RadioLine: return BuildRadioLine(value, area);
    case LayoutKind::Button: return BuildButtons(value, area);
    case LayoutKind::CheckBox: return BuildCheckBox(value, area);
    case LayoutKind::Slider:
    case LayoutKind::ScrollBar: return BuildSlider(value, area);
    // Numbers, texts and strings end here and are told apart in BuildText().
    default: return BuildText(value, area);
    }
}

Field FieldLayout::BuildText(const ItemValue& value, Rect area) const {
    const LayoutKind kind = value.Layout().Kind();
    if (value.Item().input) {
        // For input the kind decides only the alignment. The field still reports the height of the
        // area, although the entry's rect is changed vertically.
        const Control entry{.kind = ControlKind::Entry,
                            .rect = area.Deflated(0, -2 * kMargin),
                            .alignment = kind == LayoutKind::String ? Alignment::Left : Alignment::Center,
                            .backColor = kEntryBackgroundColor};
        return {.controls = {entry}, .height = area.Height()};
    }
    if (kind == LayoutKind::Number) {
        return {.controls = {Caption(area, {}, Alignment::Center)}, .height = area.Height()};
    }
    if (kind == LayoutKind::Text) {
        // The room of the tallest option, so that none is cut off when the value changes.
        return {.controls = {{.kind = ControlKind::RichLabel, .rect = area}}, .height = area.Height()};
    }
    // The area was sized for the sample, while the caption takes only what the present text needs.
    // If the sample is 60 high and the text 20, the field reports 20.
    const int height = RichHeight(value.Text(), area.Width());
    return {.controls = {Caption(WithHeight(area, height), {})}, .height = height};
}

// The rows lie further apart than their height, so the last ones reach below the field.
Field FieldLayout::BuildRadioColumn(const ItemValue& value, Rect area) const {
    const Labels& labels = value.Layout().Labels();
    // The row height already holds one padding, and the distance between rows adds another. Texts
    // 16 high give rows of 18 that start at 0, 20 and 40, so three options end at 58 where 54 was
    // measured.
    const Rect row = WithHeight(area, RadioRowHeight(labels, area.Width()));
    std::vector<Rect> places;
    for (int option = 0; option < std::ssize(labels); ++option) {
        places.push_back(row.Moved(0, option * (row.Height() + kRowPadding)));
    }
    return RadioField(value, places, m_metrics.radioSize, area.Height());
}

Field FieldLayout::BuildRadioSequence(const ItemValue& value, Rect area) const {
    const Labels& labels = value.Layout().Labels();
    const int radio = m_metrics.radioSize;
    const int rowHeight = RadioRowHeight(labels, area.Width());
    std::vector<Rect> places;
    int x = area.left;
    int rows = 1;
    for (const std::string& label : labels) {
        // Its button and text; the gap of two buttons follows below.
        const int width = TextWidth(label) + radio;
        // The second test keeps an option that is wider than the whole area on the row it starts,
        // instead of leaving that row empty. In an area of 100 with a radio size of 10, texts of
        // 30 start at 0 and 60; a third would start at 120, so it opens a new row.
        if (x + width > area.right && x > area.left) {
            x = area.left;
            ++rows;
        }
        const int y = area.top + (rows - 1) * (rowHeight + kRowPadding);
        places.push_back({x, y, x + width, y + rowHeight});
        x += width + 2 * radio;
    }
    // The height follows from the rows placed here, not from CountSequenceRows(), so it can differ
    // from that of the area.
    return RadioField(value, places, radio,
                      rows * (value.Item().input ? rowHeight : rowHeight + kRowPadding));
}

void FieldLayout::AddEndLabel(Field& field, const std::string& text, int left, Rect area) const {
    if (!text.empty()) {
        // One wider than the measured text. BuildSlider() subtracts the same 1 to end its right
        // label at the edge of the area, so the two must change together.
        const Rect rect{left, area.top, left + TextWidth(text) + 1, area.bottom};
        field.controls.push_back(Caption(rect, text, Alignment::Center));
    }
}

Field FieldLayout::BuildRadioLine(const ItemValue& value, Rect area) const {
    const Labels& labels = value.Layout().Labels();
    Field field{.controls = {}, .count = RadioLineCount(value.Layout()), .height = area.Height()};
    AddEndLabel(field, labels[0], area.left, area);
    // Taken after the left label and before the buttons: 0 if that label is empty, otherwise 1.
    field.first = static_cast<int>(field.controls.size());
    Rect place = WithWidth(area, m_metrics.radioSize).Moved(EndLabelWidth(labels[0]), 0);
    for (int position = 0; position < field.count; ++position) {
        field.controls.push_back(RadioButton(value, place));
        place = place.Moved(m_metrics.radioSize, 0);
    }
    // The loop leaves the place just past the last button, where the right label begins.
    AddEndLabel(field, labels[1], place.left, area);
    return field;
}

Field FieldLayout::BuildButtons(const ItemValue& value, Rect area) const {
    if (!value.Item().input) {
        return {.controls = {Caption(area, {})}, .height = area.Height()};
    }
    const Labels& labels = value.Layout().Labels();
    Field field{.controls = {}, .count = static_cast<int>(labels.size()), .height = area.Height()};
    // With a button height of 30 the buttons are 26 high and start 30 apart, which leaves 4 below
    // each.
    Rect place = WithHeight(area, m_metrics.buttonHeight - kItemButtonGap);
    for (const std::string& label : labels) {
        field.controls.push_back(MakePushButton(place, label, kButtonColor));
        place = place.Moved(0, m_metrics.buttonHeight);
    }
    return field;
}

Field FieldLayout::BuildCheckBox(const ItemValue& value, Rect area) const {
    const Rect box = WithWidth(area, m_metrics.checkSize);
    const Control check{.kind = ControlKind::CheckBox, .rect = box, .enabled = value.Item().input};
    const Control caption{.kind = ControlKind::RichLabel,
                          .rect = {box.right, area.top, area.right, area.bottom},
                          .text = value.Layout().Labels().front()};
    // The check box must come first: the field keeps its default index of 0 and count of 1, which
    // leave the caption out.
    return {.controls = {check, caption}, .height = area.Height()};
}

Field FieldLayout::BuildSlider(const ItemValue& value, Rect area) const {
    const Labels& labels = value.Layout().Labels();
    Field field{.controls = {}, .height = area.Height()};
    AddEndLabel(field, labels[0], area.left, area);
    AddEndLabel(field, labels[1], area.right - TextWidth(labels[1]) - 1, area);
    // Both end labels go in before the slider, so its index is the number of labels that are not
    // empty: 0, 1 or 2.
    field.first = static_cast<int>(field.controls.size());

    const bool isSlider = value.Layout().Kind() == LayoutKind::Slider;
    const Rect rect{area.left + EndLabelWidth(labels[0]), area.top, area.right - EndLabelWidth(labels[1]),
                    area.bottom};
    // At least one position, so that the maximum below cannot become negative; five positions run
    // from 0 to 4. Unlike a radio line this has no upper limit, so the test for tick marks
    // multiplies in 64 bits to avoid overflow.
    const int positions = std::max(ToInteger(value.Layout().GetScale().count), 1);
    // Tick marks need more than their least distance on average: a slider 100 wide has them with
    // 19 positions (95), but not with 20 (100).
    field.controls.push_back(
        {.kind = isSlider ? ControlKind::Slider : ControlKind::ScrollBar,
         .rect = rect,
         .maximum = positions - 1,
         .tickMarks = isSlider && std::int64_t{kLeastTickDistance} * positions < rect.Width(),
         .readOnly = !value.Item().input});
    return field;
}

Control MakePushButton(Rect rect, std::string caption, Color color) {
    return {.kind = ControlKind::PushButton,
            .rect = rect,
            .text = std::move(caption),
            .alignment = Alignment::Center,
            .font = FontRole::Button,
            .backColor = color};
}

}  // namespace murvel
