// What the text export writes for plot boxes and plot items: which entries, in which order, and when.
#include <gmock/gmock.h>

#include "foundation/text/text.h"
#include "plotquest/text_format/document_text.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAreArray;
using testing::IsEmpty;

// Sends plot boxes through an import followed by an export and compares the exported lines one by
// one. The fixture puts the given entries and items into a treatment with a single stage and a
// single plot box, cuts that box's block out of the export and returns its lines trimmed, so that
// indentation plays no part. Where a test is about order, it gives the entries in another order
// than the expected one, which shows that the order comes from the export and not from the text
// that was read.
class PlotExport : public AppTest {
protected:
    // The trimmed lines of the export from the block of the box named "Box" to its end.
    std::vector<std::string> ExportedBox(std::string_view items, std::string_view boxEntries = {}) {
        // A doubled brace in the format string yields one brace of the document; only the two
        // single pairs are placeholders. The box's own entries go in before the items.
        const std::string text =
            fmt::format(R"(treatment{{ stage "S"{{ screen action{{ plotbox "Box"{{ {} {} }} }} }} }})",
                        boxEntries, items);
        const std::unique_ptr<CPGXGameParam> treatment = ImportDocumentText(text).treatment;
        EXPECT_THAT(TakeMessages(), IsEmpty());
        // A failed expectation above does not end the method, so a missing treatment has to be
        // caught before the export dereferences it. The ASSERT macros return without a value and
        // cannot be used in a method that returns one, hence the exception.
        if (!treatment) {
            throw std::runtime_error("The import failed.");
        }
        std::vector<std::string> lines;
        bool inBox = false;
        // Counts the open blocks from the box inwards: its head gives 1, an item in it 2, an input
        // inside a point 3, and the closing brace of the box brings it back to 0.
        int depth = 0;
        const std::string exported = ExportTreatmentText(*treatment, "");
        for (const std::string_view line : Split(exported, '\n')) {
            const std::string trimmed(Trim(line));
            // Once the head has been seen this stays true, so everything before the box is skipped
            // and everything after its head is looked at.
            inBox = inBox || trimmed.starts_with("plotbox \"Box\"");
            if (!inBox) {
                continue;
            }
            // Relies on the export ending a block's head with "{" and giving each "}" a line of
            // its own. An entry that has a brace within a text ends in a semicolon and does not
            // count.
            depth += trimmed.ends_with('{') ? 1 : 0;
            depth -= trimmed == "}" ? 1 : 0;
            lines.push_back(trimmed);
            // The head was counted just above, so 0 is first reached at the closing brace of the
            // box. That brace is already in the result; those of the screen and the stage are not.
            if (depth == 0) {
                break;
            }
        }
        return lines;
    }

    // Only the lines of the box's items.
    std::vector<std::string> ExportedItems(std::string_view items) {
        std::vector<std::string> lines = ExportedBox(items);
        // The head of the box begins with "plot" as well, so it has to be ruled out by name. The
        // box's own entries are passed over because none of them begins that way.
        const auto first = std::ranges::find_if(lines, [](const std::string& line) {
            return line.starts_with("plot") && !line.starts_with("plotbox");
        });
        // Drops the last line, the closing brace of the box. At least one item must have been
        // exported, since the range has to start before that brace.
        return {first, lines.end() - 1};
    }
};

TEST_F(PlotExport, ABoxWritesItsOwnEntriesAfterThoseOfEveryBox) {
    const std::vector<std::string> lines = ExportedBox(
        {}, "ytop = 4; ybottom = 3; xright = 2; xleft = 1; yaxistype = LOGARITHMIC; "
            "xaxistype = CATEGORICAL; yborderdist = 6; xborderdist = 5; maintainaspectratio = TRUE; "
            "movepointertoy = 8; movepointertox = 7; bgcolor = rgb(1,1,1);");
    // Entries that every kind of box has come before this one and are not compared here, so a
    // change to them leaves this test alone.
    const auto own = std::ranges::find(lines, "bgcolor = rgb(1,1,1);");
    ASSERT_NE(own, lines.end());
    // The parentheses matter: they copy the range, where braces would make a vector of two
    // iterators. Comparing up to the final "}" also shows that no further entry follows.
    EXPECT_THAT(std::vector(own, lines.end()),
                ElementsAreArray({"bgcolor = rgb(1,1,1);", "maintainaspectratio = TRUE;", "xborderdist = 5;",
                                  "yborderdist = 6;", "xaxistype = CATEGORICAL;", "yaxistype = LOGARITHMIC;",
                                  "xleft = 1;", "xright = 2;", "ybottom = 3;", "ytop = 4;",
                                  "movepointertox = 7;", "movepointertoy = 8;", "}"}));
}

