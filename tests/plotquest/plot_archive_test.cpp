/*
 * Checks the stored layout of the plot items, field by field and across file versions. The helpers
 * build a record by hand, with a different letter for each text, so that a swapped or skipped
 * field shows up as a wrong letter. Load puts a version number in front and reads the record back,
 * and LoadNewest also writes a clone and compares the bytes. Tests of older versions leave out the
 * fields that came later and expect defaults for them.
 */
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "foundation/text/text.h"
#include "plotquest/node_classes.h"
#include "tests/support/app_test.h"
#include "tests/support/bytes.h"

namespace murvel::test {
namespace {

// One stored text for each word.
std::string Texts(std::string_view words) {
    Bytes bytes;
    for (const std::string_view word : Split(words, ' ')) {
        bytes.Text(word);
    }
    return bytes.Str();
}

template <class... Fields>
std::string Words(const Fields&... fields) {
    // Some members are plain strings and others are objects with a Text() method. The overload
    // lets a test list both kinds in one call.
    const auto text = Overloaded{[](const std::string& field) { return field; },
                                 [](const auto& field) { return field.Text(); }};
    return Join({text(fields)...}, " ");
}

// The tag and the part that every item begins with, without children.
Bytes Item(std::string_view storedName, int version = kFileVersion) {
    // Version 20 brought the name and version 27 the display condition. A version 19 item is thus
    // just its tag and the zero count of children, while a version 26 item has a name but no
    // condition.
    Bytes bytes = Bytes().Tag(storedName);
    if (version >= 20) {
        bytes.Text("name");
    }
    if (version >= 27) {
        bytes.Text("shown");
    }
    return bytes.Int32(0);
}

// A plot box up to its items.
Bytes Box() {
    // Stops right before the count of items, which each test adds together with the items
    // themselves.
    return Bytes().Tag("QIVPlotWindow").Text("box").Raw(Hex("0100 0000 0000 0000 0000 000000000000 00"));
}

class PlotArchiveTest : public AppTest {
protected:
    PlotArchiveTest() { RegisterPlotQuestClasses(); }

    template <class Node>
    static Node Load(int version, const Bytes& record) {
        // The version comes first in the stream and decides which fields the readers expect, so
        // the record must be laid out for that same version.
        const std::string stream = Bytes().Int32(version).Raw(record.Str()).Str();
        const auto load = [](CVersionArchive& archive) {
            Node node = *ReadTaggedObject<Node>(archive);
            // A reader that misses a field may still return a plausible object, but it leaves
            // bytes behind.
            EXPECT_TRUE(archive.AtEnd());
            return node;
        };
        return LoadFromBytes(stream, load, kFileVersion);
    }

