// The controls of one screen. Every change goes through here, so that the observer hears of exactly those
// that make a difference.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "client/screen/control.h"
#include "client/screen/screen_observer.h"

namespace murvel {

inline constexpr int kLastRow = -1;

class ControlList {
public:
    // What the subject sets off with a control.
    using Action = std::function<void()>;

    ControlId Add(Control control, Action action = {});
    void SetAction(ControlId id, Action action) { m_actions.at(id) = std::move(action); }
    void RunAction(ControlId id) const;

    const std::vector<Control>& All() const { return m_controls; }
    int Count() const { return static_cast<int>(m_controls.size()); }
    const Control& operator[](ControlId id) const { return m_controls.at(id); }

    // Unseen by the observer: for building, and for what the subject has done in the widget itself.
    Control& Edit(ControlId id) { return m_controls.at(id); }

    void SetObserver(ScreenObserver* observer) { m_observer = observer; }
    bool HasObserver() const { return m_observer != nullptr; }

    void SetText(ControlId id, std::string text);
    void SetVisible(ControlId id, bool visible);
    void SetEnabled(ControlId id, bool enabled);
    void SetValue(ControlId id, int value);
    void Focus(ControlId id);

    // Positions count from the first button of the group. Any that it does not have stands for none.
    void CheckRadioButton(ControlId group, int position);
    // -1 for none.
    int GetCheckedRadioButton(ControlId group) const;

    // False when the list had these rows already.
    bool SetRows(ControlId id, ListRows rows);
    void SetSelectedRow(ControlId id, int row);
    // Any row that the list does not have stands for the last.
    void ScrollTo(ControlId id, int row);

private:
    template <class T>
    void Change(ControlId id, T Control::*field, T value, ControlProperty property);
    void Notify(ControlId id, ControlProperty property);

    std::vector<Control> m_controls;
    std::vector<Action> m_actions;
    ScreenObserver* m_observer = nullptr;
};

}  // namespace murvel
