#include "platform/message_dialogs.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QtMath>

#include "foundation/app/app.h"
#include "platform/modal.h"
#include "platform/qt_conversions.h"
#include "platform/text_fields.h"

namespace murvel {
namespace {

constexpr char kTitle[] = "Dialog";
constexpr int kNarrowestTextInCharacters = 42;
constexpr int kWidestTextInCharacters = 80;
constexpr int kFewestLines = 4;
constexpr double kLargestShareOfScreen = 0.7;
constexpr int kMargin = 14;

// Looks like a label, but also breaks words that are too long for a line, such as paths, and can scroll.
class MessageText : public QTextEdit {
public:
    MessageText(const QString& text, QWidget* parent) : QTextEdit(parent) {
        setPlainText(text);
        setReadOnly(true);
        setFrameShape(NoFrame);
        setFocusPolicy(Qt::TabFocus);
        setContextMenuPolicy(Qt::NoContextMenu);
        viewport()->setAutoFillBackground(false);
        document()->setDocumentMargin(0);
        m_fittingSize = FittingSize();
    }

    QSize sizeHint() const override { return m_fittingSize; }
    QSize minimumSizeHint() const override { return m_fittingSize.boundedTo(SmallestSize()); }

private:
    QSize SmallestSize() const {
        return {kNarrowestTextInCharacters * fontMetrics().averageCharWidth(),
                kFewestLines * fontMetrics().lineSpacing()};
    }

    QSize FittingSize() const {
        const QSize room = screen()->availableSize() * kLargestShareOfScreen;
        const std::unique_ptr<QTextDocument> trial(document()->clone());
        trial->setDocumentMargin(0);
        trial->setTextWidth(
            std::min(kWidestTextInCharacters * fontMetrics().averageCharWidth(), room.width()));
        const QSize needed(qCeil(trial->idealWidth()) + 1, qCeil(trial->size().height()) + 1);
        return needed.expandedTo(SmallestSize()).boundedTo(room);
    }

    QSize m_fittingSize;
};

QPushButton* AddButton(QBoxLayout& buttons, std::string_view caption, QDialog& dialog,
                       void (QDialog::*close)()) {
    auto* button = new QPushButton(ToCaption(caption), &dialog);
    QObject::connect(button, &QPushButton::clicked, &dialog, close);
    const int captionWidth = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    button->setMinimumWidth(std::max(button->sizeHint().width(), captionWidth + 2 * kMargin));
    buttons.addWidget(button);
    button->setHidden(caption.empty());
    return button;
}

}  // namespace

CQuestionDialog::CQuestionDialog(std::string_view text, std::string_view firstCaption,
                                 std::string_view secondCaption, ButtonPlace place, QWidget* parent,
                                 AcceptingButton accepting)
    : QDialog(parent) {
    setWindowTitle(kTitle);
    const bool below = place == ButtonPlace::Below;
    auto* layout = new QBoxLayout(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addWidget(new MessageText(ToQString(text), this), 1);

    auto* buttons = new QBoxLayout(below ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    buttons->setSpacing(kMargin / 2);
    layout->addLayout(buttons);
    const auto actionOf = [accepting](AcceptingButton button) {
        return button == accepting ? &QDialog::accept : &QDialog::reject;
    };
    QPushButton* first = AddButton(*buttons, firstCaption, *this, actionOf(AcceptingButton::First));
    QPushButton* second = AddButton(*buttons, secondCaption, *this, actionOf(AcceptingButton::Second));
    buttons->addStretch();
    first->setDefault(!firstCaption.empty());
    (firstCaption.empty() ? second : first)->setFocus();
    // Left to itself, Qt would stop at two thirds of the screen.
    resize(sizeHint());
}

// A subject's computer may run no window manager, and the dialog would then melt into the screen behind it.
void CQuestionDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

CMsgQuestionStringDialog::CMsgQuestionStringDialog(std::string_view prompt, std::string_view proposal,
                                                   QWidget* parent)
    : QDialog(parent), m_answer(new TextField(this)) {
    setWindowTitle(kTitle);
    QLabel* label = NewPlainLabel(ToQString(prompt), this);
    label->setWordWrap(true);
    m_answer->SetValue(proposal);
    m_answer->selectAll();
    m_answer->setMinimumWidth(kNarrowestTextInCharacters * fontMetrics().averageCharWidth());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    AddButton(*buttons, "Cancel", *this, &QDialog::reject);
    AddButton(*buttons, "OK", *this, &QDialog::accept)->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->addWidget(label);
    layout->addWidget(m_answer);
    layout->addSpacing(kMargin / 2);
    layout->addStretch();
    layout->addLayout(buttons);
}

std::string CMsgQuestionStringDialog::Answer() const {
    return m_answer->Value();
}

void QtDialogs::ShowMessage(std::string_view text) {
    RunModal(new CMessageDialog(text, m_place, FrontWindow()));
}

bool QtDialogs::AskQuestion(std::string_view question, std::string_view firstCaption,
                            std::string_view secondCaption) {
    return RunModal(new CQuestionDialog(question, firstCaption, secondCaption, m_place, FrontWindow()));
}

bool QtDialogs::ConfirmRiskyAction(std::string_view warning, std::string_view goOnCaption,
                                   std::string_view cancelCaption) {
    return RunModal(new CQuestionDialog(warning, cancelCaption, goOnCaption, m_place, FrontWindow(),
                                        AcceptingButton::Second));
}

std::optional<std::string> QtDialogs::AskForString(std::string_view prompt, std::string_view proposal) {
    return RunModal(new CMsgQuestionStringDialog(prompt, proposal, FrontWindow()),
                    [](const CMsgQuestionStringDialog& dialog) { return std::optional(dialog.Answer()); });
}

void ConsoleDialogs::ShowMessage(std::string_view text) {
    std::cerr << GetTheApp().ToUtf8(text) << std::endl;
}

bool ConsoleDialogs::AskQuestion(std::string_view question, std::string_view /*firstCaption*/,
                                 std::string_view /*secondCaption*/) {
    ShowMessage(question);
    return false;
}

std::optional<std::string> ConsoleDialogs::AskForString(std::string_view prompt,
                                                        std::string_view /*proposal*/) {
    ShowMessage(prompt);
    return std::nullopt;
}

}  // namespace murvel
