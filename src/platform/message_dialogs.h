// The modal dialogs through which both programs tell and ask.
#pragma once

#include <QDialog>

#include "foundation/app/outside_world.h"

class QTextEdit;

namespace murvel {

class TextField;

// Sorvane has its buttons below the text, Mirrel to the right of it.
enum class ButtonPlace { Below, Right };

enum class AcceptingButton { First, Second };

// A plain text with up to two buttons, of which the first is the default. A long text wraps and makes the
// dialog grow, and scrolls when the screen has no more room.
class CQuestionDialog : public QDialog {
    Q_OBJECT

public:
    CQuestionDialog(std::string_view text, std::string_view firstCaption, std::string_view secondCaption,
                    ButtonPlace place, QWidget* parent, AcceptingButton accepting = AcceptingButton::First);

protected:
    // Ctrl+C copies the whole text, unless part of it is selected.
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTextEdit* m_view;
};

class CMessageDialog : public CQuestionDialog {
    Q_OBJECT

public:
    CMessageDialog(std::string_view text, ButtonPlace place, QWidget* parent)
        : CQuestionDialog(text, "OK", "", place, parent) {}
};

class CMsgQuestionStringDialog : public QDialog {
    Q_OBJECT

public:
    CMsgQuestionStringDialog(std::string_view prompt, std::string_view proposal, QWidget* parent);

    std::string Answer() const;

private:
    TextField* m_answer;
};

class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(ButtonPlace place) : m_place(place) {}

    void ShowMessage(std::string_view text) override;
    bool AskQuestion(std::string_view question, std::string_view firstCaption,
                     std::string_view secondCaption) override;
    bool ConfirmRiskyAction(std::string_view warning, std::string_view goOnCaption,
                            std::string_view cancelCaption) override;
    std::optional<std::string> AskForString(std::string_view prompt, std::string_view proposal) override;

private:
    ButtonPlace m_place;
};

// For a program without a screen, where nobody could close a dialog. Writes to standard error, and cancels
// every question.
class ConsoleDialogs : public Dialogs {
public:
    void ShowMessage(std::string_view text) override;
    bool AskQuestion(std::string_view question, std::string_view firstCaption,
                     std::string_view secondCaption) override;
    std::optional<std::string> AskForString(std::string_view prompt, std::string_view proposal) override;
};

}  // namespace murvel