// The numbers within an item differ from each other, so two entries that swap their values are
// noticed as well as two that swap their places.
TEST_F(PlotExport, EachItemWritesItsEntriesInItsOwnOrder) {
    // Every entry given, in an order of its own.
    const std::vector<std::string> lines = ExportedItems(R"(
        plotaxis "A"{ linewidth = 2; linecolor = rgb(0,0,1); caption = "Cap"; datalabelformat = 0.1;
            datalabeldistance = 8; gridincrement = 7; gridto = 6; gridfrom = 5; tickdistance = 4; to = 3;
            from = 2; position = 1; axis = Y; displaycondition = A > 0; }
        plotgraph "G"{ connecttopreviouspoint = TRUE; filltoxaxis = TRUE; fillcolor = rgb(0,1,0);
            connectionwidth = 3; connectioncolor = rgb(1,0,0); sorting = -Price; condition = Price > 1;
            table = offers;
            plotline "L"{ arrowclosed = TRUE; linewidth = 9; linecolor = rgb(0,0,0); arrowwidth = 7;
                arrowsize2 = 6; arrowsize1 = 5; y2 = 4; x2 = 3; y1 = 2; x1 = 1; }
        }
        plotpie "P"{ nocenterlines = TRUE; fillcolor = rgb(1,0,0); linewidth = 8; linecolor = rgb(0,1,0);
            anglesize = 6; anglestart = 5; yradius = 4; xradius = 3; y = 2; x = 1; }
        plotpoint "Q"{ fillcolor = rgb(1,0,0); linewidth = 8; linecolor = rgb(0,1,0); startat = 5;
            numedges = 4; size = 3; isstar = TRUE; y = 2; x = 1;
            plotinput "I"{ leavestage = TRUE; dragsnapprogram = "p = 1;"; dragsnapycorrected = yc;
                dragsnapxcorrected = xc; dragsnapy = y1; dragsnapx = x1; dragsnapy0 = y0; dragsnapx0 = x0;
                yvariable = Y; xvariable = X; table = bids; action = DRAG; keymodifier = CTRL; key = "a";
                keymodifier = SHIFT; event = KEYPRESSED; displaycondition = B = 1; }
        }
        plotrect "R"{ resizetofit = TRUE; maintainaspectratio = TRUE; centered = TRUE; picture = a.bmp;
            fillcolor = rgb(1,0,0); linewidth = 10; linecolor = rgb(0,1,0); bottom = 8; top = 7; right = 6;
            left = 5; height = 4; width = 3; y = 2; x = 1; }
        plottext "T"{ fontsize = 14; underline = U; italic = I; bold = B; font = Serif; textcolor = rgb(0,0,1);
            orientation = 10; verticalalignment = BOTTOM; horizontalalignment = RIGHT; width = 3; y = 2; x = 1;
            text = "Hello"; }
    )");
    // Nested items follow the entries of the item that holds them, hence the two closing braces in
    // a row after the line and after the input. The two key modifiers stay separate entries, one
    // on each side of the key. The rectangle was given centered = TRUE, which is missing here
    // because resizetofit is TRUE; maintainaspectratio is written in its place.
    EXPECT_THAT(lines, ElementsAreArray({
                           // clang-format off
        R"(plotaxis "A"{)", "displaycondition = A > 0;", "axis = Y;", "position = 1;", "from = 2;", "to = 3;",
        "tickdistance = 4;", "gridfrom = 5;", "gridto = 6;", "gridincrement = 7;", "datalabeldistance = 8;",
        "datalabelformat = 0.1;", R"(caption = "Cap";)", "linecolor = rgb(0,0,1);", "linewidth = 2;", "}",
        R"(plotgraph "G"{)", "table = offers;", "condition = Price > 1;", "sorting = -Price;",
        "connectioncolor = rgb(1,0,0);", "connectionwidth = 3;", "fillcolor = rgb(0,1,0);", "filltoxaxis = TRUE;",
        "connecttopreviouspoint = TRUE;",
        R"(plotline "L"{)", "x1 = 1;", "y1 = 2;", "x2 = 3;", "y2 = 4;", "arrowsize1 = 5;", "arrowsize2 = 6;",
        "arrowwidth = 7;", "linecolor = rgb(0,0,0);", "linewidth = 9;", "arrowclosed = TRUE;", "}",
        "}",
        R"(plotpie "P"{)", "x = 1;", "y = 2;", "xradius = 3;", "yradius = 4;", "anglestart = 5;", "anglesize = 6;",
        "linecolor = rgb(0,1,0);", "linewidth = 8;", "fillcolor = rgb(1,0,0);", "nocenterlines = TRUE;", "}",
        R"(plotpoint "Q"{)", "x = 1;", "y = 2;", "isstar = TRUE;", "size = 3;", "numedges = 4;", "startat = 5;",
        "linecolor = rgb(0,1,0);", "linewidth = 8;", "fillcolor = rgb(1,0,0);",
        R"(plotinput "I"{)", "displaycondition = B = 1;", "event = KEYPRESSED;", "keymodifier = SHIFT;",
        R"(key = "a";)", "keymodifier = CTRL;", "action = DRAG;", "table = bids;", "xvariable = X;",
        "yvariable = Y;", "dragsnapx0 = x0;", "dragsnapy0 = y0;", "dragsnapx = x1;", "dragsnapy = y1;",
        "dragsnapxcorrected = xc;", "dragsnapycorrected = yc;", R"(dragsnapprogram = "p = 1;";)",
        "leavestage = TRUE;", "}",
        "}",
        R"(plotrect "R"{)", "x = 1;", "y = 2;", "width = 3;", "height = 4;", "top = 7;", "left = 5;", "bottom = 8;",
        "right = 6;", "linecolor = rgb(0,1,0);", "linewidth = 10;", "fillcolor = rgb(1,0,0);", "picture = a.bmp;",
        "resizetofit = TRUE;", "maintainaspectratio = TRUE;", "}",
        R"(plottext "T"{)", R"(text = "Hello";)", "x = 1;", "y = 2;", "width = 3;", "horizontalalignment = RIGHT;",
        "verticalalignment = BOTTOM;", "orientation = 10;", "textcolor = rgb(0,0,1);", "font = Serif;", "bold = B;",
        "italic = I;", "underline = U;", "fontsize = 14;", "}",
                           // clang-format on
                       }));
}

