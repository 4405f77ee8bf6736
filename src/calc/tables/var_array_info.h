// Array variables: their bounds, and the names of their elements. An array x is a run of ordinary variables
// x[1], x[2], ... together with one CVarArrayInfo.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace murvel {

// The indexes of an array, or the values of an iterator: the minimum, and one increment more each time until
// the maximum is passed by more than half an increment.
struct IndexRange {
    double minimum = 1;
    double maximum = 1;
    double increment = 1;

    // Nothing when there would be more than `limit` values, or the sum stops advancing.
    std::optional<int> Count(int limit) const;

    // Only for a range that has a Count. The values are summed one increment at a time, and the rounding
    // error of that sum shows in the names of array elements.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (double value = minimum; value <= End(); value += increment) {
            visit(value);
        }
    }

    double End() const { return maximum + increment * 0.5; }

    friend bool operator==(const IndexRange&, const IndexRange&) = default;
};

struct CVarArrayInfo {
    std::string name;  // without brackets
    IndexRange range;
    std::vector<int> rows;  // of the elements in their table, by ascending index

    // The row of the element nearest to the index, ties going up; an index outside the bounds is clamped.
    // -1 for NaN and for an array without elements.
    int FindRow(double index) const;

    // The row of the element that has this very index, rounding noise aside, or -1.
    int FindExactRow(double index) const;

    double IndexOfElement(int element) const { return range.minimum + element * range.increment; }
};

// An element text such as "x[i+1]", with its index evaluated.
struct ArrayElement {
    std::string array;
    double index = 0;
};

// "x[0.5]"
std::string ElementName(std::string_view array, double index);

// The names of all elements; nothing when there would be more than `limit`, or two alike.
std::optional<std::vector<std::string>> ElementNames(std::string_view array, IndexRange range, int limit);

// The reverse of ElementName: nothing unless the brackets hold a plain number.
std::optional<ArrayElement> ParseElementName(std::string_view name);

}  // namespace murvel
