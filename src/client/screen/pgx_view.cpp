/*
 * Hands the subject's input and the server's messages to the parts of a built screen. Input on a
 * control first passes FindUsable, which yields null for a closed screen or an unusable control. A
 * changed value is stored before Respond runs the control's action, so the action finds the new
 * value in place. Respond also turns a thrown EntryRefusal into a message for the subject.
 */
#include "client/screen/pgx_view.h"

#include <algorithm>
#include <utility>

#include "client/screen/boxes/screen_builder.h"
#include "client/screen/screen_parts.h"
#include "foundation/app/dialogs.h"

namespace murvel {

std::shared_ptr<CPGXView> CPGXView::Create(ScreenHost& host, std::shared_ptr<const CPGXGenParam> background,
                                           const ScreenSetup& setup) {
    auto parts = std::make_unique<ScreenParts>(host, std::move(background));
    BuildScreen(*parts, setup);
    return std::make_shared<CPGXView>(std::move(parts));
}

CPGXView::CPGXView(std::unique_ptr<ScreenParts> parts) : m_parts(std::move(parts)) {}

CPGXView::~CPGXView() = default;

const std::vector<Control>& CPGXView::Controls() const {
    return m_parts->controls.All();
}

std::string_view CPGXView::TitleMark() const {
    return m_parts->titleMark;
}

void CPGXView::AttachObserver(ScreenObserver& observer) {
    m_parts->controls.SetObserver(&observer);
    for (QIVWindowInfo& box : m_parts->boxes) {
        box.TellCustomBox(m_parts->controls);
    }
}

void CPGXView::Close() {
    // The observer is detached first, so that it hears nothing of what the boxes change while the
    // screen closes.
    m_parts->controls.SetObserver(nullptr);
    for (QIVWindowInfo& box : m_parts->boxes) {
        box.TellCustomBox(m_parts->controls);
    }
    // Only now, since a slide show sends its log when it is hidden.
    m_parts->context.Close();
}

const Control* CPGXView::FindUsable(ControlId id, std::initializer_list<ControlKind> kinds) const {
    // The range is checked before the id is used as an index. A closed screen yields null for
    // every id, which is how the input methods below come to ignore input after Close.
    if (m_parts->context.IsClosed() || id < 0 || id >= m_parts->controls.Count()) {
        return nullptr;
    }
    const Control& control = m_parts->controls[id];
    const bool usable = control.visible && control.enabled && !control.readOnly;
    return usable && std::ranges::count(kinds, control.kind) > 0 ? &control : nullptr;
}

// The message of a refusal comes last of all: anything may happen while it is open.
void CPGXView::Respond(ControlId id) {
    // The action may lead the owner to drop its pointer, as may anything that happens while the
    // message is open. This copy keeps the parts alive until the return. It needs a view owned by
    // a shared_ptr, as Create makes it.
    const auto keepAlive = shared_from_this();
    std::string message;
    try {
        m_parts->controls.RunAction(id);
        return;
    } catch (const EntryRefusal& refusal) {
        // The text is copied out, so that the message opens after the handler has ended and the
        // exception is gone.
        message = refusal.message;
        if (refusal.control != kNoControl) {
            m_parts->controls.Focus(refusal.control);
        }
    }
    ShowMessage(message);
}

void CPGXView::Click(ControlId id) {
    const Control* control =
        FindUsable(id, {ControlKind::PushButton, ControlKind::RadioButton, ControlKind::CheckBox});
    if (!control) {
        return;
    }
    if (control->kind == ControlKind::RadioButton) {
        // The group's number is subtracted to get the button's place in it: id 12 in group 10 is
        // choice 2.
        m_parts->controls.CheckRadioButton(control->group, id - control->group);
    } else if (control->kind == ControlKind::CheckBox) {
        // Swaps 0 and 1.
        m_parts->controls.SetValue(id, 1 - control->value);
    }
    Respond(id);
}

void CPGXView::Type(ControlId id, std::string text) {
    if (FindUsable(id, {ControlKind::Entry, ControlKind::ChatEntry})) {
        m_parts->controls.Edit(id).text = std::move(text);
    }
}

void CPGXView::PressEnter(ControlId id) {
    if (FindUsable(id, {ControlKind::ChatEntry})) {
        Respond(id);
    }
}

void CPGXView::Move(ControlId id, int position) {
    if (const Control* control = FindUsable(id, {ControlKind::Slider, ControlKind::ScrollBar})) {
        m_parts->controls.SetValue(id, std::clamp(position, 0, control->maximum));
    }
}

// Move only stores positions; the response waits for the release, so a long drag runs the action
// once.
void CPGXView::EndMove(ControlId id) {
    if (FindUsable(id, {ControlKind::Slider, ControlKind::ScrollBar})) {
        Respond(id);
    }
}

void CPGXView::SelectRow(ControlId id, int row) {
    if (const Control* control = FindUsable(id, {ControlKind::Table})) {
        // A row outside the list, such as -1 or the row count itself, clears the selection instead
        // of being ignored.
        const bool exists = row >= 0 && row < std::ssize(control->list.rows);
        m_parts->controls.Edit(id).list.selectedRow = exists ? row : kNoRow;
    }
}

void CPGXView::SetClock(int seconds, bool clockSeenBefore) {
    if (!m_parts->context.IsClosed()) {
        m_parts->context.SetRemainingSeconds(seconds);
        m_parts->clock.Show(m_parts->controls, seconds, clockSeenBefore);
    }
}

void CPGXView::RefreshAfterDataUpdate() {
    if (m_parts->context.IsClosed()) {
        return;
    }
    // One pointer serves both steps, so items and boxes are refreshed from the same tables.
    const auto tables = m_parts->context.Tables();
    m_parts->items.Refresh(*tables);
    RefreshBoxes(*m_parts, *tables);
}

void CPGXView::NoteRefusal() {
    m_parts->items.NoteRefusal();
}

bool CPGXView::SetMessageText(std::string text) {
    if (m_parts->context.IsClosed() || m_parts->messageZone == kNoControl) {
        return false;
    }
    m_parts->controls.SetText(m_parts->messageZone, std::move(text));
    return true;
}

// Looks for the button's owner in steps: first the creation boxes, then the contract lists. If
// neither has it, the button belongs to the screen at large and all entries are reset.
void CPGXView::ResetEntriesAfter(const QIVContractButton& button) {
    if (m_parts->context.IsClosed() || !button.clearInputAfterOk) {
        return;
    }
    const auto tables = m_parts->context.Tables();
    if (m_parts->items.ResetMakeContractBoxes(button, *tables)) {
        return;
    }
    auto& lists = m_parts->contractLists;
    const auto first = std::ranges::find_if(
        lists, [&](const ContractList& list) { return list.Box().buttons.IndexOf(button) >= 0; });
    if (first == lists.end()) {
        m_parts->items.ResetAllEntries();
    }
    // As with creation boxes, the lists that were built later are reset too.
    std::for_each(first, lists.end(), [](ContractList& list) { list.Reset(); });
}

void CPGXView::Unlock() {
    if (m_parts->context.IsClosed()) {
        return;
    }
    m_parts->context.Unlock();
    m_parts->items.NoteAnswer();
    for (const QIVWindowInfo& box : m_parts->boxes) {
        if (box.custom) {
            box.custom->OnUnlock();
        }
    }
}

bool CPGXView::IsLocked() const {
    return m_parts->context.IsLocked();
}

}  // namespace murvel
