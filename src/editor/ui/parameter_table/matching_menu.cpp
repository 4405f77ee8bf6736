/*
 * Builds the Matching submenu, in which the commands differ only in the kind of matching and their
 * texts. When triggered, a command makes a grid and a set of dialogs for this one run and passes
 * them on to the selection or the whole table.
 */
#include "editor/ui/parameter_table/matching_menu.h"

#include "editor/ui/parameter_table/matching_dialogs.h"
#include "platform/view_commands.h"

namespace murvel {

QAction* NewMatchingMenu(QWidget& view, const std::shared_ptr<CPGXServerDoc>& document,
                         const GridSelection* selection) {
    const auto command = [&](Matching matching, const QString& text, const QList<QKeySequence>& keys,
                             const QString& prompt) {
        // The inner function outlives this call and so captures by value. Its shared pointer keeps
        // the document alive as long as the command exists.
        return NewCommand(view, text, keys, prompt, [matching, document, selection] {
            ParameterGrid grid(document);
            QtMatchingDialogs dialogs;
            // The selection is read through the pointer at this moment, so the command uses what
            // is selected now and not what was selected when the menu was made.
            if (selection != nullptr) {
                MatchSelection(matching, grid, *selection, dialogs);
            } else {
                MatchWholeTable(matching, grid, dialogs);
            }
        });
    };
    return NewSubmenu(
        view, "Matching",
        {command(Matching::Partner, "Partner", {Qt::CTRL | Qt::Key_0},
                 "Forms the same groups of neighbours in every period"),
         command(Matching::AsFirstPeriod,
                 selection != nullptr ? "As First (Selected) Period" : "As First Selected Period",
                 {Qt::CTRL | Qt::Key_1}, "Gives every period the groups of the first"),
         command(Matching::Stranger, "Stranger", {Qt::CTRL | Qt::Key_2}, "Draws new groups for every period"),
         command(Matching::AbsoluteStranger, "Absolute Stranger", {},
                 "Forms groups in which no two subjects meet twice"),
         command(Matching::AbsoluteTypedStranger, "Absolute Typed Stranger", {},
                 "Forms groups of given types in which no two subjects meet twice"),
         command(Matching::Transform, "Transform...", {},
                 "Adds to the group numbers, multiplies them or shuffles the subjects")});
}

}  // namespace murvel
