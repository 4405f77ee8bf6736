// Stages, screens and slides.
#include "editor/edits/field_rules.h"
#include "editor/ui/dialogs/forms/choosers.h"
#include "editor/ui/dialogs/forms/forms.h"
#include "platform/qt_conversions.h"

namespace murvel::form {
namespace {

// Builds the three start choices so that the last one carries its condition field in the same row.
// The mode and the condition text live in different places: the mode in the edit itself, the text
// in its draft.
Part StartGroup(StageEdit& edit) {
    Parts modes = Radios("startmode", edit.startMode, {"Wait for all", "Start if possible", "Start if..."});
    // Captures the edit by reference and so reads the current mode whenever it is asked. The edit
    // must therefore outlive the form.
    const auto needsCondition = [&edit] { return edit.startMode == StartMode::OnCondition; };
    // The new row is built in full before it replaces the last part, so the old button is still
    // there to be put into it. There are three parts before and after; the third is now the "Start
    // if..." button with its text field.
    modes.back() = Inline(
        {}, {modes.back(), Text({}, "startConditionStr", edit.draft.startCondition).ShownIf(needsCondition)});
    return Group("Start", modes).OnClick([&edit] { edit.OnStartModeClicked(); });
}

// The second box only refines the first and is hidden while that is off. Clicks on either go to
// the edit.
Part SingleEntryGroup(StageEdit& edit) {
    QIVStage& stage = edit.draft;
    const Parts rows = {
        Check("At most one per group in stage", "singleentry", stage.singleEntry).OnClick([&edit] {
            edit.OnSingleEntryClicked();
        }),
        Check("... and in previous stage(s)", "singleentrycontinuation", stage.singleEntryContinuation)
            .ShownIf(IsSet(stage.singleEntry))
            .OnClick([&edit] { edit.OnContinuationClicked(); }),
    };
    return Group("Number of subjects in Stage", rows);
}

}  // namespace

// All fields but the start mode are bound to the edit's draft.
Form MakeForm(StageEdit& edit, const EditContext& /*place*/) {
    QIVStage& stage = edit.draft;
    const Parts rows = {
        Text("Name", "name", stage.name),
        StartGroup(edit),
        SingleEntryGroup(edit),
        Group("Leave stage after timeout",
              {Inline({}, Radios("timeouttype", stage.timeoutType, {"If no input", "Yes", "No"}))}),
        Text("Timeout", "timeout", stage.timeout),
    };
    return {"Stage", rows};
}

Form MakeForm(QIVScreen& screen, const EditContext& /*place*/) {
    const Parts rows = {
        Check("Background screen is being used", "usesbg", screen.usesBackground),
        Check("With alert frame", "withalertscreen", screen.withAlertScreen),
        Check("Without alert frame", "noalertscreen", screen.noAlertScreen),
    };
    return {"Screen", rows};
}

Form MakeForm(QIVSlideSequence& sequence, const EditContext& place) {
    const Parts rows = {
        Text("Name", "name", sequence.name),
        TableField(sequence.table, place),
        Text("Condition", "condition", sequence.condition),
        Text("Sorting", "sorting", sequence.sorting),
        Text("Display Condition", "displaycondition", sequence.displayCondition),
        Row({Text("Repeated", "repetition", sequence.repetition),
             Label("(sequence is shown 1 + value entered)").Wide()}),
    };
    return {"Dialog", rows};
}

// The unit beside the duration depends on the slide's ancestors and is looked up once, while the
// form is built.
Form MakeForm(QIVSlide& slide, const EditContext& place) {
    const Parts rows = {
        Text("Name", "name", slide.name),
        Text("Display Condition", "displaycondition", slide.displayCondition),
        Row({Text("Duration", "duration", slide.duration),
             Label(ToQString(DurationUnit(place.ancestors))).Wide()}),
    };
    return {"Dialog", rows};
}

}  // namespace murvel::form
