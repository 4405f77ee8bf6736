/*
 * Two chat fields that turn Enter into a signal and pass all other keys to their base class. The
 * single-line field leaves its length limit to Qt, while the multi-line one trims its text after
 * each change.
 */
#include "client/ui/controls/chat_entry.h"

#include <algorithm>

#include <QKeyEvent>

namespace murvel {
namespace {

constexpr int kTextMargin = 2;

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

ChatLineEntry::ChatLineEntry(int maxLength, QWidget* parent) : TextField(parent) {
    if (maxLength > 0) {
        setMaxLength(maxLength);
    }
}

void ChatLineEntry::keyPressEvent(QKeyEvent* event) {
    if (!IsEnter(*event)) {
        TextField::keyPressEvent(event);
    } else if (!event->isAutoRepeat()) {
        Q_EMIT EnterPressed();
    }
}

ChatTextEntry::ChatTextEntry(int maxLength, Qt::Alignment alignment, QWidget* parent)
    : MultiLineField(parent), m_maxLength(maxLength) {
    // Tab moves on to the next field and is not written into the text.
    setTabChangesFocus(true);
    document()->setDocumentMargin(kTextMargin);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
    connect(this, &QPlainTextEdit::textChanged, this, &ChatTextEntry::OnTextChanged);
}

void ChatTextEntry::keyPressEvent(QKeyEvent* event) {
    if (!IsEnter(*event)) {
        MultiLineField::keyPressEvent(event);
    } else if (!event->isAutoRepeat()) {
        Q_EMIT EnterPressed();
    }
}

// What goes beyond the limit is taken off what was just put in, which ends at the cursor.
void ChatTextEntry::OnTextChanged() {
    // The document's count includes the end of its last paragraph, which is no typed character.
    const int excess = m_maxLength > 0 ? document()->characterCount() - 1 - m_maxLength : 0;
    if (excess <= 0) {
        Q_EMIT Edited();
        return;
    }
    QTextCursor cursor = textCursor();
    // With a limit of 10, pasting 5 characters at position 3 into 8 gives an excess of 3 and a
    // cursor at 8, so 5 to 8 goes. A cursor nearer the start than the excess would give a negative
    // position, so the first characters go instead.
    const int end = std::max(cursor.position(), excess);
    cursor.setPosition(end - excess);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // The removal changes the text and so calls this method again, which then finds no excess and
    // emits Edited.
    cursor.removeSelectedText();
}

}  // namespace murvel
