#include "model/boxes/window.h"

#include <cmath>
#include <optional>
#include <utility>

#include "calc/context/guards.h"
#include "calc/language/text_functions.h"
#include "foundation/text/standard_names.h"
#include "model/boxes/box_size.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithSizeTexts = 4;
constexpr int kFirstVersionWithDisplayCondition = 18;

std::string ConvertOldPosition(double size, bool isFraction) {
    return isFraction ? FormatFixed(size * 100, 1) + " %" : FormatFixed(size, 0) + " p";
}

// In reals, so that no size can overflow.
struct Stretch {
    double start;
    double end;
};

Stretch Place(Stretch free, std::optional<double> before, std::optional<double> size,
              std::optional<double> after) {
    const Stretch inner{free.start + before.value_or(0), free.end - after.value_or(0)};
    if (!size) {
        return inner;
    }
    if (before && after) {
        const double total = *before + *size + *after;
        if (total <= 0) {
            return free;
        }
        const double scale = (free.end - free.start) / total;
        return {free.start + *before * scale, free.end - *after * scale};
    }
    if (before) {
        return {inner.start, inner.start + *size};
    }
    if (after) {
        return {inner.end - *size, inner.end};
    }
    const double margin = std::trunc((free.end - free.start - *size) / 2);
    return {free.start + margin, free.end - margin};
}

}  // namespace

Interval QIVWindow::PlaceBox(Interval free, std::string_view before, std::string_view size,
                             std::string_view after, CMultiVarTable& context) {
    const Stretch space{static_cast<double>(free.start), static_cast<double>(free.end)};
    const int extent = ToInteger(space.end - space.start);
    // One after the other, since the texts may draw random numbers.
    const std::optional<double> beforeValue = ResolveBoxSize(extent, before, context);
    const std::optional<double> sizeValue = ResolveBoxSize(extent, size, context);
    const std::optional<double> afterValue = ResolveBoxSize(extent, after, context);
    const Stretch placed = Place(space, beforeValue, sizeValue, afterValue);
    return {ToInteger(placed.start), ToInteger(placed.end)};
}

BoxRect QIVWindow::CutFreeRect(BoxRect& free, CMultiVarTable& context) const {
    const Interval across = PlaceBox({free.left, free.right}, left, width, right, context);
    const Interval down = PlaceBox({free.top, free.bottom}, top, height, bottom, context);
    const BoxRect box{across.start, down.start, across.end, down.end};
    if (cutLeft) {
        free.left = box.right;
    }
    if (cutRight) {
        free.right = box.left;
    }
    if (cutTop) {
        free.top = box.bottom;
    }
    if (cutBottom) {
        free.bottom = box.top;
    }
    return box;
}

void QIVWindow::ResetPlacement() {
    for (std::string* text : {&left, &right, &width, &top, &bottom, &height}) {
        text->clear();
    }
    cutLeft = cutRight = cutTop = cutBottom = false;
    displayCondition = {};
}

void QIVWindow::DockAtBottom(std::string stripHeight) {
    bottom = "0p";
    height = std::move(stripHeight);
    cutBottom = true;
}

void QIVWindow::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                     NodePath& path) const {
    DeclareBoxVariables(target, source);
    QIVStageTreeItem::DeclareUsedVariables(target, source, path);
}

void QIVWindow::DeclareBoxVariables(CMultiVarTable& target, const CMultiVarTable& source) const {
    const CScopeSaver savedScopes(target);
    target.SetScopes2(strGlobals, 0, strSubjects, 0);
    DeclareConditionVariables(displayCondition, target, source);
    for (const std::string* text : {&left, &right, &width, &top, &bottom, &height}) {
        std::string unit;
        if (const auto expression = ParseSizeWithUnit(*text, unit)) {
            expression->DeclareVariables(target, source);
        }
    }
}

void QIVWindow::Serialize(CVersionArchive& archive) {
    archive.Text(name);
    if (archive.GetVersion() < kFirstVersionWithSizeTexts) {
        ReadNumericPlacement(archive);
        return;
    }
    for (bool* flag : {&hasFrame, &cutLeft, &cutRight, &cutTop, &cutBottom}) {
        SerializeWord(archive, *flag);
    }
    for (std::string* text : {&left, &right, &width, &top, &bottom, &height}) {
        archive.Text(*text);
    }
    if (archive.GetVersion() >= kFirstVersionWithDisplayCondition) {
        SerializeText(archive, displayCondition);
    }
}

// The oldest boxes sit in a corner of the free space.
void QIVWindow::ReadNumericPlacement(CVersionArchive& archive) {
    const auto readFlag = [&archive] { return archive.Read<std::uint16_t>() != 0; };
    const bool atTop = readFlag();
    const bool atLeft = readFlag();
    const bool cutsVertically = readFlag();
    const bool cutsHorizontally = readFlag();
    hasFrame = readFlag();
    const bool widthIsFraction = readFlag();
    const bool heightIsFraction = readFlag();

    ResetPlacement();
    width = ConvertOldPosition(archive.Read<float>(), widthIsFraction);
    height = ConvertOldPosition(archive.Read<float>(), heightIsFraction);
    (atLeft ? left : right) = "0 p";
    (atTop ? top : bottom) = "0 p";
    (atLeft ? cutLeft : cutRight) = cutsHorizontally;
    (atTop ? cutTop : cutBottom) = cutsVertically;
}

}  // namespace murvel
