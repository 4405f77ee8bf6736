/*
 * Turns a form into controls, changes them as the subject acts, and sends the answers once all of
 * them pass their checks. Push buttons lead through NotePressedOption and OnOK to SendDoneMessage.
 * Typing, moving a scale and the other clicks only change the control list, from which the answers
 * are read when the form is sent.
 */
#include "clientview/forms/quester_view.h"

#include <utility>

#include "calc/context/multi_var_table.h"
#include "client/screen/screen_host.h"
#include "foundation/app/dialogs.h"
#include "foundation/text/standard_names.h"
#include "messaging/events/questionnaire_events.h"

namespace murvel {

CQuesterView::CQuesterView(ScreenHost& host, std::shared_ptr<const QIVQuesterScreen> form, int index,
                           const FormSetup& setup)
    : m_host(host), m_form(std::move(form)), m_index(index) {
    const std::shared_ptr<CMultiVarTable> tables = host.GetTables();
    // The scope must be set before Build, which works with the same tables.
    tables->SetScope(strSession, 0);
    m_contents = FormBuilder::Build(*m_form, *tables, setup);
}

void CQuesterView::Type(ControlId entry, std::string text) {
    m_contents.controls.SetText(entry, std::move(text));
}

void CQuesterView::Move(ControlId scale, int position) {
    m_contents.controls.SetValue(scale, position);
}

void CQuesterView::Click(ControlId id) {
    ControlList& controls = m_contents.controls;
    const Control& control = controls[id];
    if (control.kind == ControlKind::RadioButton) {
        // Radio buttons are checked by their place in the group: a click on 14 in a group that
        // starts at 12 checks place 2.
        controls.CheckRadioButton(control.group, id - control.group);
    } else if (control.kind == ControlKind::CheckBox) {
        controls.SetValue(id, control.value == 0 ? 1 : 0);
    } else {
        // Must come before OnOK, which reads the pressed option as the question's answer.
        NotePressedOption(id);
        OnOK();
    }
}

void CQuesterView::NotePressedOption(ControlId id) {
    for (CQVQuestionnaireItem& item : m_contents.items) {
        const int option = id - item.firstControl;
        // The option stays noted when OnOK then refuses the form, so two such questions in one
        // form can be answered one press after the other.
        if (item.kind == AnswerKind::OptionButtons && option >= 0 && option < std::ssize(item.options)) {
            item.pressedOption = item.options[option];
        }
    }
}

void CQuesterView::OnOK() {
    for (const CQVQuestionnaireItem& item : m_contents.items) {
        if (item.kind == AnswerKind::None) {
            ShowMessage("Contact the experimenter.\n(DEVERROR: CQVQuestionnaireItem::DDX)");
        }
    }
    for (const CQVQuestionnaireItem& item : m_contents.items) {
        if (const std::optional<std::string> fault = item.CheckAnswer(m_contents.controls)) {
            ShowMessage(*fault);
            return;
        }
    }
    m_done = true;
    if (m_contents.button != kNoControl) {
        m_contents.controls.SetVisible(m_contents.button, false);
        m_contents.controls.SetVisible(m_contents.sentNotice, true);
    }
    SendDoneMessage();
}

void CQuesterView::SendDoneMessage() {
    auto done = std::make_unique<CGESMQuesterDone>(m_index, m_contents.name);
    for (const CQVQuestionnaireItem& item : m_contents.items) {
        done->AddAnswer(item.name, item.GetAnswerText(m_contents.controls));
    }
    // For an address form only the address is sent; done then just gathers the names and answers
    // that fill it.
    if (const auto* form = dynamic_cast<const QIVQuesterAdress*>(m_form.get())) {
        CSubjectInfo address;
        address.SetFromKeysAndValues(done->questions, done->answers, form->furtherExpYesText);
        m_host.SendEvent(std::make_unique<CGESMAdressDone>(m_index, address));
    } else {
        m_host.SendEvent(std::move(done));
    }
}

}  // namespace murvel
