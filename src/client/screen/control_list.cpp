/*
 * Keeps the controls and their actions in two parallel lists and passes changes on to the
 * observer, if there is one. The simple setters meet in Change, which stays silent when the value
 * is there already, while scrolling and focus are reported every time. New rows are compared with
 * the old ones, so that the observer hears only of the stretch that differs. The list is changed
 * before the observer is called, which can therefore read the new state from it.
 */
#include "client/screen/control_list.h"

#include <algorithm>
#include <utility>

namespace murvel {
namespace {

// How many rows two lists have in common from where the iterators begin, run by run. Alike neighbours are
// always one run, so where two runs of one row differ in length, the rows behind the shorter differ.
template <class Iterator>
int CommonRows(Iterator a, const Iterator& aEnd, Iterator b, const Iterator& bEnd) {
    // Runs of 3 A and 2 B against 3 A and 5 B give 3 + 2 = 5, and the unequal counts end the loop.
    int common = 0;
    for (; a != aEnd && b != bEnd && a->row == b->row; ++a, ++b) {
        common += std::min(a->count, b->count);
        if (a->count != b->count) {
            break;
        }
    }
    return common;
}

// All between the rows that the two lists have in common at their start and at their end.
RowSplice FindSplice(const ListRows& before, const ListRows& after) {
    const auto& a = before.Runs();
    const auto& b = after.Runs();
    const int head = CommonRows(a.begin(), a.end(), b.begin(), b.end());
    // Where rows repeat, head and tail could claim the same rows, so the tail gets at most what
    // the head leaves of the shorter list. When 5 equal rows become 7, both counts are 5, the tail
    // is cut to 0, and the splice is 5, 0 removed, 2 inserted.
    const int tail = std::min(CommonRows(a.rbegin(), a.rend(), b.rbegin(), b.rend()),
                              std::min(before.size(), after.size()) - head);
    return {head, before.size() - head - tail, after.size() - head - tail};
}

}  // namespace

ControlId ControlList::Add(Control control, Action action) {
    m_controls.push_back(std::move(control));
    m_actions.push_back(std::move(action));
    return Count() - 1;
}

void ControlList::RunAction(ControlId id) const {
    if (const Action& action = m_actions.at(id)) {
        action();
    }
}

template <class T>
void ControlList::Change(ControlId id, T Control::*field, T value, ControlProperty property) {
    if (T& current = Edit(id).*field; current != value) {
        current = std::move(value);
        Notify(id, property);
    }
}

void ControlList::Notify(ControlId id, ControlProperty property) {
    if (m_observer) {
        m_observer->OnControlChanged(id, property);
    }
}

void ControlList::SetText(ControlId id, std::string text) {
    Change(id, &Control::text, std::move(text), ControlProperty::Text);
}

void ControlList::SetVisible(ControlId id, bool visible) {
    Change(id, &Control::visible, visible, ControlProperty::Visible);
}

void ControlList::SetEnabled(ControlId id, bool enabled) {
    Change(id, &Control::enabled, enabled, ControlProperty::Enabled);
}

void ControlList::SetValue(ControlId id, int value) {
    Change(id, &Control::value, value, ControlProperty::Value);
}

void ControlList::Focus(ControlId id) {
    if (m_observer) {
        m_observer->OnFocusWanted(id);
    }
}

void ControlList::CheckRadioButton(ControlId group, int position) {
    // A group is the unbroken run of ids that name its first button. Position -1 matches none of
    // them and so unchecks all.
    for (ControlId id = group; id < Count() && m_controls[id].group == group; ++id) {
        SetValue(id, id - group == position ? 1 : 0);
    }
}

int ControlList::GetCheckedRadioButton(ControlId group) const {
    for (ControlId id = group; id < Count() && m_controls[id].group == group; ++id) {
        if (m_controls[id].value != 0) {
            return id - group;
        }
    }
    return -1;
}

bool ControlList::SetRows(ControlId id, ListRows rows) {
    ListContents& list = Edit(id).list;
    // Must be found before the new rows are moved in, while the old ones are still there to
    // compare.
    const RowSplice splice = FindSplice(list.rows, rows);
    if (splice.removed == 0 && splice.inserted == 0) {
        return false;
    }
    list.rows = std::move(rows);
    if (m_observer) {
        m_observer->OnRowsChanged(id, splice);
    }
    return true;
}

void ControlList::SetSelectedRow(ControlId id, int row) {
    if (std::exchange(Edit(id).list.selectedRow, row) != row) {
        Notify(id, ControlProperty::SelectedRow);
    }
}

void ControlList::ScrollTo(ControlId id, int row) {
    ListContents& list = Edit(id).list;
    const int lastRow = std::max(list.rows.size() - 1, 0);
    // With 10 rows, both -1 and 25 give row 9. An empty list gives 0.
    list.topRow = row < 0 ? lastRow : std::min(row, lastRow);
    Notify(id, ControlProperty::TopRow);
}

}  // namespace murvel
