/*
 * Stores an axis, declares the variables that its texts read, and formats its data labels. A label
 * is made in two stages: the format's own inserts are expanded first, then the result becomes the
 * format part of an insert around the value. DeclareFormatVariables follows the same two stages,
 * so that what FormatDataLabel reads has been declared.
 */
#include "plotquest/plot/plot_axis.h"

#include <string_view>

#include <fmt/format.h>

#include "foundation/text/numbers.h"
#include "foundation/text/text.h"
#include "plotquest/text_fields.h"

namespace murvel {
namespace {

// Builds the text of one insert: the mark, then the value's digits, a bar and the format. Format
// 0.1 thus ends the text as "|0.1>".
CStringParser LabelInsert(double value, std::string_view format) {
    constexpr int kDecimals = 6;
    return CStringParser(fmt::format("<><{}|{}>", FormatFixed(value, kDecimals), format));
}

// A format reads variables as a step or a layout does, and before that through inserts of its own.
void DeclareFormatVariables(const InsertText& format, CMultiVarTable& target, const CMultiVarTable& source) {
    std::string_view text = format.Text();
    if (CStringParser::HasInserts(text)) {
        DeclareInsertVariables(format, target, source);
        text = TrimLeft(text.substr(kInsertMark.size()));
        // A format "0.1" has no inserts and skips this block. "<>!A = 1;" loses its mark and goes
        // on as "!A = 1;", to be declared as a layout too. Other formats with inserts are done
        // here.
        if (!text.starts_with('!')) {
            return;
        }
    }
    // The 0 is a dummy value, since only the format part can name variables.
    LabelInsert(0, text).DeclareInsertVariables(target, source);
}

}  // namespace

std::string QIVPlotAxis::FormatDataLabel(double value, CMultiVarTable& context, std::string& label) const {
    label.clear();
    std::string format;
    const std::string error = dataLabelFormat.Tree()->ExpandInserts(context, format);
    // If the format cannot be expanded, its error is returned and the label stays empty.
    return error.empty() ? LabelInsert(value, format).ExpandInserts(context, label) : error;
}

void QIVPlotAxis::Serialize(CVersionArchive& archive) {
    QIVPlotItem::Serialize(archive);
    SerializeWord(archive, isXAxis);
    SerializeTexts(archive, position, from, to, tickDistance, gridFrom, gridTo, gridIncrement,
                   dataLabelDistance, dataLabelFormat, caption, lineColor, lineWidth);
}

void QIVPlotAxis::DeclareDrawnVariables(CMultiVarTable& target, const CMultiVarTable& source) const {
    DeclareTextVariables(target, source, position, from, to, tickDistance, gridFrom, gridTo, gridIncrement,
                         dataLabelDistance);
    DeclareFormatVariables(dataLabelFormat, target, source);
    DeclareTextVariables(target, source, caption, lineColor, lineWidth);
}

}  // namespace murvel
