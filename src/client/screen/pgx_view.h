// The screen of a subject in a stage or in bankruptcy, without any window. It is built once for a client
// state; from then on the subject's actions and the server's messages change its controls in place.
//
// Lifetime: a refused entry shows a modal message, and the server may end the stage while that is open. So
// whoever replaces a screen calls Close and drops the pointer, and an action under way keeps the screen alive
// until it returns. The widget that passed the action on is still on the stack then: delete it later.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "client/screen/control.h"
#include "client/screen/layout/mirror.h"
#include "client/screen/screen_host.h"
#include "client/screen/screen_observer.h"
#include "client/screen/text_measurer.h"

namespace murvel {

class CPGXGenParam;
class CustomBoxFactory;
class QIVContractButton;
struct ScreenParts;

// Used only while the screen is built.
struct ScreenSetup {
    TextMeasurer& measurer;
    Size size;
    int fontSize = 12;
    // Without one, plot, slide-show and multimedia boxes stay empty.
    CustomBoxFactory* customBoxes = nullptr;
    // That of the language of the subject's texts.
    ReadingDirection direction = ReadingDirection::LeftToRight;
};

class CPGXView : public std::enable_shared_from_this<CPGXView> {
public:
    // Builds the screen of the host's state, with its values loaded and its display conditions applied. It is
    // empty for a stage that the background does not have. Faulty texts of the treatment show their messages
    // here. The background must be numbered, and the host must live until Close.
    static std::shared_ptr<CPGXView> Create(ScreenHost& host, std::shared_ptr<const CPGXGenParam> background,
                                            const ScreenSetup& setup);
    // For Create.
    explicit CPGXView(std::unique_ptr<ScreenParts> parts);
    ~CPGXView();

    // None comes, goes or moves. Where two overlap, the earlier one lies on top.
    const std::vector<Control>& Controls() const;

    // For the window's title: "***" while active, "-" while waiting, empty in bankruptcy.
    std::string_view TitleMark() const;

    // Call it once, when the widgets exist. The observer must live until Close. A screen works without one.
    void AttachObserver(ScreenObserver& observer);

    // From here on every action and message is ignored, and the observer hears nothing.
    void Close();

    // The subject's actions. One on a hidden or disabled control, or on one of another kind, is ignored.

    // A push button, radio button or check box.
    void Click(ControlId id);
    // The whole text of an entry or chat entry, after every edit.
    void Type(ControlId id, std::string text);
    // Enter in a chat entry. The key adds no line break.
    void PressEnter(ControlId id);
    // A slider or scroll bar: every new position, and then the release of the mouse button or key.
    void Move(ControlId id, int position);
    void EndMove(ControlId id);
    // A row of a table.
    void SelectRow(ControlId id, int row);

    // The server's messages.

    // `clockSeenBefore`: the client has had an earlier clock message, on whatever screen.
    void SetClock(int seconds, bool clockSeenBefore);

    // Once for each message with table changes, after all of them have been applied. The screen finds out by
    // itself what they mean for its values, conditions, lists and selections.
    void RefreshAfterDataUpdate();

    // A checker has refused a response. Call it before showing the checker's message.
    void NoteRefusal();
    // False when the screen has no message box.
    bool SetMessageText(std::string text);

    // The press of this button of the screen's background has been accepted.
    void ResetEntriesAfter(const QIVContractButton& button);

    void Unlock();
    bool IsLocked() const;

private:
    // The control, if the subject can use it and it is of one of the kinds.
    const Control* FindUsable(ControlId id, std::initializer_list<ControlKind> kinds) const;
    void Respond(ControlId id);

    std::unique_ptr<ScreenParts> m_parts;
};

}  // namespace murvel
