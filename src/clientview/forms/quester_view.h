// A questionnaire form on the subject's screen: its controls, what the subject does with them, and the
// checked answers on their way to the server. It knows no window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "clientview/forms/form_builder.h"

namespace murvel {

class ScreenHost;

class CQuesterView {
public:
    // `index` is the form's place in its questionnaire. The host must be alive whenever the subject acts.
    CQuesterView(ScreenHost& host, std::shared_ptr<const QIVQuesterScreen> form, int index,
                 const FormSetup& setup);

    const std::vector<Control>& Controls() const { return m_contents.controls.All(); }
    Size GetSize() const { return m_contents.size; }
    // The answers have been sent.
    bool IsDone() const { return m_done; }

    void Type(ControlId entry, std::string text);
    void Move(ControlId scale, int position);
    // A radio button, a check box or a push button. The last sends the form, or shows why not.
    void Click(ControlId id);

private:
    void NotePressedOption(ControlId id);
    void OnOK();
    void SendDoneMessage();

    ScreenHost& m_host;
    std::shared_ptr<const QIVQuesterScreen> m_form;
    int m_index;
    FormContents m_contents;
    bool m_done = false;
};

}  // namespace murvel
