// Which numbers of subjects, groups and periods a treatment may be given, by hand or by an import.
#pragma once

#include <optional>
#include <string_view>

#include "model/parameters/gen_param.h"

namespace murvel {

// The message for the first count that is not allowed.
std::optional<std::string_view> FindCountError(const CGenParam& parameters);

}  // namespace murvel
