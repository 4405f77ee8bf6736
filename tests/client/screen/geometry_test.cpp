// Characters are 6 pixels wide, those of buttons 7, and lines 14 high. Screens are 400 x 300.
#include "client/screen/layout/button_layout.h"
#include "client/screen/layout/field_layout.h"
#include "client/screen/layout/table_geometry.h"
#include "tests/calc/support/table_notation.h"
#include "tests/client/support/screen_test.h"

namespace murvel::test {
namespace {

using enum ControlKind;
using Rects = std::vector<Rect>;
using GeometryTest = ScreenTest;

const std::string kOffer = InputItem("X", "1", R"(label = "Offer";)");
const std::string kPriceAndQuantity =
    InputItem("P", "1", R"(label = "Price";)") + InputItem("Q", "1", R"(label = "Qty";)");
constexpr char kTwoContracts[] = "globals: G | 0; subjects: X | 0 | 0; contracts: P Q | 1 2 | 3 4";

// Fields are built between x = 100 and x = 300 with their top at 50, and each rectangle reads
// left, top, right, bottom. Entry fields reach 4 pixels beyond their height on both sides: a
// height of 20 gives 46 to 74. They also fill the whole width, whatever width was measured.
TEST_F(GeometryTest, EveryKindOfFieldHasItsSizeAndControls) {
    const std::string options = R"(: 1="one"; 2="three")";
    // The options are 36, 48 and 72 pixels wide, 18 for the button plus 6 for each character, with
    // 36 between them. That makes 228, more than the 200 available, so the third option starts a
    // second line at 68. The measured height of 16 covers one line, hence the larger built height.
    const std::string sequence = R"(!radiosequence: 1="one"; 2="three"; 3="seventeen")";
    // Labels and gaps add up to the measured width: 13 + 14 + 3 * 18 + 14 + 25 = 120 for the line
    // of radio buttons, and 13 + 14 + 100 + 14 + 25 = 166 for the slider, whose track then
    // stretches from 127 to 261 to fill the room.
    const std::string scale = R"(: 0="lo"; 10="high"; 3)";
    const struct {
        std::string layout;
        bool input;
        Size measured;
        int builtHeight;
        Rects rects;
    } cases[] = {
        {"1", true, {80, 20}, 20, {{100, 46, 300, 74}}},
        {"1", false, {80, 14}, 14, {{100, 50, 300, 64}}},
        {"!text" + options, true, {41, 14}, 14, {{100, 46, 300, 68}}},
        {R"(<>!text: 0="nought"; 1="one";)", false, {47, 14}, 14, {{100, 50, 300, 64}}},
        {"!radio" + options, true, {48, 32}, 32, {{100, 50, 300, 66}, {100, 68, 300, 84}}},
        {"!radio" + options,
         false,
         {48, 32},
         32,
         {{100, 50, 118, 66}, {100, 68, 118, 84}, {118, 50, 300, 66}, {118, 68, 300, 84}}},
        {sequence, true, {228, 16}, 32, {{100, 50, 136, 66}, {172, 50, 220, 66}, {100, 68, 172, 84}}},
        {sequence,
         false,
         {228, 16},
         36,
         {{100, 50, 118, 66},
          {172, 50, 190, 66},
          {100, 68, 118, 84},
          {118, 50, 136, 66},
          {190, 50, 220, 66},
          {118, 68, 172, 84}}},
        {"!radioline" + scale,
         true,
         {120, 18},
         18,
         {{100, 50, 113, 68},
          {127, 50, 145, 68},
          {145, 50, 163, 68},
          {163, 50, 181, 68},
          {181, 50, 206, 68}}},
        {"!button" + options, true, {53, 60}, 60, {{100, 50, 300, 76}, {100, 80, 300, 106}}},
        {"!button" + options, false, {30, 16}, 16, {{100, 50, 300, 66}}},
        {R"(!checkbox: 1="yes")", true, {37, 17}, 17, {{100, 50, 117, 67}, {117, 50, 300, 67}}},
        {"!slider" + scale,
         true,
         {166, 15},
         15,
         {{100, 50, 113, 65}, {275, 50, 300, 65}, {127, 50, 261, 65}}},
        {R"(!scrollbar: 0=""; 1=""; 2)", true, {100, 15}, 15, {{100, 50, 300, 65}}},
        {"!string", true, {611, 42}, 42, {{100, 46, 300, 96}}},
    };
    CMultiVarTable tables = MakeContext("subjects: X | 0", "subjects");
    const Metrics metrics(12);
    const FieldLayout fields(metrics, measurer);
    for (const auto& [layout, input, measured, builtHeight, rects] : cases) {
        SCOPED_TRACE(layout + (input ? " entered" : " shown"));
        QIVInfoItem item;
        item.variable = "X";
        item.format = layout;
        item.input = input;
        // For the string field this is a number of characters: 100 of them take 600 pixels plus
        // 11.
        item.max = "100";
        ItemValue value(item);
        value.UpdateValue(tables);

        EXPECT_EQ(fields.MeasureWidth(value), measured.width);
        // The height depends on the width on offer; 200 is the span from 100 to 300 that Build
        // gets below.
        EXPECT_EQ(fields.MeasureHeight(value, 200), measured.height);
        const Field field = fields.Build(value, {100, 300}, 50).value();
        EXPECT_EQ(field.height, builtHeight);
        Rects built;
        // The rectangles are compared in the order in which the controls were made, so a change of
        // that order fails the test too.
        std::ranges::transform(field.controls, std::back_inserter(built), &Control::rect);
        EXPECT_EQ(built, rects);
    }
}

TEST_F(GeometryTest, ButtonsFollowTheirPositionAndSequence) {
    using enum ButtonPosition;
    using enum ButtonSequence;
    const Rect middle{194, 135, 207, 165};
    // Full buttons are 120 x 30, 7 from the edge and 5 apart, and the item area stops 3 short of
    // them: 263 - 3 = 260. At the bottom right the first button is the rightmost. A box 50 wide
    // fits only two shrunken buttons in a row, so the third goes above them and the area ends at
    // 225. Buttons in the very middle all share one rectangle and take nothing from the area.
    const struct {
        ButtonPosition position;
        ButtonSequence sequence;
        int width;
        Rect itemArea;
        Rects buttons;
    } cases[] = {
        {BottomRight,
         Horizontal,
         400,
         {0, 0, 400, 260},
         {{273, 263, 393, 293}, {148, 263, 268, 293}, {23, 263, 143, 293}}},
        {BottomRight,
         Horizontal,
         50,
         {0, 0, 50, 225},
         {{28, 263, 43, 293}, {7, 263, 23, 293}, {28, 228, 43, 258}}},
        {TopLeft, Vertical, 400, {130, 0, 400, 300}, {{7, 7, 127, 37}, {7, 42, 127, 72}, {7, 77, 127, 107}}},
        {TopMiddle,
         Vertical,
         400,
         {0, 110, 400, 300},
         {{194, 7, 207, 37}, {194, 42, 207, 72}, {194, 77, 207, 107}}},
        {MiddleLeft,
         Horizontal,
         400,
         {380, 0, 400, 300},
         {{7, 135, 127, 165}, {132, 135, 252, 165}, {257, 135, 377, 165}}},
        {MiddleMiddle, Horizontal, 400, {0, 0, 400, 300}, {middle, middle, middle}},
    };
    QIVDialogWindow box;
    // The box must hold just the three buttons added below for the expected rectangles to match.
    box.buttons.Clear();
    for (const char* caption : {"A", "B", "C"}) {
        box.buttons.AddNew().caption = caption;
    }
    for (const auto& [position, sequence, width, itemArea, buttons] : cases) {
        SCOPED_TRACE(static_cast<int>(position));
        box.buttonPosition = position;
        box.buttonSequence = sequence;
        const ButtonLayout layout = LayoutButtons({0, 0, width, 300}, box, Metrics(12), measurer);
        EXPECT_EQ(layout.itemArea, itemArea);
        EXPECT_EQ(layout.buttons, buttons);
    }
}

TEST_F(GeometryTest, HiddenButtonsKeepTheirRoom) {
    Show(BoxWithOk("standardbox", R"(button "_"{})"));
    // This is the second place from the right. The button named "_" is not drawn but still
    // occupies the first, 273 to 393.
    EXPECT_EQ(RectsOf(PushButton), (Rects{{148, 263, 268, 293}}));
}

TEST_F(GeometryTest, StandardBoxCentersItsColumns) {
    Show(BoxWithOk("standardbox", kOffer));
    // Label and entry together span 137 to 263, which is centered on 200, the middle of the box.
    EXPECT_EQ(Get(Entry).rect, (Rect{182, 118, 263, 146}));
    EXPECT_EQ(Get(RichLabel).rect, (Rect{137, 122, 169, 136}));
    EXPECT_EQ(Get(RichLabel).alignment, Alignment::Right);
    EXPECT_EQ(Get(Frame).rect, (Rect{2, 2, 398, 298}));
}

// The language of the application at hand reads from left to right: the setup decides.
TEST_F(GeometryTest, RightToLeftMirrorsWithinTheBox) {
    setup.direction = ReadingDirection::RightToLeft;
    setup.size.width = 500;
    // The box covers x from 100 to 500, so mirroring turns x into 600 - x: an entry at 282 to 363
    // lands at 237 to 318. Mirroring over the whole screen would put it elsewhere.
    Show(BoxWithOk("standardbox", "left = 100p;" + kOffer));
    EXPECT_EQ(Get(Entry).rect, (Rect{237, 118, 318, 146}));
    EXPECT_EQ(Get(RichLabel).rect, (Rect{331, 122, 363, 136}));
    EXPECT_EQ(Get(RichLabel).alignment, Alignment::Left);
    EXPECT_EQ(Get(PushButton).rect, (Rect{107, 263, 227, 293}));

    // The columns of a list are reversed as well, so Q stands before P.
    Show(R"(selectcontractbox "L"{)" + ShownItem("P", "1") + ShownItem("Q", "1") + "}", kTwoContracts);
    EXPECT_EQ(RowsOf(Table), (Texts{"2|1", "4|3"}));
}

// Rows of 14, 28 and 20 pixels, two spacings and a gap leave 132 of the 260.
TEST_F(GeometryTest, TextsGapsAndBlankFieldsTakeTheirRows) {
    // 70 characters need 420 pixels but only 390 are free, so this text wraps into two lines. It
    // is aligned to the left, while the title, which fits on one line, is centered.
    const std::string twoLines(70, 'a');
    Show(BoxWithOk("standardbox", R"(item{ label = "Title"; } item{} item{ label = ")" + twoLines + "\"; }" +
                                      InputItem("_", "1", R"(label = "Blank";)")));
    EXPECT_EQ(RectsOf(RichLabel), (Rects{{5, 74, 395, 88}, {5, 130, 395, 158}, {171, 170, 203, 184}}));
    EXPECT_EQ(Get(RichLabel, 0).alignment, Alignment::Center);
    EXPECT_EQ(Get(RichLabel, 1).alignment, Alignment::Left);
    EXPECT_EQ(All(Entry).size(), 0u);
}

TEST_F(GeometryTest, CrowdedItemsShareTheWidthAndOverlapDownwards) {
    // Label and field would need over 900 pixels, so they share the 392 available. The label gets
    // 185, room for 30 characters, and wraps into 4 lines of 14; the option wraps into 2.
    const std::string label = "label = \"" + std::string(100, 'a') + "\";";
    Show(BoxWithOk("standardbox", InputItem("X", "!radio: 1=\"" + std::string(50, 'b') + "\"", label)));
    EXPECT_EQ(Get(RichLabel).rect, (Rect{4, 104, 189, 160}));
    EXPECT_EQ(Get(RadioButton).rect, (Rect{201, 104, 396, 134}));

    // Three entries of 28 do not fit into a height of 60. They keep their size and start only 12
    // apart, so that the last one still ends 4 above the bottom edge.
    setup.size.height = 60;
    Show(R"(standardbox "B"{)" + kOffer + kOffer + kOffer + "}");
    EXPECT_EQ(RectsOf(Entry), (Rects{{182, 4, 263, 32}, {182, 16, 263, 44}, {182, 28, 263, 56}}));
}

TEST_F(GeometryTest, HeaderIsSplitAtTheGoldenSection) {
    Show(R"(headerbox "H"{ top = 0p; height = 50p; })");
    // The split lies at 400 * 0.618, about 247, with 2 pixels left free on each side of it. The
    // right group is created first.
    EXPECT_EQ(RectsOf(GroupBox), (Rects{{249, 0, 398, 38}, {2, 0, 245, 38}}));
    EXPECT_EQ(RectsOf(Label), (Rects{{253, 16, 354, 31},
                                     {356, 16, 396, 31},
                                     {4, 38, 398, 52},
                                     {102, 16, 182, 31},
                                     {186, 16, 226, 31},
                                     {230, 16, 266, 31}}));
}

TEST_F(GeometryTest, GridFillsItsColumnsAndDropsWhatIsLeftOver) {
    setup.size = {504, 104};
    // The first column is half as wide as the others: 100, 200 and 200 of the 500 inside. Items go
    // down a column before the next begins, so the entry is below "a" and "b" heads the second
    // column. Six cells are filled and the seventh item is dropped. Without a box frame, the
    // frames found are just the separators.
    Show(R"(gridbox "G"{ hasframe = FALSE; numrows = 2; numcolumns = 3; firstcolumnwidth = 50;
                         columnseparators = TRUE; labelseparators = TRUE; firstrowislabel = TRUE;
                         item{ label = "a"; })" +
         kOffer + R"(item{ label = "b"; } item{} item{} item{} item{ label = "seventh"; } })");
    EXPECT_EQ(RectsOf(RichLabel), (Rects{{5, 15, 99, 29}, {105, 15, 299, 29}}));
    EXPECT_EQ(Get(Entry).rect, (Rect{5, 55, 99, 83}));
    EXPECT_EQ(RectsOf(Frame), (Rects{{2, 49, 502, 50}, {102, 2, 103, 97}, {302, 2, 303, 97}}));
}

