/*
 * Checks how size texts become pixels and how boxes share a screen. ResolveBoxSize turns one text
 * into a number, PlaceBox applies three such texts along one axis, and CutFreeRect places a box in
 * a rectangle and may shrink that rectangle for the next call.
 */
#include <limits>

#include "model/boxes/box_size.h"
#include "tests/calc/support/table_notation.h"
#include "tests/model/model_test.h"

namespace murvel::test {
namespace {

class BoxPlacement : public ModelTest {
protected:
    CMultiVarTable context = MakeContext("globals: w big odd | 30 Inf NaN", "globals");
};

TEST_F(BoxPlacement, ResolvesUnits) {
    // Percentages refer to the 10 passed below, so 33% is 3.3 and gives 3. Halves round upwards
    // (12.5 to 13, -0.5 to 0), NaN gives 0, and 25 has no unit and so no size.
    const std::vector<std::pair<const char*, std::optional<int>>> cases = {
        {"0", 0},
        {"0%", 0},
        {" 0 p ", 0},
        {"12.5p", 13},
        {"12.4 p", 12},
        {"-0.5p", 0},
        {"33%", 3},
        {"-33%", -3},
        {"w / 2 p", 15},
        {"odd p", 0},
        {"big %", std::numeric_limits<int>::max()},
        {"0x", 0},
        {"25", std::nullopt},
        {" ", std::nullopt},
    };
    for (const auto& [text, size] : cases) {
        EXPECT_EQ(ResolveBoxSize(10, text, context), size) << text;
    }
    EXPECT_THAT(TakeMessages(), testing::IsEmpty());
    EXPECT_EQ(ResolveBoxSize(10, "(1p", context), std::nullopt);
    EXPECT_THAT(TakeMessages(), testing::SizeIs(1));
}

TEST_F(BoxPlacement, PlacesAlongAnAxis) {
    struct Case {
        Interval free;
        const char *before, *size, *after;
        Interval placed;
    };
    // With only a size, half the rest, cut towards zero, is the margin on both sides: 103 in 100
    // leaves -3, hence -1 and 101. Three given sizes are scaled to fill the space: 10, 100 and 10
    // in 1000 put the edges at 83 and 916.
    const std::vector<Case> cases = {
        {{100, 300}, "", "", "", {100, 300}},
        {{100, 300}, "", "", "10%", {100, 280}},
        {{0, 1001}, "", "50%", "", {250, 751}},
        {{0, 100}, "", "103p", "", {-1, 101}},
        {{100, 300}, "", "50p", "10p", {240, 290}},
        {{100, 300}, "10p", "", "", {110, 300}},
        {{100, 300}, "10p", "", "20p", {110, 280}},
        {{100, 300}, "10p", "50p", "", {110, 160}},
        {{0, 1000}, "10p", "100p", "10p", {83, 916}},
        {{0, 100}, "60%", "60%", "60%", {33, 66}},
        {{100, 300}, "10p", "-30p", "10p", {100, 300}},
        {{100, 300}, "10p", "25", "", {110, 300}},
        {{100, 300}, "10p", "big p", "", {110, std::numeric_limits<int>::max()}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QIVWindow::PlaceBox(c.free, c.before, c.size, c.after, context), c.placed)
            << c.before << "|" << c.size << "|" << c.after;
    }
}

TEST_F(BoxPlacement, BoxesCutTheFreeSpaceForThoseThatFollow) {
    // The calls share this rectangle, so their order matters: the header takes 60 off the top,
    // then help 135 off the bottom.
    BoxRect free{0, 0, 800, 600};
    EXPECT_EQ(QIVHeaderWindow().CutFreeRect(free, context), (BoxRect{0, 0, 800, 60}));
    EXPECT_EQ(QIVHelpWindow().CutFreeRect(free, context), (BoxRect{0, 465, 800, 600}));
    EXPECT_EQ(QIVDialogWindow().CutFreeRect(free, context), (BoxRect{0, 60, 800, 465}));

    QIVWindow column;
    column.width = "200p";
    column.cutLeft = column.cutRight = true;
    // Centred in 800, the box covers 300 to 500; cutting both sides moves left to 500 and right to
    // 300.
    column.CutFreeRect(free, context);
    EXPECT_EQ(free, (BoxRect{500, 60, 300, 465}));
}

}  // namespace
}  // namespace murvel::test
