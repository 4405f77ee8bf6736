// A radio button or check box that needs no more room than its mark and its text. A click does not check it:
// its owner does. The mark stands where the layout direction begins.
#pragma once

#include <string_view>

#include <QAbstractButton>

#include "client/text/rich_text.h"

namespace murvel {

class ChoiceButton final : public QAbstractButton {
    Q_OBJECT

public:
    enum class Mark { Radio, Check };

    // The text is plain and 8-bit, and is also the accessible name.
    ChoiceButton(Mark mark, std::string_view text, QWidget* parent = nullptr);

private:
    void nextCheckState() override {}
    void paintEvent(QPaintEvent* event) override;
    void DrawMark(QPainter& painter, const QRectF& place) const;
    void DrawText(QPainter& painter) const;

    Mark m_mark;
    RichText m_text;
};

}  // namespace murvel
