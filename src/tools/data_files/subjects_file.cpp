#include "tools/data_files/subjects_file.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"
#include "tools/data_files/data_lines.h"

namespace murvel {
namespace {

// The fields of the "Subject" line, that word included; empty when there is no such line.
std::vector<std::string> ReadSubjectRow(LineReader& file) {
    while (const auto line = file.ReadLine()) {
        if (FirstField(*line) == strSubject) {
            const std::vector<std::string_view> fields = Split(*line, kFieldSeparator);
            return {fields.begin(), fields.end()};
        }
    }
    return {};
}

// Fields beyond the last column stay in it, TABs and all.
bool AddItem(std::string_view line, std::vector<std::string>& columns) {
    if (std::cmp_less(std::ranges::count(line, kFieldSeparator) + 1, columns.size())) {
        return false;
    }
    for (std::string& column : columns) {
        column += kFieldSeparator;
        column += &column == &columns.back() ? line : TakeUntil(line, kFieldSeparator);
    }
    return true;
}

}  // namespace

std::optional<SubjectAnswers> ReadSubjects(LineReader& file) {
    const std::vector<std::string> subjectRow = ReadSubjectRow(file);
    if (subjectRow.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> columns(subjectRow.size());
    while (const auto line = file.ReadLine()) {
        if (!IsBlankLine(*line) && !AddItem(*line, columns)) {
            return std::nullopt;
        }
    }

    SubjectAnswers result;
    result.itemHeader = std::move(columns.front());
    for (std::size_t i = 1; i < columns.size(); ++i) {
        result.subjects.push_back(subjectRow[i]);
        result.answers[subjectRow[i]] = std::move(columns[i]);
    }
    return result;
}

}  // namespace murvel
