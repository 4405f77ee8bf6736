// A session's subjects file, which has one line per questionnaire item and one column per subject, turned
// around into each subject's answers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/io/text_stream.h"
#include "tools/data_files/text_index.h"

namespace murvel {

struct SubjectAnswers {
    // The names of the items, each after a TAB.
    std::string itemHeader;
    // The identifiers in the order of the file, which may repeat one.
    std::vector<std::string> subjects;
    // Each subject's value for every item, each after a TAB, in the order of `subjects`.
    std::vector<std::string> answers;
    // For each identifier, the position of its last subject: a later equal identifier replaces an earlier.
    TextIndex identifiers;
    std::vector<std::size_t> lastOfIdentifier;

    // The answers of the last subject of that identifier, or null.
    const std::string* Find(std::string_view identifier) const;
};

// Nothing when the file has no "Subject" line, or an item lacks a subject's value.
std::optional<SubjectAnswers> ReadSubjects(LineReader& file);

}  // namespace murvel
