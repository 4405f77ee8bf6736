// Keeps the lines of a chat box in step with its table.
#pragma once

#include "client/screen/control_list.h"
#include "model/boxes/chatterbox.h"

namespace murvel {

class ChatList {
public:
    ChatList(const QIVChatterbox& box, ControlList& controls, ControlId list)
        : m_box(box), m_cursor(box.MakeCursor()), m_controls(controls), m_list(list) {}

    // Also scrolls to the last line.
    void Update(CMultiVarTable& tables);

private:
    const QIVChatterbox& m_box;
    CVarTableCursor m_cursor;
    ControlList& m_controls;
    ControlId m_list;
};

}  // namespace murvel
