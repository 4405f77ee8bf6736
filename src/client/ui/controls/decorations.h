// The frames around and between the controls of a screen.
#pragma once

#include <QString>
#include <QWidget>

namespace murvel {

// A thin outline, filled so that a box hides the boxes below it.
class BoxFrame final : public QWidget {
    Q_OBJECT

public:
    using QWidget::QWidget;

private:
    void paintEvent(QPaintEvent* event) override;
};

// An outline with a plain caption in its upper edge, on the side where the layout direction begins. What lies
// below it shows through and gets the mouse.
class GroupFrame final : public QWidget {
    Q_OBJECT

public:
    GroupFrame(const QString& caption, QWidget* parent);

private:
    void paintEvent(QPaintEvent* event) override;

    QString m_caption;
};

}  // namespace murvel
