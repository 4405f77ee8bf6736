// The two tools that bring the questionnaire answers of a subjects file into the shape of a table.
#pragma once

#include "tools/data_files/output_file.h"

namespace murvel {

// Writes <data>_sbj.xls beside each data file: its lines with the answers of the subject in their "Subject"
// column. The subjects file is sought in the working directory, or else asked for.
void JoinSbjFile(PathSpan dataFiles);

// Writes <session>_trans.xls beside each subjects file, with one line per subject.
void TransposeSbjFiles(PathSpan subjectsFiles);

}  // namespace murvel
