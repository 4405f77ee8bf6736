/*
 * Builds the modal dialogs for messages, questions and text entry, and offers them through two
 * Dialogs implementations, one with windows and one that writes to standard error. QtDialogs
 * creates a dialog over the front window and hands it to RunModal, which runs and deletes it and
 * turns accept or reject into the answer. A question's text sits in a MessageText, which measures
 * it once, at construction, and so determines the dialog's first size. Invisible word joiners keep
 * paths on one line there, and both ways of copying take them out again.
 */
#include "platform/message_dialogs.h"

#include <algorithm>
#include <iostream>
#include <memory>

#include <QBoxLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextDocumentFragment>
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

// Joins a path's parts, so that the path moves to a line of its own rather than break at one of its slashes.
constexpr QChar kWordJoiner(0x2060);

// "a/b" may be an either-or, "</b>" a tag shown as it is.
bool IsPath(const QString& word) {
    // The first alternative finds a slash at the start, perhaps after a quote or bracket, as in
    // "(/tmp" or "~/x"; the second finds two slashes anywhere, as in "a/b/c". "a/b" fits neither.
    static const QRegularExpression path(R"(^\W*(~|\.{1,2})?/|/.*/)");
    return path.match(word).hasMatch();
}

// Lines may break after a slash or a hyphen, and after other punctuation.
QString Joined(const QString& path) {
    QString joined;
    for (const QChar each : path) {
        joined += each;
        // "/a-b" gets one joiner after the slash and one after the hyphen.
        if (!each.isLetterOrNumber()) {
            joined += kWordJoiner;
        }
    }
    return joined;
}

// A path too long for any line is left to break at its slashes.
QString KeepPathsWhole(const QString& text, const QFontMetrics& metrics, int lineWidth) {
    static const QRegularExpression word(R"(\S+)");
    QString shown;
    qsizetype shownUpTo = 0;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch next = match.next();
        QString each = next.captured();
        if (IsPath(each) && metrics.horizontalAdvance(each) <= lineWidth) {
            each = Joined(each);
        }
        // Takes over the space before the word as it is, so line breaks and indents survive: in
        // "see /tmp", the second round adds text.mid(3, 1) and then the path.
        shown += text.mid(shownUpTo, next.capturedStart() - shownUpTo) + each;
        shownUpTo = next.capturedEnd();
    }
    return shown + text.mid(shownUpTo);
}

// In pixels, and 0 without a path, so that LineWidth then keeps to its usual width.
int WidestPath(const QString& text, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& each : text.split(QRegularExpression(R"(\s+)"), Qt::SkipEmptyParts)) {
        if (IsPath(each)) {
            widest = std::max(widest, metrics.horizontalAdvance(each));
        }
    }
    return widest;
}

// Looks like a label, but also breaks words that are too long for a line, can scroll, and lets the user
// select and copy what it says, such as the path of a file.
class MessageText : public QTextEdit {
public:
    MessageText(const QString& text, QWidget* parent) : QTextEdit(parent) {
        setReadOnly(true);
        // setReadOnly sets these flags too, so this has to follow it, or selecting by keyboard
        // would be lost.
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setFrameShape(NoFrame);
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setAutoFillBackground(false);
        document()->setDocumentMargin(0);
        const int lineWidth = LineWidth(text);
        // The text must be in place before FittingSize, which lays out a copy of the document. As
        // plain text, markup is shown literally.
        setPlainText(KeepPathsWhole(text, fontMetrics(), lineWidth));
        m_fittingSize = FittingSize(lineWidth);
    }

    QSize sizeHint() const override { return m_fittingSize; }
    QSize minimumSizeHint() const override { return m_fittingSize.boundedTo(SmallestSize()); }

protected:
    // Without a selection, the dialog copies the whole text.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Copy) && !textCursor().hasSelection()) {
            // An ignored key goes on to the parent, so CQuestionDialog::keyPressEvent does the
            // copying.
            event->ignore();
            return;
        }
        QTextEdit::keyPressEvent(event);
    }

    QMimeData* createMimeDataFromSelection() const override {
        auto* data = new QMimeData;
        // A joiner left in a copied path would make it name another file.
        data->setText(textCursor().selection().toPlainText().remove(kWordJoiner));
        return data;
    }

private:
    QSize Room() const { return screen()->availableSize() * kLargestShareOfScreen; }

    QSize SmallestSize() const {
        return {kNarrowestTextInCharacters * fontMetrics().averageCharWidth(),
                kFewestLines * fontMetrics().lineSpacing()};
    }

    // Wide enough for the longest path, as far as the screen has room.
    int LineWidth(const QString& text) const {
        const int usual = kWidestTextInCharacters * fontMetrics().averageCharWidth();
        // With characters 7 pixels wide the usual width is 560, and a path of 700 makes it 701. A
        // path wider than the room gets just the room's width, so KeepPathsWhole leaves it
        // breakable.
        return std::min(std::max(usual, WidestPath(text, fontMetrics()) + 1), Room().width());
    }

    QSize FittingSize(int lineWidth) const {
        // The copy can be laid out at a trial width without touching the shown document. Its
        // idealWidth is what the lines really take, so a short text gets a narrower dialog.
        const std::unique_ptr<QTextDocument> trial(document()->clone());
        trial->setDocumentMargin(0);
        trial->setTextWidth(lineWidth);
        const QSize needed(qCeil(trial->idealWidth()) + 1, qCeil(trial->size().height()) + 1);
        // The order matters on a small screen: the room is applied last and so wins over the
        // smallest size.
        return needed.expandedTo(SmallestSize()).boundedTo(Room());
    }

    QSize m_fittingSize;
};

