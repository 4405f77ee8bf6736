// Texts and pictures whose sizes can be worked out by hand.
#pragma once

#include <algorithm>
#include <map>

#include "clientview/plots/drawing/plot_resources.h"
#include "foundation/text/text.h"

namespace murvel::test {

class FixedPlotResources : public PlotResources {
public:
    static constexpr int kByteWidth = 6;
    static constexpr int kLineHeight = 10;

    struct Picture : PlotPicture {
        explicit Picture(Size size) : size(size) {}
        Size GetSize() const override { return size; }

        Size size;
    };

    // The widest line sets the width, and every line adds to the height: "ab\nabc" measures 18 by
    // 20. Bytes are counted, not characters, so a character stored in two bytes is 12 wide.
    Size MeasureText(std::string_view text, const PlotFont& /*font*/) override {
        Size size;
        for (const std::string_view line : Split(text, '\n')) {
            size = {std::max(size.width, static_cast<int>(line.size()) * kByteWidth),
                    size.height + kLineHeight};
        }
        return size;
    }

    // Nothing is read from disk: a picture exists if the test has entered its size in `files`, and
    // otherwise the result is null. Failed attempts count in `loads` as well.
    std::shared_ptr<const PlotPicture> LoadPicture(const std::filesystem::path& file) override {
        ++loads;
        const auto found = files.find(file);
        return found != files.end() ? std::make_shared<Picture>(found->second) : nullptr;
    }

    std::map<std::filesystem::path, Size> files;
    int loads = 0;
};

}  // namespace murvel::test
