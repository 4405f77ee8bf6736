// The parameter table in the text format: the "roles" block, and a "period" block with the cells of each row.
#pragma once

#include "model/parameters/game_param.h"
#include "model/text_format/text_block.h"

namespace murvel {

// `block` is that of the whole treatment. An import fills rows and roles that the table has already.
void DescribeParameterTable(TextBlock& block, CGameParam& table);

}  // namespace murvel