TEST_F(PlotExport, EmptyTextsAndUnusedPictureFlagsAreLeftOutAndLineBreaksBecomeBlanks) {
    // The last piece is an ordinary literal because "\n" and "\t" would be plain characters in a
    // raw one. The compiler joins both pieces into one text.
    const std::vector<std::string> lines = ExportedItems(R"(
        plotline ""{}
        plotrect ""{ picture = a.bmp; maintainaspectratio = TRUE; centered = TRUE; }
        plotrect ""{ maintainaspectratio = TRUE; centered = TRUE; resizetofit = TRUE; }
        plotinput ""{}
        plotline ""{ x1 = 1 +)"
                                                         "\n\t2; }");
    // The first rectangle is not resized to fit, so centered is written and maintainaspectratio is
    // not. The second has no picture, and all three flags disappear although each was given as
    // TRUE. Flags such as arrowclosed are written even when FALSE, and an empty input still gets
    // its event, key, action and table.
    EXPECT_THAT(lines, ElementsAreArray({
                           // clang-format off
        R"(plotline ""{)", "arrowclosed = FALSE;", "}",
        R"(plotrect ""{)", "picture = a.bmp;", "resizetofit = FALSE;", "centered = TRUE;", "}",
        R"(plotrect ""{)", "}",
        R"(plotinput ""{)", "event = LEFTCLICK;", R"(key = " ";)", "action = NEW;", "table = contracts;",
        "leavestage = FALSE;", "}",
        // A tab is two blanks, a line break one.
        R"(plotline ""{)", "x1 = 1 +   2;", "arrowclosed = FALSE;", "}",
                           // clang-format on
                       }));
}

}  // namespace
}  // namespace murvel::test
