/*
 * Breaks a rich text into lines for one width and adds up its size on the way. The constructor
 * gives each paragraph to AddParagraph, which joins the runs into one string with a format range
 * for each run, lets Qt fill line after line and puts each line at the height reached so far. That
 * height grows by what ExtentOf finds in the fonts of the runs, not by Qt's own line height. Draw
 * needs no further offsets, since the line positions already include the paragraphs above.
 */
#include "client/ui/text/text_layout.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include "client/ui/text/screen_fonts.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

// At 96 pixels to the inch, so that "\fs18" is the default size of 12 pixels.
constexpr double kPixelsPerHalfPoint = 96.0 / 144;
// A twip is 1/1440 inch, so at 96 pixels to the inch 1440 / 96 = 15 of them make a pixel.
constexpr int kTwipsPerPixel = 15;
// In pixels, so half an inch. It serves where the paragraph's own tab stops are used up.
constexpr int kDefaultTabDistance = 48;
// Qt's coordinates end at 2^25.
constexpr int kGreatestHeight = 10'000'000;

using FormatRanges = QList<QTextLayout::FormatRange>;

// A run can add bold, italic or underline to the base font but not take them away. The base font
// must have its size in pixels: pixelSize() is -1 for one set in points, and MakeFont would raise
// that to 1. As an example, 24 half points give 16 pixels.
QFont FontOf(const TextStyle& style, const QFont& base) {
    const int size = style.halfPoints > 0 ? qRound(style.halfPoints * kPixelsPerHalfPoint) : base.pixelSize();
    QFont font = MakeFont(style.face.empty() ? base.family() : QString::fromStdString(style.face), size,
                          style.bold || base.bold());
    font.setItalic(style.italic || base.italic());
    font.setUnderline(style.underline || base.underline());
    font.setStrikeOut(style.strikeOut);
    return font;
}

QTextCharFormat FormatOf(const TextStyle& style, const QFont& base) {
    QTextCharFormat format;
    // A run without any style keeps the base font itself, with properties that FontOf would not
    // carry over.
    format.setFont(style == TextStyle{} ? base : FontOf(style, base));
    if (style.color) {
        format.setForeground(ToQColor(*style.color));
    }
    if (style.script != Script::Normal) {
        format.setVerticalAlignment(style.script == Script::Super ? QTextCharFormat::AlignSuperScript
                                                                  : QTextCharFormat::AlignSubScript);
    }
    return format;
}

QList<QTextOption::Tab> TabsOf(const ParagraphFormat& format, Qt::LayoutDirection direction) {
    std::vector<int> stops = format.tabStops;
    // After a bullet that hangs out, a TAB leads to the indent.
    if (format.firstLineIndent < 0) {
        // With an indent of 360 and a first line of -360 twips, the bullet stands at 0 and the TAB
        // after it leads to 360 / 15 = 24 pixels, where the following lines begin. Sorting puts
        // this stop in its place among the others.
        stops.push_back(format.indent);
        std::ranges::sort(stops);
    }
    // The text begins at its stop. Qt names that side as it is seen.
    const auto side = direction == Qt::RightToLeft ? QTextOption::RightTab : QTextOption::LeftTab;
    QList<QTextOption::Tab> tabs;
    for (const int twips : stops) {
        // On whole pixels, like the indents.
        const int pixels = twips / kTwipsPerPixel;
        tabs.append(QTextOption::Tab(pixels, side));
    }
    return tabs;
}

QTextOption OptionOf(const ParagraphFormat& format, const QString& text, Alignment alignment) {
    QTextOption option(ToQtAlignment(alignment));
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // Blanks at the end are there to take room.
    if (text.endsWith(u' ')) {
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    }
    // Comes after setTextDirection, because the direction is read back from the option.
    option.setTabs(TabsOf(format, option.textDirection()));
    option.setTabStopDistance(kDefaultTabDistance);
    return option;
}

// Above and below the baseline.
struct Extent {
    int ascent = 0;
    int descent = 0;
};