TEST_F(GeometryTest, NewAndListedRecordsFormRowsOrColumns) {
    // 2.9 records count as 2, as many as kTwoContracts lists, so both kinds of box must give the
    // same rectangles.
    for (const auto& [keyword, options] :
         {std::pair{"makecontractbox", "numrecords = 2.9;"}, std::pair{"editcontractbox", ""}}) {
        SCOPED_TRACE(keyword);
        // The parentheses make a std::string first; options is a plain character pointer and could
        // not be added to a literal.
        Show(BoxWithOk(keyword, options + ("tablelayout = HORIZONTAL;" + kPriceAndQuantity)), kTwoContracts);
        EXPECT_EQ(RectsOf(RichLabel), (Rects{{112, 85, 192, 99}, {207, 85, 287, 99}}));
        EXPECT_EQ(
            RectsOf(Entry),
            (Rects{{112, 107, 192, 135}, {207, 107, 287, 135}, {112, 139, 192, 167}, {207, 139, 287, 167}}));

        // Here each record is a column. The entries still run row by row, so both records' P come
        // before the first Q.
        Show(BoxWithOk(keyword, options + ("tablelayout = VERTICAL;" + kPriceAndQuantity)), kTwoContracts);
        EXPECT_EQ(RectsOf(RichLabel), (Rects{{94, 106, 126, 120}, {94, 138, 126, 152}}));
        EXPECT_EQ(
            RectsOf(Entry),
            (Rects{{139, 102, 217, 130}, {219, 102, 297, 130}, {139, 134, 217, 162}, {219, 134, 297, 162}}));
    }
}

