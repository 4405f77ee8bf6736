// What boxes hold: items, buttons and checkers.
#include <functional>

#include "editor/edits/field_rules.h"
#include "editor/ui/dialogs/forms/forms.h"

namespace murvel::form {
namespace {

// The height, in lines, of the longer text fields in the item and checker forms.
constexpr int kTextLines = 4;

}  // namespace

// Label, variable, layout and the input switch are always there. The other five rows share one
// condition and appear only while the input switch is set. Hiding them does not clear them here,
// so a minimum typed earlier is still in the item when the switch is turned off.
Form MakeForm(QIVInfoItem& item, const EditContext& /*place*/) {
    const Condition isInput = IsSet(item.input);
    const Parts rows = {
        Lines("Label", "label", item.label, kTextLines),
        Text("Variable", "variable", item.variable),
        Lines("Layout", "format", item.format, kTextLines),
        Check("Input", "input", item.input),
        Text("Minimum", "min", item.min).ShownIf(isInput),
        Text("Maximum", "max", item.max).ShownIf(isInput),
        Check("Show value (value of variable or default)", "showdefault", item.showDefault).ShownIf(isInput),
        Check("Empty allowed", "emptyallowed", item.emptyAllowed).ShownIf(isInput),
        Text("Default", "defaultvalue", item.defaultValue).ShownIf(isInput),
    };
    return {"Item", rows};
}

// Neither radio group is bound to a plain field. Each goes through a pair of functions that read
// the choice from the button and write it back.
Form MakeForm(QIVContractButton& button, const EditContext& /*place*/) {
    // std::bind_front copies its arguments, so without std::ref the functions would read and
    // change a copy of the button and the draft would never see a click.
    const BoundChoice leaveStage(std::bind_front(GetLeaveStage, std::ref(button)),
                                 std::bind_front(SetLeaveStage, std::ref(button)));
    // The last argument is bound by value on purpose of its use: the setter receives the colour
    // that the button had when the form was built, even after another choice has overwritten it in
    // the button.
    const BoundChoice color(std::bind_front(GetButtonColor, std::ref(button)),
                            std::bind_front(SetButtonColor, std::ref(button), button.buttonColor));
    const QString normal = "Normal (i.e. stage is not left after click if stage is left after timeout\n"
                           "and button is contained in contract creation or selection box)";
    // The radio labels stand in the order of the choices that the functions above exchange, so
    // reordering them changes what a click means.
    const Parts rows = {
        Text("Name", "name", button.caption),
        Check("No record created or selected", "norecordmadeorselected", button.noRecordMadeOrSelected),
        Check("Clear entry after OK", "clearinputafterok", button.clearInputAfterOk),
        Group("Leave Stage", Radios("leavestage", leaveStage, {normal, "Yes", "No"})),
        Group("Color", {Inline({}, Radios("color", color, {"Automatic", "Gray", "Red"}))}),
    };
    return {"Button", rows};
}

// The condition is edited as program text, the message as plain lines. Both button labels can be
// filled in at any time, as no row here depends on another. Which of them has a text decides how
// the checker acts, and the notes explain the three cases to the user.
Form MakeForm(QIVChecker& checker, const EditContext& /*place*/) {
    const Parts rows = {
        Program("Condition", "condition", checker.condition, kTextLines),
        Lines("Message\n(This message appears\nif the condition\nis not satisfied.)", "message",
              checker.message, kTextLines),
        Row({Text("\"yes\"-Button", "yesButtonStr", checker.yesButtonStr),
             Text("\"no\"-Button", "noButtonStr", checker.noButtonStr)}),
        Note("If there is only a \"yes\"-button, then the message appears and after pressing this button the "
             "input is accepted."),
        Note("If there is only a \"no\"-button, then the message appears and after pressing this button the "
             "input is rejected."),
        Note(
            "If there is a \"yes\" AND a \"no\"-button, then the message should contain a question. Pressing "
            "the YES button accepts the input pressing NO rejects it."),
    };
    return {"Checker", rows};
}

}  // namespace murvel::form
