// What the builders of all kinds of boxes work with. They lay their box out from left to right; its controls
// are mirrored within the box as they are added, if the screen's reading direction calls for that.
#pragma once

#include <string>
#include <vector>

#include "client/screen/control_list.h"
#include "client/screen/layout/metrics.h"
#include "client/screen/layout/mirror.h"
#include "client/screen/pgx_view.h"

namespace murvel {

class QIVWindowInfo;

class BoxBuilder {
public:
    BoxBuilder(ScreenParts& parts, const ScreenSetup& setup, CMultiVarTable& tables);

    // The controls that follow belong to this box. Before the first, they are the screen's and always shown.
    void BeginBox(QIVWindowInfo& box) { m_box = &box; }
    QIVWindowInfo& Box() const { return *m_box; }
    Rect BoxRect() const;

    ControlId Add(Control control, ControlList::Action action = {});
    // It lies in the box, but the box's display condition leaves it hidden.
    ControlId AddUnconditional(Control control, ControlList::Action action = {});

    ControlId AddRichLabel(Rect rect, std::string text, Alignment alignment = Alignment::Left);
    // If the box has one. It comes last, so that it lies below the box's other controls.
    void AddFrame();

    int RichHeight(std::string_view text, int width) const;

    ScreenParts& parts;
    CMultiVarTable& tables;
    TextMeasurer& measurer;
    const Metrics metrics;
    const ReadingDirection direction;
    // The height of a line with the tallest characters.
    const int singleLineHeight;

    // OK buttons without a colour of their own turn red if any box has entries for them to send.
    std::vector<ControlId> plainOkButtons;
    bool hasEntries = false;

private:
    Rect m_screenRect;
    QIVWindowInfo* m_box = nullptr;
};

}  // namespace murvel