TEST_F(GeometryTest, ListEndsAboveItsEntries) {
    Show(BoxWithOk("selectcontractbox", ShownItem("P", "1") + InputItem("Q", "1", R"(label = "Qty";)")),
         kTwoContracts);
    EXPECT_EQ(Get(Entry).rect, (Rect{176, 222, 257, 250}));
    EXPECT_EQ(TitleRect(Get(Table)), (Rect{2, 2, 398, 20}));
    EXPECT_EQ(BodyRect(Get(Table)), (Rect{2, 19, 398, 221}));
    EXPECT_EQ(Get(Table).list.rowHeight, 16);
    // 301 does not divide by 3, so the last column takes the extra pixel.
    EXPECT_EQ(ColumnBoundaries(301, 3), (std::vector{0, 100, 200, 301}));
}

TEST_F(GeometryTest, BoxesWithoutItems) {
    Show(R"(chatterbox "C"{ inputvariable = Words; inputnumlines = 3; inputlength = 20; })");
    EXPECT_EQ(Get(ChatEntry).rect, (Rect{5, 239, 395, 289}));
    EXPECT_TRUE(Get(ChatEntry).multiLine);
    EXPECT_EQ(Get(ChatEntry).maxLength, 20);
    EXPECT_EQ(Get(ChatList).rect, (Rect{2, 2, 398, 238}));

    Show(R"(helpbox "H"{ top = 0p; height = 60p; help = "a\nb"; })");
    EXPECT_EQ(Get(GroupBox).rect, (Rect{2, 0, 398, 58}));
    EXPECT_EQ(Get(RichLabel).rect, (Rect{8, 21, 392, 52}));
    EXPECT_FALSE(Get(RichLabel).scrolls);
    // Three pixels less in height leave 28 for the text instead of 31, and the two lines then need
    // scrolling.
    Show(R"(helpbox "H"{ top = 0p; height = 57p; help = "a\nb"; })");
    EXPECT_TRUE(Get(RichLabel).scrolls);

    Show(R"(messagebox "M"{ top = 0p; height = 100p; } calulatorbox "C"{ bottom = 0p; right = 0p; })");
    EXPECT_EQ(Get(RichLabel).rect, (Rect{5, 5, 395, 95}));
    EXPECT_EQ(Get(CalculatorButton).rect, (Rect{368, 268, 400, 300}));
}

