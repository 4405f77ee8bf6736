// The bevelled push button of Mirrel's views, in any colour. Its caption is plain text on one line; give it
// through ToCaption.
#pragma once

#include <QAbstractButton>

#include "client/screen/screen_colors.h"

namespace murvel {

class CColoredButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CColoredButton(QWidget* parent = nullptr) : QAbstractButton(parent) {}

    void SetColor(Color color);

protected:
    void paintEvent(QPaintEvent* event) override;
    // Draws the caption. The painter has been moved if the button is down.
    virtual void DrawContent(QPainter& painter);

private:
    Color m_color = kPlainButtonColor;
};

}  // namespace murvel
