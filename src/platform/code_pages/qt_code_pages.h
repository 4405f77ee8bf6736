// The Windows code pages, through Qt's codecs.
#pragma once

#include "foundation/app/outside_world.h"

namespace murvel {

// Windows-1258 gets Vietnamese letters split into base letter and tone mark, and Windows-1251 the usual
// stand-ins for the Mongolian letters that it lacks. An unknown code page counts as 1252.
class QtCodePages : public CodePages {
public:
    std::string Decode(std::string_view text, int codePage) const override;
    std::optional<std::string> Encode(std::string_view utf8, int codePage) const override;
};

}  // namespace murvel