TEST_F(GeometryTest, BankruptcyAnswersStandBelowTheQuestion) {
    // The state decides what is shown, so it is set before the treatment. The two answer buttons
    // appear although the treatment defines none.
    host.state = SubjectState::BancruptMoreAsk;
    ShowTreatment(R"(background{ moneyawaytext = "Go on?"; })");
    EXPECT_EQ(Get(RichLabel).rect, (Rect{80, 60, 320, 81}));
    EXPECT_EQ(RectsOf(PushButton), (Rects{{193, 81, 320, 111}, {193, 118, 320, 148}}));
}

TEST_F(GeometryTest, NothingToLayOutGivesNoFields) {
    // None of these boxes has room or records for a field: counts are zero or negative, no P is
    // above 9, or a size exceeds the range of a 32-bit integer. The OK button and a single frame
    // must remain, so no separators may be drawn either.
    const std::pair<const char*, std::string> boxes[] = {
        {"gridbox", "numrows = 0; numcolumns = 2; columnseparators = TRUE;" + kOffer},
        {"gridbox", "numrows = -1; numcolumns = -1;" + kOffer},
        {"makecontractbox", "numrecords = 0; tablelayout = HORIZONTAL; height = 10p;" + kOffer},
        {"makecontractbox", "numrecords = -1; tablelayout = VERTICAL; width = 10p;" + kOffer},
        {"makecontractbox", "tablelayout = HORIZONTAL; width = 0p;"},
        {"editcontractbox", "condition = P > 9; tablelayout = HORIZONTAL; height = 10p;" + kOffer},
        {"editcontractbox", "condition = P > 9; tablelayout = VERTICAL; width = 10p;" + kOffer},
        {"standardbox", "left = 99999999999 p; width = 99999999999 p;"},
    };
    for (const auto& [keyword, contents] : boxes) {
        SCOPED_TRACE(contents);
        Show(BoxWithOk(keyword, contents), kTwoContracts);
        EXPECT_EQ(All(Entry).size(), 0u);
        EXPECT_EQ(All(PushButton).size(), 1u);
        EXPECT_EQ(All(Frame).size(), 1u);
    }
}

}  // namespace
}  // namespace murvel::test
