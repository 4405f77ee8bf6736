// A small button that shows a pocket calculator.
#pragma once

#include "client/ui/controls/colored_button.h"

namespace murvel {

class CCalculatorButton final : public CColoredButton {
    Q_OBJECT

public:
    explicit CCalculatorButton(QWidget* parent = nullptr);

private:
    void DrawContent(QPainter& painter) override;
};

}  // namespace murvel
