// A session's subjects file, which has one line per questionnaire item and one column per subject, turned
// around into each subject's answers.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/io/text_stream.h"

namespace murvel {

struct SubjectAnswers {
    // The names of the items, each after a TAB.
    std::string itemHeader;
    // The identifiers in the order of the file.
    std::vector<std::string> subjects;
    // Each subject's value for every item, each after a TAB.
    std::unordered_map<std::string, std::string> answers;
};

// Nothing when the file has no "Subject" line, or an item lacks a subject's value.
std::optional<SubjectAnswers> ReadSubjects(LineReader& file);

}  // namespace murvel
