/*
 * Connects a plot control to a Qt widget in both directions. Key presses, mouse events and the
 * loss of the mouse are turned into the control's own types and passed on, while painting draws
 * the control's strokes over its background. The control reaches back through the PlotView
 * interface to ask for repaints, read the pointer and the held modifiers, or move the pointer. It
 * has this view from the constructor until the destructor.
 */
#include "clientview/ui/plots/plot_widget.h"

#include <algorithm>
#include <string_view>

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include "client/ui/look.h"
#include "clientview/plots/plot_ctrl.h"
#include "clientview/ui/plots/stroke_painter.h"
#include "platform/desktop.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

PlotKeyModifiers ToPlotModifiers(Qt::KeyboardModifiers held) {
    const auto bit = [=](Qt::KeyboardModifier key, PlotKeyModifier modifier) {
        return held.testFlag(key) ? static_cast<PlotKeyModifiers>(modifier) : PlotKeyModifiers{};
    };
    return bit(Qt::ShiftModifier, PlotKeyModifier::Shift) | bit(Qt::AltModifier, PlotKeyModifier::Alt) |
           bit(Qt::ControlModifier, PlotKeyModifier::Ctrl);
}

std::optional<MouseButton> ButtonOf(const QMouseEvent& event) {
    switch (event.button()) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::RightButton: return MouseButton::Right;
    default: return std::nullopt;
    }
}

// 0 for a key without one, or with one that the code page lacks.
char CharacterOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; both give the same character, and the modifiers
    // tell them apart.
    case Qt::Key_Backtab: return '\t';
    case Qt::Key_Backspace: return '\b';
    case Qt::Key_Escape: return '\x1B';
    default: break;
    }
    // Qt names a key by its character, a letter by its capital, and all other keys by larger numbers.
    const bool isCharacter = event.key() < QChar::ReplacementCharacter;
    // Capitals are folded, so the A key gives 'a' with or without Shift.
    const auto text = isCharacter ? FromQString(QChar(event.key()).toLower()) : std::nullopt;
    return text && text->size() == 1 ? text->front() : '\0';
}

// The row of digits is in the same place on all keyboards, whatever its keys give with or without Shift.
std::optional<KeyCode> DigitAtPlaceOf(const QKeyEvent& event) {
    constexpr std::string_view kDigitRow = "1234567890";
    // The difference is unsigned, so a scan code before that of the digit 1 wraps to a huge number
    // and fails the test below. A place of 9 gives '0'.
    const quint32 place = event.nativeScanCode() - ScanCodeOfDigitOne();
    return place < kDigitRow.size() ? std::optional<KeyCode>(kDigitRow[place]) : std::nullopt;
}

PlotKey KeyOf(const QKeyEvent& event) {
    const bool isDigit = event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9;
    // Keeps the keypad apart from the row of digits: a 7 on it gives kKeypadZero + 7.
    if (isDigit && event.modifiers().testFlag(Qt::KeypadModifier)) {
        return {.code = static_cast<KeyCode>(kKeypadZero + event.key() - Qt::Key_0)};
    }
    const char character = CharacterOf(event);
    // The place wins over the character, so a key in the row of digits keeps its digit code even
    // where the keyboard layout puts another sign on it.
    return {DigitAtPlaceOf(event).value_or(KeyCodeOf(character)), character};
}

}  // namespace

PlotWidget::PlotWidget(QIVPgxPlotCtrl& control, QtPlotResources& resources, QWidget* parent)
    : QWidget(parent), m_control(control), m_resources(resources) {
    // paintEvent fills the whole area it is given, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(control.HasKeyInputs() ? Qt::StrongFocus : Qt::NoFocus);
    m_control.SetView(this);
}

PlotWidget::~PlotWidget() {
    m_control.SetView(nullptr);
}

void PlotWidget::Invalidate(const Rect& area) {
    update(ToQRect(area));
}

std::optional<Point> PlotWidget::PointerPosition() const {
    return FromQPoint(mapFromGlobal(QCursor::pos(screen())));
}

void PlotWidget::MovePointer(Point position) {
    const QRect desktop = screen()->virtualGeometry();
    const QPoint wanted = mapToGlobal(ToQPoint(position));
    // QRect's right and bottom are the last pixels inside, so clamping to them keeps the pointer
    // within the desktop's rectangle.
    QCursor::setPos(screen(), std::clamp(wanted.x(), desktop.left(), desktop.right()),
                    std::clamp(wanted.y(), desktop.top(), desktop.bottom()));
}

PlotKeyModifiers PlotWidget::HeldModifiers() const {
    return ToPlotModifiers(QGuiApplication::queryKeyboardModifiers());
}

bool PlotWidget::event(QEvent* event) {
    switch (event->type()) {
    // Here, since Tab never gets as far as keyPressEvent.
    case QEvent::KeyPress: {
        const auto& key = static_cast<QKeyEvent&>(*event);
        // A key that the control takes stops here; others go on to QWidget, where Tab can move the
        // focus.
        if (m_control.OnKeyDown(KeyOf(key), ToPlotModifiers(key.modifiers()))) {
            return true;
        }
        break;
    }
    case QEvent::WindowBlocked:
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse: m_control.OnMouseLost(); break;
    default: break;
    }
    return QWidget::event(event);
}

void PlotWidget::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const std::optional<Color> background = m_control.GetBackgroundColor();
    painter.fillRect(event->rect(), background ? ToQColor(*background) : kFaceColor);
    StrokePainter strokes(painter, event->rect(), m_resources);
    for (const QIVPlotStroke& stroke : m_control.Strokes()) {
        strokes.Draw(stroke);
    }
}

void PlotWidget::mousePressEvent(QMouseEvent* event) {
    if (const auto button = ButtonOf(*event)) {
        m_control.OnButtonDown(*button, FromQPoint(event->pos()), ToPlotModifiers(event->modifiers()));
    }
}

void PlotWidget::mouseMoveEvent(QMouseEvent* event) {
    // Comes before the move itself, in case the release of a button never arrived here.
    if (event->buttons() == Qt::NoButton) {
        m_control.OnMouseLost();
    }
    m_control.OnMouseMove(FromQPoint(event->pos()), ToPlotModifiers(event->modifiers()));
}

void PlotWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (const auto button = ButtonOf(*event)) {
        m_control.OnButtonUp(*button, FromQPoint(event->pos()));
    }
}

void PlotWidget::leaveEvent(QEvent* /*event*/) {
    // A leave event can come while the pointer is still over the widget's rectangle, such as when
    // a popup opens. Only a position outside is passed on, as a last move.
    if (const auto pointer = PointerPosition(); pointer && !rect().contains(ToQPoint(*pointer))) {
        m_control.OnMouseMove(*pointer, HeldModifiers());
    }
}

}  // namespace murvel
