// The forms of a questionnaire and their elements.
#include "editor/edits/field_rules.h"
#include "editor/ui/dialogs/forms/forms.h"

namespace murvel::form {

// The sizes are text and not numbers, because the unit is typed with the value. As the note says,
// half of the space is added at the borders too: a space of 10p puts 5p more at the left and 5p
// more at the right.
Form MakeForm(QIVQuesterRuler& ruler, const EditContext& /*place*/) {
    const Parts rows = {
        Text("Distance to left margin", "leftborder", ruler.leftBorder),
        Text("Distance to right margin", "rightborder", ruler.rightBorder),
        Text("Distance between label and item", "space", ruler.space),
        Text("Size of label", "labelsize", ruler.labelSize),
        Note("All sizes can be entered either absolutely in points [p] or relative to the screen width in "
             "percent [%].\nHalf of the distance between label and item is also added at the left and right "
             "borders.")
            .Wide(),
    };
    return {"Ruler", rows};
}

// A single row, which needs no condition.
Form MakeForm(QIVQuesterButton& button, const EditContext& /*place*/) {
    return {"Button", {Text("Name", "name", button.name)}};
}

// The fields hold the wording of the address page, such as the caption for the first name, and not
// anyone's address. The labels on the left only tell the editor which caption is meant.
Form MakeForm(QIVQuesterAdress& address, const EditContext& /*place*/) {
    constexpr int kQuestionLines = 2;
    const Parts rows = {
        Text("Adress Entry", "title", address.title),
        Row({Text("First Name", "firstnametext", address.firstNameText),
             Text("Last Name", "lastnametext", address.lastNameText)}),
        Text("Adress", "streettext", address.streetText),
        Row({Text("Postal code", "zipcodetext", address.zipCodeText),
             Text("City", "locationtext", address.locationText)}),
        Row({Text("Telephone", "teltext", address.telText), Text("E-Mail", "emailtext", address.emailText)}),
        Separator(),
        Lines("Do you want to participate\nin further experiments?", "furtherexpquestiontext",
              address.furtherExpQuestionText, kQuestionLines),
        Row({Text("Yes", "furtherexpyestext", address.furtherExpYesText),
             Text("No", "furtherexpnotext", address.furtherExpNoText)}),
        Separator(),
        Text("Continue (button label)", "buttontext", address.buttonText),
        Text("Help", "helplabel", address.helpLabel),
        Lines("Help text", "helptext", address.helpText),
    };
    return {"Adress", rows};
}

// The name serves as the ID, apart from the title, so the two are edited separately.
Form MakeForm(QIVQuesterQuestionnaire& questions, const EditContext& /*place*/) {
    const Parts rows = {
        Text("Name (ID)", "name", questions.name),
        Text("Title", "title", questions.title),
        Program("Program", "program", questions.program),
    };
    return {"Questionnaire", rows};
}

// The type decides which other rows make sense. The rows are all built once, and each asks
// ShownFields through a condition whether it counts for the present type. Only the label, the
// variable, the type and "Wide" are shown for all types.
Form MakeForm(QIVQuesterItem& question, const EditContext& /*place*/) {
    constexpr int kTypesPerRow = 3;
    // Makes a condition out of a pointer to one of the flags in QuestionFields. The flags are
    // worked out anew each time it is asked, so a click on another type takes effect. The pointer
    // is captured by value, since the parameter ends with the call, while the question is captured
    // by reference to see the changes.
    const auto counts = [&question](bool QuestionFields::*field) {
        return [&question, field] { return ShownFields(question).*field; };
    };
    // The position of a label is the value it stands for, so a new type belongs where its enum
    // value puts it. Nine labels at three per row make three full rows.
    const Parts types = Radios("type", question.type,
                               {"Number", "Text", "Radiobuttons", "Radioline", "Buttons", "Checkbox",
                                "Slider", "Scrollbar", "Radiolinelabel"});
    const Parts flags = {
        Check("Wide", "longformat", question.longFormat),
        Check("Input", "input", question.input).ShownIf(counts(&QuestionFields::input)),
        Check("Empty allowed", "emptyallowed", question.emptyAllowed)
            .ShownIf(counts(&QuestionFields::emptyAllowed)),
    };
    // Minimum and maximum hang on the same flag and so come and go together. The resolution has
    // its own, so a type can have a range without it.
    const Parts numbers = {
        Real("Minimum", "min", question.min).ShownIf(counts(&QuestionFields::range)),
        Real("Maximum", "max", question.max).ShownIf(counts(&QuestionFields::range)),
        Real("Resolution", "inc", question.resolution).ShownIf(counts(&QuestionFields::resolution)),
        Integer("Num. rows", "numtextlines", question.numTextLines).ShownIf(counts(&QuestionFields::numRows)),
        Integer("Distance of central button", "spacearoundmiddleradiobutton", question.spaceAroundMiddle)
            .ShownIf(counts(&QuestionFields::spaceAroundMiddle)),
    };
    // Stands in a column of its own beside the numbers, and is shown or hidden independently of
    // them.
    const Part options =
        Lines("Options", "texts", question.optionsText).ShownIf(counts(&QuestionFields::options));
    const Parts rows = {
        Lines("Label", "label", question.label),       Text("Variable", "variable", question.variable),
        Group("Type ", InRowsOf(kTypesPerRow, types)), Inline({}, flags),
        Columns({Rows(numbers), Rows({options})}),
    };
    return {"Question", rows};
}

}  // namespace murvel::form