// Needs at least one range, in text order and without gaps, as AddParagraph builds them; the
// binary search relies on that order. Call it only when the line has its width, since its length
// is not known before.
Extent ExtentOf(const QTextLine& line, const FormatRanges& ranges) {
    // An empty line counts as one character, or the loop below would find no run for it and give
    // it no height.
    const int lineEnd = line.textStart() + std::max(line.textLength(), 1);
    // For runs at 0 to 5 and 5 to 12 and a line that starts at 5, the first run ends at 5 and is
    // passed over, so the line is measured from the second.
    const auto endsBeforeLine = [&](const auto& range) {
        return range.start + range.length <= line.textStart();
    };
    // An empty line at the end belongs to the last run.
    auto range = std::partition_point(ranges.begin(), ranges.end() - 1, endsBeforeLine);
    Extent extent;
    for (; range != ranges.end() && range->start < lineEnd; ++range) {
        const QFontMetricsF metrics(range->format.font());
        // Ascent and descent are maximised separately, because all runs of a line share one
        // baseline. Some fonts have a negative leading, which must not make the line lower.
        extent.ascent = std::max(extent.ascent, qCeil(metrics.ascent() + std::max(metrics.leading(), 0.0)));
        extent.descent = std::max(extent.descent, qCeil(metrics.descent()));
    }
    return extent;
}

Alignment AlignmentOf(RichAlignment alignment) {
    switch (alignment) {
    case RichAlignment::Center: return Alignment::Center;
    case RichAlignment::Right: return Alignment::Right;
    default: return Alignment::Left;
    }
}

}  // namespace

TextLayout::TextLayout(const RichText& text, const QFont& font, int width, Alignment alignment) {
    for (const Paragraph& paragraph : text.paragraphs) {
        AddParagraph(paragraph, font, width, text.alignment ? AlignmentOf(*text.alignment) : alignment);
    }
}

void TextLayout::AddParagraph(const Paragraph& paragraph, const QFont& font, int width, Alignment alignment) {
    QString text;
    FormatRanges ranges;
    for (const TextRun& run : paragraph.runs) {
        const QString words = QString::fromStdString(run.text);
        // Qt counts positions in the UTF-16 units of a QString, not in the bytes of run.text, so
        // the words are converted first. The start is the length of the text so far.
        ranges.append(
            {static_cast<int>(text.size()), static_cast<int>(words.size()), FormatOf(run.style, font)});
        text += words;
    }
    // A QTextLayout can be neither copied nor moved, so the vector holds pointers.
    QTextLayout& layout = *m_paragraphs.emplace_back(std::make_unique<QTextLayout>(text, font));
    // Qt otherwise drops most of its work at endLayout and would repeat it for each drawing.
    layout.setCacheEnabled(true);
    layout.setTextOption(OptionOf(paragraph.format, text, alignment));
    layout.setFormats(ranges);

    layout.beginLayout();
    // The first line's indent is relative to the paragraph's. A sum below zero is treated as 0 in
    // the loop.
    int indentTwips = paragraph.format.indent + paragraph.format.firstLineIndent;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        const int indent = std::max(indentTwips, 0) / kTwipsPerPixel;
        // An indent wider than the room still leaves a width of 1, so that the lines can be
        // filled.
        line.setLineWidth(std::max(width - indent, 1));
        const Extent extent = ExtentOf(line, ranges);
        const bool fromRight = layout.textOption().textDirection() == Qt::RightToLeft;
        // Qt puts the baseline at the line's y plus its own ascent, which a substitute font may
        // enlarge. Taking that ascent off keeps the baseline where our extent wants it: with an
        // extent of 12 and a Qt ascent of 15, y is 3 above the line's top. In a right-to-left
        // paragraph the line starts at 0 and its reduced width leaves the indent free on the
        // right.
        line.setPosition(QPointF(fromRight ? 0 : indent, m_height + extent.ascent - line.ascent()));
        m_width = std::max(m_width, indent + qCeil(line.naturalTextWidth()));
        m_height = std::min(m_height + extent.ascent + extent.descent, kGreatestHeight);
        ++m_lineCount;
        // The lines after the first have the paragraph's indent alone.
        indentTwips = paragraph.format.indent;
    }
    layout.endLayout();
}

void TextLayout::Draw(QPainter& painter, QPoint topLeft) const {
    for (const auto& paragraph : m_paragraphs) {
        paragraph->draw(&painter, topLeft);
    }
}

Qt::Alignment ToQtAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Center: return Qt::AlignHCenter;
    // Without AlignAbsolute, Qt would swap left and right for right-to-left text.
    case Alignment::Right: return Qt::AlignRight | Qt::AlignAbsolute;
    default: return Qt::AlignLeft | Qt::AlignAbsolute;
    }
}

}  // namespace murvel
