// A text broken into lines for one width. Whatever Mirrel measures or paints goes through it, so the two
// agree.
//
// A line's height follows from the fonts that were asked for, not from those that stand in for missing
// characters: a Chinese or Arabic line is as high as a Latin one. Each paragraph reads in the direction of
// its first letter, so "-5" keeps its sign in front on a Hebrew screen.
#pragma once

#include <memory>
#include <vector>

#include <QFont>
#include <QTextLayout>

#include "client/screen/control.h"
#include "client/text/rich_text.h"

class QPainter;

namespace murvel {

class TextLayout {
public:
    // As a width: lines end only where the text ends them. Such a layout must be aligned left.
    static constexpr int kNoWrap = 1'000'000;

    // `font` and `alignment` hold where the text sets none. Lines break at words, or else anywhere.
    TextLayout(const RichText& text, const QFont& font, int width, Alignment alignment = Alignment::Left);

    // Of the widest line.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int LineCount() const { return m_lineCount; }

    // Text without a colour of its own takes the pen's.
    void Draw(QPainter& painter, QPoint topLeft) const;

private:
    void AddParagraph(const Paragraph& paragraph, const QFont& font, int width, Alignment alignment);

    std::vector<std::unique_ptr<QTextLayout>> m_paragraphs;
    int m_width = 0;
    int m_height = 0;
    int m_lineCount = 0;
};

// As seen on the screen, whichever way the text reads.
Qt::Alignment ToQtAlignment(Alignment alignment);

}  // namespace murvel
