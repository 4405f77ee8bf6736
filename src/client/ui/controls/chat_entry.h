// The fields in which a subject writes a chat line. Enter sends it and adds no line break; holding the key
// down sends once.
#pragma once

#include "platform/text_fields.h"

namespace murvel {

class ChatLineEntry final : public TextField {
    Q_OBJECT

public:
    // A length of 0 is no limit.
    ChatLineEntry(int maxLength, QWidget* parent);

Q_SIGNALS:
    void EnterPressed();

private:
    void keyPressEvent(QKeyEvent* event) override;
};

// Wraps its text over several lines.
class ChatTextEntry final : public MultiLineField {
    Q_OBJECT

public:
    ChatTextEntry(int maxLength, Qt::Alignment alignment, QWidget* parent);

Q_SIGNALS:
    // Also after SetValue.
    void Edited();
    void EnterPressed();

private:
    void keyPressEvent(QKeyEvent* event) override;
    void OnTextChanged();

    int m_maxLength;
};

}  // namespace murvel