    // Also expects a clone to be written as the very same bytes.
    template <class Node>
    static Node LoadNewest(const Bytes& record) {
        Node node = Load<Node>(kFileVersion, record);
        // Writing a clone and not the node itself also catches a field that Clone() forgets. The
        // texts are compared as hex so that a difference can be read in the failure message.
        EXPECT_EQ(ToHex(ObjectToBytes(*node.Clone())), ToHex(record.Str()));
        return node;
    }
};

TEST_F(PlotArchiveTest, Axis) {
    const auto axis =
        LoadNewest<QIVPlotAxis>(Item("QIVPlotAxis").Int16(0).Raw(Texts("a b c d e f g h i j k l")));
    EXPECT_EQ(Words(axis.name, axis.displayCondition), "name shown");
    EXPECT_FALSE(axis.isXAxis);
    EXPECT_EQ(Words(axis.position, axis.from, axis.to, axis.tickDistance, axis.gridFrom, axis.gridTo,
                    axis.gridIncrement, axis.dataLabelDistance, axis.dataLabelFormat, axis.caption,
                    axis.lineColor, axis.lineWidth),
              "a b c d e f g h i j k l");
}

TEST_F(PlotArchiveTest, GraphGainsNameAndSecondFlagInVersion20) {
    const auto record = [](int version) {
        // The flag here is fillToXAxis, set for version 19 alone. An old record thereby shows that
        // its single flag goes there and not to connectToPreviousPoint, which the newer records
        // add behind it.
        return Item("QIVPlotGraph", version).Raw(Texts("a b c d e f")).Int16(version == 19);
    };
    const auto graph = LoadNewest<QIVPlotGraph>(record(38).Int16(1));
    EXPECT_EQ(Words(graph.table, graph.condition, graph.sorting, graph.connectionColor, graph.connectionWidth,
                    graph.fillColor),
              "a b c d e f");
    EXPECT_FALSE(graph.fillToXAxis);
    EXPECT_TRUE(graph.connectToPreviousPoint);
    EXPECT_EQ(Load<QIVPlotGraph>(20, record(20).Int16(1)).name, "name");

    // This record has neither a name nor a second flag, so both must keep their defaults.
    const auto old = Load<QIVPlotGraph>(19, record(19));
    EXPECT_EQ(old.name, "");
    EXPECT_TRUE(old.fillToXAxis);
    EXPECT_FALSE(old.connectToPreviousPoint);
}

TEST_F(PlotArchiveTest, LineGainsDisplayConditionInVersion27) {
    const auto record = [](int version) {
        // The flag arrowClosed sits between the arrow width and the line colour, which is why the
        // nine texts are split into seven and two.
        return Item("QIVPlotLine", version).Raw(Texts("a b c d e f g")).Int16(1).Raw(Texts("h i"));
    };
    const auto line = LoadNewest<QIVPlotLine>(record(38));
    EXPECT_EQ(Words(line.x1, line.y1, line.x2, line.y2, line.arrowSize1, line.arrowSize2, line.arrowWidth,
                    line.lineColor, line.lineWidth),
              "a b c d e f g h i");
    EXPECT_TRUE(line.arrowClosed);
    EXPECT_EQ(Load<QIVPlotLine>(27, record(27)).displayCondition.Text(), "shown");
    // The version 26 record ends its common part after the name. A reader that expected a
    // condition there would take the count of children for it.
    EXPECT_EQ(Load<QIVPlotLine>(26, record(26)).displayCondition.Text(), "");
}

TEST_F(PlotArchiveTest, PieGainsItsFlagInVersion34) {
    const Bytes texts = Item("QIVPlotPie").Raw(Texts("a b c d e f g h i"));
    // Copies the common bytes first, because the builder's methods append to the object they are
    // called on.
    const auto pie = LoadNewest<QIVPlotPie>(Bytes(texts).Int16(1));
    EXPECT_EQ(Words(pie.x, pie.y, pie.xRadius, pie.yRadius, pie.angleStart, pie.angleSize, pie.lineColor,
                    pie.lineWidth, pie.fillColor),
              "a b c d e f g h i");
    EXPECT_TRUE(Load<QIVPlotPie>(34, Bytes(texts).Int16(1)).noCenterLines);
    // The record for version 33 ends with the texts, so a reader that looked for the flag would
    // run past the end.
    EXPECT_FALSE(Load<QIVPlotPie>(33, texts).noCenterLines);
}

TEST_F(PlotArchiveTest, Point) {
    const auto point =
        LoadNewest<QIVPlotPoint>(Item("QIVPlotPoint").Raw(Texts("a b c d e")).Int16(1).Raw(Texts("f g h")));
    EXPECT_EQ(Words(point.x, point.y, point.size, point.numEdges, point.startAt, point.lineColor,
                    point.lineWidth, point.fillColor),
              "a b c d e f g h");
    EXPECT_TRUE(point.isStar);
}

TEST_F(PlotArchiveTest, RectGainsItsPictureInVersion36) {
    const Bytes texts = Item("QIVPlotRect").Raw(Texts("a b c d e f g h i j k"));
    // Of the three numbers behind the picture, the first is resizeToFit and the last is centered.
    // The two are set in separate records, so that swapping them would be noticed.
    const auto rect = LoadNewest<QIVPlotRect>(Bytes(texts).Text("l").Int32(1).Int32(0).Int32(0));
    EXPECT_EQ(Words(rect.x, rect.y, rect.width, rect.height, rect.left, rect.right, rect.top, rect.bottom,
                    rect.lineColor, rect.lineWidth, rect.fillColor, rect.picture),
              "a b c d e f g h i j k l");
    EXPECT_TRUE(rect.resizeToFit);
    EXPECT_TRUE(Load<QIVPlotRect>(36, Bytes(texts).Text("l").Int32(0).Int32(0).Int32(1)).centered);
    EXPECT_TRUE(Load<QIVPlotRect>(35, texts).picture.IsEmpty());
}

TEST_F(PlotArchiveTest, TextKeepsAnUnknownAlignment) {
    // The 2 is read as Right for the horizontal alignment. The 9 must be kept as it is and written
    // back unchanged, not replaced by a known value.
    const auto text = LoadNewest<QIVPlotText>(
        Item("QIVPlotText").Raw(Texts("a b c d")).Int32(2).Int32(9).Raw(Texts("e f g h i j k")));
    EXPECT_EQ(Words(text.x, text.y, text.width, text.text, text.orientation, text.textColor, text.font,
                    text.fontSize, text.bold, text.italic, text.underline),
              "a b c d e f g h i j k");
    EXPECT_EQ(text.horizontalAlignment, PlotHorizontalAlignment::Right);
    EXPECT_EQ(text.verticalAlignment, PlotVerticalAlignment{9});
}

TEST_F(PlotArchiveTest, BoxGainsThePointerInVersion26) {
    Bytes record = Box().Int32(1).Raw(Item("QIVPlotItem").Str());
    // Behind the three texts come a 16-bit flag and two 32-bit axis types, low byte first: 1 keeps
    // the aspect ratio, 0 makes the x axis categorical and 2 makes the y axis logarithmic.
    const std::string fields = Texts("a b c") + Hex("0100 00000000 02000000") + Texts("d e f g");
    const auto box = LoadNewest<QIVPlotWindow>(record.Raw(fields).Raw(Texts("h i")));
    EXPECT_EQ(box.items.Count(), 1);
    EXPECT_EQ(Words(box.bgColor, box.xBorderDist, box.yBorderDist, box.xLeft, box.xRight, box.yBottom,
                    box.yTop, box.movePointerToX, box.movePointerToY),
              "a b c d e f g h i");
    EXPECT_TRUE(box.maintainAspectRatio);
    EXPECT_EQ(box.xAxisType, PlotAxisType::Categorical);
    EXPECT_EQ(box.yAxisType, PlotAxisType::Logarithmic);

    const Bytes old = Box().Int32(0).Raw(fields);
    EXPECT_EQ(Load<QIVPlotWindow>(26, Bytes(old).Raw(Texts("h i"))).movePointerToY.Text(), "i");
    // Version 25 ends after yTop, without the two pointer texts.
    EXPECT_TRUE(Load<QIVPlotWindow>(25, old).movePointerToY.IsEmpty());
}

TEST_F(PlotArchiveTest, Input) {
    // The first number is the action and the second the event. The 7 has no check of its own below
    // and is covered by the byte comparison in LoadNewest, as is the table dumper in the second
    // list.
    Bytes record = Item("QIVPlotInput").Int32(2).Int32(1).Raw(Texts("a b c")).Int32(7).Int16(1);
    record.Byte(0xE4).Int16(5).Raw(Texts("d e f g h i j"));
    record.Int32(1).Raw(ObjectToBytes(QIVChecker())).Int32(1).Raw(ObjectToBytes(QIVTableDumper()));
    const auto input = LoadNewest<QIVPlotInput>(record);
    EXPECT_EQ(Words(input.table, input.xVariable, input.yVariable, input.dragSnapX0, input.dragSnapY0,
                    input.dragSnapX, input.dragSnapY, input.dragSnapXCorrected, input.dragSnapYCorrected,
                    input.dragSnapProgram),
              "a b c d e f g h i j");
    EXPECT_EQ(input.action, PlotInputAction::Drag);
    EXPECT_EQ(input.event, PlotInputEvent::RightClick);
    EXPECT_TRUE(input.leaveStage);
    EXPECT_EQ(input.key, '\xE4');
    EXPECT_EQ(input.keyModifiers, 5);
    EXPECT_EQ(input.checkers.Count(), 1);
}

TEST_F(PlotArchiveTest, OlderInputs) {
    const std::string common = Texts("t x y") + Hex("00000000 0100");
    // Version 21 puts the event, here 2, behind the action. Version 23 then adds the key and its
    // modifiers at the end.
    const std::string withEvent = Hex("01000000 02000000") + common;
    const std::string withKey = withEvent + Hex("'k' 0400");
    // The versions stand on both sides of each change. Up to 26 the input stores its own
    // condition, "own"; from 27 the condition comes from the common part, "shown". Without a
    // stored key, the key is a space. Version 32 has the corrected positions e and f but no
    // program, so they are turned into the program "corrected x:e", "corrected y:f" and the two
    // fields stay empty. Version 33 stores all three separately.
    const struct {
        int version;
        std::string fields;
        std::string expected;
    } cases[] = {
        {20, Texts("own") + Hex("01000000") + common, "own 0 [ ] 0 |||"},
        {21, Texts("own") + withEvent, "own 2 [ ] 0 |||"},
        {22, Texts("own") + withEvent, "own 2 [ ] 0 |||"},
        {23, Texts("own") + withKey, "own 2 [k] 4 |||"},
        {26, Texts("own") + withKey, "own 2 [k] 4 |||"},
        {27, withKey, "shown 2 [k] 4 |||"},
        {31, withKey, "shown 2 [k] 4 |||"},
        {32, withKey + Texts("a b c d e f"), "shown 2 [k] 4 d|||corrected x:e\r\ncorrected y:f"},
        {33, withKey + Texts("a b c d e f g"), "shown 2 [k] 4 d|e|f|g"},
    };
    for (const auto& [version, fields, expected] : cases) {
        // The two zeros are the counts of the empty lists of checkers and table dumpers.
        const auto input =
            Load<QIVPlotInput>(version, Item("QIVPlotInput", version).Raw(fields).Int32(0).Int32(0));
        EXPECT_EQ(
            fmt::format("{} {} [{}] {} {}|{}|{}|{}", input.displayCondition.Text(),
                        static_cast<int>(input.event), input.key, input.keyModifiers, input.dragSnapY,
                        input.dragSnapXCorrected, input.dragSnapYCorrected, input.dragSnapProgram.Text()),
            expected)
            << "version " << version;
    }
}

TEST_F(PlotArchiveTest, AListTakesAnyPlotItemButNothingElse) {
    const auto withChild = [](const std::string& child) {
        // A parent with an empty name and condition and exactly one child. The child's own tag
        // decides whether the list takes it: a graph is a plot item, while a checker or a null
        // entry makes the whole load throw.
        return Bytes().Tag("QIVPlotItem").Text("").Text("").Int32(1).Raw(child).Str();
    };
    EXPECT_EQ(ObjectFromBytes<QIVPlotItem>(withChild(ObjectToBytes(QIVPlotGraph())))->items.Count(), 1);
    EXPECT_THROW(ObjectFromBytes(withChild(ObjectToBytes(QIVChecker()))), ArchiveError);
    EXPECT_THROW(ObjectFromBytes(withChild(Bytes().Null().Str())), ArchiveError);
}

}  // namespace
}  // namespace murvel::test