QPushButton* AddButton(QBoxLayout& buttons, std::string_view caption, QDialog& dialog,
                       void (QDialog::*close)()) {
    auto* button = new QPushButton(ToCaption(caption), &dialog);
    QObject::connect(button, &QPushButton::clicked, &dialog, close);
    const int captionWidth = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
    // A caption 60 pixels wide gets a button of at least 88, one margin on either side.
    button->setMinimumWidth(std::max(button->sizeHint().width(), captionWidth + 2 * kMargin));
    buttons.addWidget(button);
    // Without a caption there is no button to see, but callers still get a valid pointer.
    button->setHidden(caption.empty());
    return button;
}

}  // namespace

CQuestionDialog::CQuestionDialog(std::string_view text, std::string_view firstCaption,
                                 std::string_view secondCaption, ButtonPlace place, QWidget* parent,
                                 AcceptingButton accepting)
    : QDialog(parent), m_view(new MessageText(ToQString(text), this)) {
    setWindowTitle(kTitle);
    const bool below = place == ButtonPlace::Below;
    auto* layout = new QBoxLayout(below ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this);
    layout->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
    layout->setSpacing(kMargin);
    layout->addWidget(m_view, 1);

    auto* buttons = new QBoxLayout(below ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    buttons->setSpacing(kMargin / 2);
    layout->addLayout(buttons);
    // RunModal reports whether the dialog was accepted, so this decides which button means true.
    // Escape rejects, like the other button.
    const auto actionOf = [accepting](AcceptingButton button) {
        return button == accepting ? &QDialog::accept : &QDialog::reject;
    };
    QPushButton* first = AddButton(*buttons, firstCaption, *this, actionOf(AcceptingButton::First));
    QPushButton* second = AddButton(*buttons, secondCaption, *this, actionOf(AcceptingButton::Second));
    buttons->addStretch();
    // The default button answers Enter, so a hidden first button must not be it. The focus then
    // goes to the second one.
    first->setDefault(!firstCaption.empty());
    (firstCaption.empty() ? second : first)->setFocus();
    // Left to itself, Qt would stop at two thirds of the screen.
    resize(sizeHint());
}

// As the focus starts on a button, Ctrl+C would otherwise copy nothing.
void CQuestionDialog::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QGuiApplication::clipboard()->setText(m_view->toPlainText().remove(kWordJoiner));
        return;
    }
    QDialog::keyPressEvent(event);
}

// A subject's computer may run no window manager, and the dialog would then melt into the screen behind it.
void CQuestionDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Shadow));
    // A one-pixel pen draws the right and bottom lines at x + width and y + height. In a dialog
    // 100 pixels wide the last column is 99, so the rectangle must be 99 wide to show its right
    // line.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

CMsgQuestionStringDialog::CMsgQuestionStringDialog(std::string_view prompt, std::string_view proposal,
                                                   QWidget* parent)
    : QDialog(parent), m_answer(new TextField(this)) {
    setWindowTitle(kTitle);
    QLabel* label = NewPlainLabel(ToQString(prompt), this);
    label->setWordWrap(true);
    m_answer->SetValue(proposal);
    // With the proposal selected, the first key typed replaces it.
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
    // The captions change places: cancelling comes first, so it has the default and the focus, and
    // a hasty Enter yields false. AcceptingButton::Second makes goOnCaption the one that yields
    // true.
    return RunModal(new CQuestionDialog(warning, cancelCaption, goOnCaption, m_place, FrontWindow(),
                                        AcceptingButton::Second));
}

std::optional<std::string> QtDialogs::AskForString(std::string_view prompt, std::string_view proposal) {
    // The answer is read before RunModal deletes the dialog. An accepted empty answer gives an
    // empty string, a cancelled dialog std::nullopt.
    return RunModal(new CMsgQuestionStringDialog(prompt, proposal, FrontWindow()),
                    [](const CMsgQuestionStringDialog& dialog) { return std::optional(dialog.Answer()); });
}

void ConsoleDialogs::ShowMessage(std::string_view text) {
    std::cerr << GetTheApp().ToUtf8(text) << std::endl;
}

bool ConsoleDialogs::AskQuestion(std::string_view question, std::string_view /*firstCaption*/,
                                 std::string_view /*secondCaption*/) {
    ShowMessage(question);
    // The same answer as from a rejected dialog.
    return false;
}

std::optional<std::string> ConsoleDialogs::AskForString(std::string_view prompt,
                                                        std::string_view /*proposal*/) {
    ShowMessage(prompt);
    return std::nullopt;
}

}  // namespace murvel
