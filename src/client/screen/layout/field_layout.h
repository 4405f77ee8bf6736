// The field of an item: the controls that its kind calls for, and the room that they take.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "client/screen/entries/item_value.h"
#include "client/screen/layout/metrics.h"
#include "client/screen/text_measurer.h"
#include "model/boxes/window.h"

namespace murvel {

struct Field {
    // Without values, and not yet mirrored.
    std::vector<Control> controls;
    // Those that hold or choose the value; the others are captions.
    int first = 0;
    int count = 1;
    // For some kinds it is not the one that was measured.
    int height = 0;
};

// Of an item or of a box.
Control MakePushButton(Rect rect, std::string caption, Color color);

class FieldLayout {
public:
    FieldLayout(const Metrics& metrics, TextMeasurer& measurer) : m_metrics(metrics), m_measurer(measurer) {}

    int MeasureWidth(const ItemValue& value) const;
    int MeasureHeight(const ItemValue& value, int width) const;

    // Nothing for an item whose layout is not complete.
    std::optional<Field> Build(const ItemValue& value, Interval column, int top) const;

private:
    using Labels = std::vector<std::string>;

    int TextWidth(std::string_view text, FontRole font = FontRole::Normal) const;
    int TextHeight(std::string_view text, int width) const;
    int RichWidth(std::string_view text) const;
    int RichHeight(std::string_view text, int width) const;
    int EndLabelWidth(std::string_view text) const;
    int RadioRowHeight(const Labels& labels, int width) const;
    int CountSequenceRows(const Labels& labels, int width) const;

    // `area` has the measured height.
    Field BuildText(const ItemValue& value, Rect area) const;
    Field BuildRadioColumn(const ItemValue& value, Rect area) const;
    Field BuildRadioSequence(const ItemValue& value, Rect area) const;
    Field BuildRadioLine(const ItemValue& value, Rect area) const;
    Field BuildButtons(const ItemValue& value, Rect area) const;
    Field BuildCheckBox(const ItemValue& value, Rect area) const;
    Field BuildSlider(const ItemValue& value, Rect area) const;
    void AddEndLabel(Field& field, const std::string& text, int left, Rect area) const;

    const Metrics& m_metrics;
    TextMeasurer& m_measurer;
};

}  // namespace murvel
