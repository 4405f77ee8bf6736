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
            // As many as the line has, which its TABs tell.
            const auto count = static_cast<std::size_t>(std::ranges::count(*line, kFieldSeparator)) + 1;
            std::vector<std::string> fields;
            fields.reserve(count);
            for (std::string_view rest = *line; fields.size() < count;) {
                fields.emplace_back(TakeUntil(rest, kFieldSeparator));
            }
            return fields;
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
    std::vector<std::string> subjectRow = ReadSubjectRow(file);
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
    // Both lists lose their first entry, the word "Subject" and the item names, in place rather than by a
    // copy.
    result.itemHeader = std::move(columns.front());
    columns.erase(columns.begin());
    result.answers = std::move(columns);
    subjectRow.erase(subjectRow.begin());
    result.subjects = std::move(subjectRow);
    for (std::size_t position = 0; position < result.subjects.size(); ++position) {
        const auto [number, isNew] = result.identifiers.Add(result.subjects[position]);
        if (isNew) {
            result.lastOfIdentifier.push_back(position);
        } else {
            result.lastOfIdentifier[number] = position;
        }
    }
    return result;
}

const std::string* SubjectAnswers::Find(std::string_view identifier) const {
    const std::size_t number = identifiers.Find(identifier);
    return number == TextIndex::kMissing ? nullptr : &answers[lastOfIdentifier[number]];
}

}  // namespace murvel
