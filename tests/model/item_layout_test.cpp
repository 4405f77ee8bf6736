/*
 * Checks how the layout text of an item is read into a kind, a number and options. Parse fills the
 * shared item, has it read the layout against one record of variables and returns the error text,
 * which is empty on success. The tests then look at the fields of the item, which keep their
 * values from one call to the next unless parsing changes them.
 */
#include <string>

#include "tests/calc/support/table_notation.h"
#include "tests/model/model_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;

class ItemLayout : public ModelTest {
protected:
    std::string Parse(bool input, std::string layout, std::string variable = "x") {
        item.input = input;
        item.variable = std::move(variable);
        item.format = std::move(layout);
        return item.ParseLayout(context);
    }

    QIVInfoItem item;
    // The variable computed holds a complete layout, while inserts holds a text that itself asks
    // for an insertion.
    CMultiVarTable context = MakeContext(
        "subjects: x n name computed inserts | 2 5 'Ann' '!button: 1 = ok' '<><n|1>'", "subjects");
};

TEST_F(ItemLayout, FindsTheKind) {
    // A layout can also be an expression that yields the layout text, as computed does. The
    // closing n of the radio line and the inserted n of the slider are both 5.
    const std::vector<std::tuple<bool, const char*, LayoutKind>> cases = {
        {true, "0.01", LayoutKind::Number},
        {true, " !string ", LayoutKind::String},
        {false, "!text: 1 = a", LayoutKind::Text},
        {true, "! radio : 1 = a", LayoutKind::Radio},
        {true, "!radiosequence:", LayoutKind::RadioSequence},
        {true, "!radioline: 1 = a; 5 = b; n", LayoutKind::RadioLine},
        {true, "computed", LayoutKind::Button},
        {true, "!checkbox: 1= text", LayoutKind::CheckBox},
        {true, "<>!slider: 0 = a; <n|1> = b; 6", LayoutKind::Slider},
        {true, "!scrollbar: 0 = a; 9 = b; 10;", LayoutKind::ScrollBar},
    };
    for (const auto& [input, layout, kind] : cases) {
        EXPECT_EQ(Parse(input, layout), "") << layout;
        EXPECT_EQ(item.layoutKind, kind) << layout;
    }
    // An item without a variable may have an empty layout; with one, the same layout is an error.
    EXPECT_EQ(Parse(true, "", ""), "");
}

TEST_F(ItemLayout, ReadsNumbersAndOptions) {
    // With n = 5 the first value is 10. The empty entry between the semicolons is skipped, a value
    // without a label gets an empty one, and quotes that don't match stay in the label.
    ASSERT_EQ(Parse(true, R"(!radio: n * 2 = 'yes' ;; 0 = "a = b"; 1; 2 = "odd')"), "");
    EXPECT_THAT(item.optionValueTexts, ElementsAre("n * 2", "0", "1", "2"));
    EXPECT_THAT(item.optionValues, ElementsAre(10, 0, 1, 2));
    EXPECT_THAT(item.optionLabels, ElementsAre("yes", "a = b", "", "\"odd'"));

    ASSERT_EQ(Parse(true, "n / 10"), "");
    EXPECT_EQ(item.layoutNumber, 0.5);
    // The options of the previous layout must not survive a layout that is a plain number.
    EXPECT_TRUE(item.optionValues.empty());

    ASSERT_EQ(Parse(false, "20", "name"), "");
    EXPECT_EQ(std::pair(item.layoutKind, item.layoutNumber), std::pair(LayoutKind::String, 20.0));

    // As x is 2, the second option supplies the text, and n is inserted into its label.
    ASSERT_EQ(Parse(false, R"(<> !text: 1 = "one"; 2 = "two of <n|1>";)"), "");
    EXPECT_EQ(std::pair(item.layoutKind, item.valueText),
              std::pair(LayoutKind::Text, std::string("two of 5")));
}

TEST_F(ItemLayout, SaysWhatIsWrongAndKeepsTheKind) {
    const std::string scale = ": <leftoption> = <text1> ; <rightoption> = <text2> ;\t<number>";
    const std::string unknown = "Illegal expression in Layout. Possibly unknown variable or missing \"!\"";
    // An inserted text is not searched for further insertions, so inserts fails. Keywords are
    // case-sensitive, and a check box takes a single option.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"", "Layout is empty."},
        {"missing", unknown},
        {"<><inserts|1>", unknown},
        {"name", "Illegal expression in Layout. Format string must start with \"!\""},
        {"!radio", "Illegal expression in Layout. Colon (:) not found"},
        {"!radio: 1 = a; missing = b", "Illegal variable or sytax error in expression"},
        {"!Radio: 1 = a", "Unknown option in layout."},
        {"!radioline: 1 = a; 2 = b", "Usage: !radioline" + scale},
        {"!slider:", "Usage: !slider" + scale},
        {"!checkbox: 1 = a; 0 = b", "Usage: !checkbox: 1= text"},
        {"<>!text: <missing|1> = a", "error in expression"},
    };
    // Set once before the loop, so every failed call has to leave the kind as it was.
    item.layoutKind = LayoutKind::Slider;
    for (const auto& [layout, error] : cases) {
        EXPECT_EQ(Parse(true, layout), error) << layout;
        EXPECT_EQ(item.layoutKind, LayoutKind::Slider) << layout;
    }
    // For an output, unlike an input, "!string" is no valid layout.
    EXPECT_EQ(Parse(false, "!string"), "Illegal expression in Layout of string item.");
    EXPECT_EQ(Parse(false, "name", "name"), "Illegal expression in Layout of string item.");
}

}  // namespace
}  // namespace murvel::test
