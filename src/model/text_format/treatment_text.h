// A whole treatment in the text format. `formats` must hold those of AddStageFormats and AddBoxFormats and of
// the plots; plotquest/text_format/document_text.h has the entry points that see to this.
#pragma once

#include <memory>
#include <string_view>

#include "model/text_format/export_file.h"
#include "model/text_format/import_file.h"
#include "model/text_format/node_format.h"
#include "model/treatment/treatment.h"

namespace murvel {

// The first word of the file.
inline constexpr std::string_view kTreatmentKeyword = "treatment";

void WriteTreatmentText(QIVExportFile& out, const NodeFormats& formats, const CPGXGameParam& treatment,
                        std::string_view title);

// Reads what follows the first word. Null after an error, which has then been shown.
std::unique_ptr<CPGXGameParam> ReadTreatmentText(QIVImportFile& in, const NodeFormats& formats);

}  // namespace murvel
