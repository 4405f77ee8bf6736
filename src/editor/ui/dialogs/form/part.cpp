/*
 * Attaches behaviour to widgets that already exist. The modifiers return a changed copy of the
 * part, but copies point to the same widgets, so connections and size policies take effect on all
 * of them. Conditions are not evaluated here: they are stored as updates and asked again each time
 * the dialog runs these.
 */
#include "editor/ui/dialogs/form/part.h"

#include <utility>

#include <QLabel>
#include <QRadioButton>

namespace murvel::form {

Part Part::ShownIf(Condition condition) const {
    for (QWidget* widget : Widgets()) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
    Part part = *this;
    part.updates.emplace_back([widgets = Widgets(), condition = std::move(condition)] {
        for (QWidget* widget : widgets) {
            widget->setVisible(condition());
        }
    });
    return part;
}

Part Part::EnabledIf(Condition condition) const {
    Part part = *this;
    part.updates.emplace_back([widgets = Widgets(), condition = std::move(condition)] {
        for (QWidget* widget : widgets) {
            widget->setEnabled(condition());
        }
    });
    return part;
}

// Connects at once. The search through the children also reaches buttons that a layout part has
// put inside a panel.
Part Part::OnClick(const Action& action) const {
    for (QWidget* widget : Widgets()) {
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            WhenClicked(*button, action);
        }
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>()) {
            WhenClicked(*button, action);
        }
    }
    return *this;
}

// Needs at least one cell, and changes only the first.
Part Part::Wide() const {
    Part part = *this;
    part.cells.front().isWide = true;
    return part;
}

void Part::Adopt(const Part& inner) {
    updates.insert(updates.end(), inner.updates.begin(), inner.updates.end());
    finishers.insert(finishers.end(), inner.finishers.begin(), inner.finishers.end());
}

std::vector<QWidget*> Part::Widgets() const {
    std::vector<QWidget*> widgets;
    for (const Cell& cell : cells) {
        if (cell.label != nullptr) {
            widgets.push_back(cell.label);
        }
        widgets.push_back(cell.widget);
    }
    return widgets;
}

void WhenClicked(QAbstractButton& button, const Action& action) {
    QObject::connect(&button, &QAbstractButton::clicked, &button, action);
    // The arrow keys choose a radio button without clicking it.
    if (qobject_cast<QRadioButton*>(&button) != nullptr) {
        // A click that newly chooses a radio button sends both toggled and clicked, so the action
        // runs twice and must bear repetition. The button that loses the choice is passed over.
        QObject::connect(&button, &QAbstractButton::toggled, &button, [action](bool checked) {
            if (checked) {
                action();
            }
        });
    }
}

}  // namespace murvel::form
