// Shows the picture of a multimedia box. What lies around the picture stays visible.
#pragma once

#include <QWidget>

namespace murvel {

class QIVImageCtrl;

class PictureWidget final : public QWidget {
public:
    // The control must outlive the widget.
    PictureWidget(QIVImageCtrl& control, QWidget* parent);
    ~PictureWidget() override;

private:
    void paintEvent(QPaintEvent* event) override;

    QIVImageCtrl& m_control;
};

}  // namespace murvel
