// The slider and the scroll bar on which a subject picks one of a few positions. A key or a click beside the
// handle moves by one position, and the mouse wheel by none, so that no answer changes by accident.
#pragma once

#include <functional>
#include <type_traits>

#include <QKeyEvent>
#include <QScrollBar>
#include <QSlider>

namespace murvel {

template <typename Bar>
class ScaleBar : public Bar {
public:
    // The positions run from 0.
    ScaleBar(int maximum, QWidget* parent) : Bar(Qt::Horizontal, parent) {
        this->setRange(0, maximum);
        this->setPageStep(1);
        // A scroll bar would otherwise move left on the right arrow key.
        this->setInvertedControls(false);
        this->setFocusPolicy(Qt::ClickFocus);
        this->setContextMenuPolicy(Qt::NoContextMenu);
    }

    // Called when the subject lets go of the mouse button or key.
    std::function<void()> onMoveEnded = [] {};

    // It then looks as usual, but cannot be moved.
    void MakeReadOnly() {
        this->setAttribute(Qt::WA_TransparentForMouseEvents);
        this->setFocusPolicy(Qt::NoFocus);
    }

private:
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

    // Home and End take a slider to its ends; a scroll bar moves only step by step.
    void keyPressEvent(QKeyEvent* event) override {
        const bool jumps = event->key() == Qt::Key_Home || event->key() == Qt::Key_End;
        if (jumps && std::is_same_v<Bar, QScrollBar>) {
            event->ignore();
        } else {
            Bar::keyPressEvent(event);
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        Bar::mouseReleaseEvent(event);
        if (event->button() != Qt::RightButton) {
            onMoveEnded();
        }
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        // Home, End, the arrows and the page keys follow one another.
        const bool moves = event->key() >= Qt::Key_Home && event->key() <= Qt::Key_PageDown;
        if (moves && !event->isAutoRepeat()) {
            onMoveEnded();
        }
    }
};

// With an outline, since it stands at no window's edge.
class ScaleScrollBar final : public ScaleBar<QScrollBar> {
public:
    using ScaleBar::ScaleBar;

private:
    void paintEvent(QPaintEvent* event) override;
};

// Its track looks the same on both sides of the handle, so that it favours neither end.
class ScaleSlider final : public ScaleBar<QSlider> {
public:
    ScaleSlider(int maximum, bool tickMarks, QWidget* parent);

private:
    void paintEvent(QPaintEvent* event) override;
    QRect HandleAt(int position) const;

    bool m_tickMarks;
};

}  // namespace murvel
