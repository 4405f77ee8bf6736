/*
 * Carries the parameter table between memory and text, one function for each level: table, roles,
 * role, period, cell. When writing, a function loops over all its elements and writes a keyword, a
 * heading and a nested block for each. When reading, it is called once for each keyword met, turns
 * the heading into an index counted from 0 and enters the block of that one element. A heading
 * that names no element is reported and its block is not entered, and since the file seems to have
 * ended after an error, the enclosing blocks then run out by themselves.
 */
#include "model/text_format/parameter_text.h"

#include <utility>

#include <fmt/format.h>

#include "foundation/text/numbers.h"

namespace murvel {
namespace {

constexpr std::string_view kRolePrefix = "S ";

// What an import says about a number, counted from 1, that names no role, period or subject.
struct NumberErrors {
    // For a heading in which no number was found, such as "S3", which lacks the space of the role
    // prefix.
    std::string_view missing;
    std::string_view tooSmall;
    std::string_view tooLarge;
};

constexpr NumberErrors kRoleErrors = {"Illegal rolename (must be \"S\" followed by space and number)",
                                      "Rolenumber must be positive.",
                                      "Rolenumber must not be greater than the number of subjects."};
constexpr NumberErrors kPeriodErrors = {
    "Illegal periodname (must be number or \"P\" or \"Trial \" followed by number)",
    "periodnumber must be positive.", "periodnumber must not be greater than the number of periods."};
// The number of a subject stands bare in the file, so a missing one gets the same message as one
// that is too small.
constexpr NumberErrors kSubjectErrors = {"subject number must be positive.",
                                         "subject number must be positive.",
                                         "subject number must not be greater than the number of subjects."};

// The index, counted from 0, or nothing after the error.
std::optional<int> IndexOf(QIVImportFile& in, std::optional<int> number, int count,
                           const NumberErrors& errors) {
    // With a count of 3, the number 3 gives index 2, 0 is too small and 4 is too large. With a
    // count of 0 no number passes, and 1 is already too large.
    if (number && *number >= 1 && *number <= count) {
        return *number - 1;
    }
    in.ReportError(!number ? errors.missing : *number < 1 ? errors.tooSmall : errors.tooLarge);
    return std::nullopt;
}

std::optional<int> ReadRoleIndex(QIVImportFile& in, const CGameParam& table) {
    const std::optional<std::string> name = in.ReadQuotedString();
    if (!name) {
        in.ReportError("Missing rolename");
        return std::nullopt;
    }
    // "S 3" gives 3 and so index 2. Without the prefix the rest is not parsed at all, which leads
    // to the error for a missing number.
    const std::optional<int> number =
        name->starts_with(kRolePrefix) ? ParseLeadingInteger(name->substr(kRolePrefix.size())) : std::nullopt;
    return IndexOf(in, number, table.GetNumSubjects(), kRoleErrors);
}

std::optional<int> ReadRowIndex(QIVImportFile& in, const CGameParam& table) {
    const std::optional<std::string> name = in.ReadQuotedString();
    if (!name) {
        in.ReportError("Missing periodname");
        return std::nullopt;
    }
    const int practicePeriods = table.GetNumPracticePeriods();
    // The prefixes of practice periods are tried before the bare number, and the first that fits
    // decides: "P2" and "Trial 2" both mean row 1, and neither is ever looked up among the paid
    // periods.
    for (const std::string_view prefix : {"P", "Trial "}) {
        if (name->starts_with(prefix)) {
            return IndexOf(in, ParseLeadingInteger(name->substr(prefix.size())), practicePeriods,
                           kPeriodErrors);
        }
    }
    const std::optional<int> paid =
        IndexOf(in, ParseLeadingInteger(*name), table.GetNumActualPeriods(), kPeriodErrors);
    if (!paid) {
        return std::nullopt;
    }
    // A negative number of practice periods leaves out the rows of the first paid periods.
    if (practicePeriods + *paid < 0) {
        in.ReportError(fmt::format("periodnumber must be at least {}.", table.GetPeriodNumber(0)));
        return std::nullopt;
    }
    // Practice rows come first in the table. With 2 practice periods the name "3" has paid index 2
    // and stands in row 4; with -2 it stands in row 0, while "2" would give -1 and has been
    // refused above.
    return practicePeriods + *paid;
}

// The heading says which role it is, so a name of the user's own needs an entry.
std::string RoleHeading(int subject) {
    // The counterpart of ReadRoleIndex: subject 0 becomes "S 1", which is read back as 0.
    return fmt::format("{}{}", kRolePrefix, subject + 1);
}

void NestRole(const TextBlock& outer, CGameParam& table, int subject) {
    // The role is looked up once, outside the description, because an import runs the description
    // again for every entry in the block.
    outer.Nested([&role = table.GetRole(subject), subject](TextBlock& block) {
        if (block.WritesIf(role.text != RoleHeading(subject))) {
            // Written even when empty, because an empty name also differs from the heading. Left
            // out, it could not be told from a role that kept the name "S 1".
            block.String("name", role.text, IfEmpty::Written);
        }
        block.Program(role.program);
    });
}

void DescribeRoles(TextBlock& block, CGameParam& table) {
    if (!block.IsReading()) {
        for (int subject = 0; subject < table.GetNumSubjects(); ++subject) {
            block.Out().WriteKeyword("role");
            block.Out().WriteQuoted(RoleHeading(subject));
            NestRole(block, table, subject);
        }
    } else if (!block.Takes("role")) {
        // The keyword stays untaken, so the block would go on to call it an unknown identifier.
        // Only the first error is shown, hence this more exact message wins.
        block.In().ReportError("The \"roles\"-part can only contain \"role\"s.");
    } else if (const std::optional<int> subject = ReadRoleIndex(block.In(), table)) {
        NestRole(block, table, *subject);
    }
}

void NestCell(const TextBlock& outer, CPGXSubjectParam& cell) {
    outer.Nested([&cell](TextBlock& block) {
        block.String("name", cell.text);
        block.Integer("group", cell.group);
        block.Program(cell.program);
    });
}

// An import calls this for each keyword of a period, including those that "prompt" or the program
// has taken already. A keyword other than "subject" is therefore passed over here and left for the
// caller to judge.
void DescribeCells(TextBlock& block, CGameParam& table, int row) {
    if (!block.IsReading()) {
        for (int subject = 0; subject < table.GetNumSubjects(); ++subject) {
            block.Out().WriteKeyword("subject");
            block.Out().WriteToken(std::to_string(subject + 1));
            // Asking for a changeable cell would create it.
            NestCell(block, ForExport(std::as_const(table).GetCell(row, subject)));
        }
    } else if (block.Takes("subject")) {
        QIVImportFile& in = block.In();
        if (const std::optional<int> subject =
                IndexOf(in, in.ReadInt(), table.GetNumSubjects(), kSubjectErrors)) {
            // An import wants the changeable cell, even if that creates it, since its entries are
            // about to be filled in.
            NestCell(block, table.GetCell(row, *subject));
        }
    }
}

void NestPeriod(const TextBlock& outer, CGameParam& table, int row) {
    outer.Nested([&table, row](TextBlock& block) {
        CPGXPeriodParam& period = table.GetPeriodRow(row);
        block.String("prompt", period.prompt);
        block.Program(period.program);
        DescribeCells(block, table, row);
        // Has to stay behind the other entries, which must all have had their chance to take the
        // keyword.
        if (block.UnknownKeyword() != nullptr) {
            block.In().ReportError("Illegal parameter in  period.");
        }
    });
}

}  // namespace

// The block also holds entries that are not part of the table, so a keyword other than "roles" and
// "period" is left untaken without an error.
void DescribeParameterTable(TextBlock& block, CGameParam& table) {
    const auto describeRoles = [&table](TextBlock& inner) { DescribeRoles(inner, table); };
    if (!block.IsReading()) {
        block.Out().WriteKeyword("roles");
        block.Nested(describeRoles);
        for (int row = 0; row < table.GetNumPeriods(); ++row) {
            block.Out().WriteKeyword("period");
            // The heading is the row's own text, and ReadRowIndex has to find the same row from it
            // later.
            block.Out().WriteQuoted(table.GetPeriodRow(row).text);
            NestPeriod(block, table, row);
        }
    } else if (block.Takes("roles")) {
        block.Nested(describeRoles);
    } else if (block.Takes("period")) {
        if (const std::optional<int> row = ReadRowIndex(block.In(), table)) {
            NestPeriod(block, table, *row);
        }
    }
}

}  // namespace murvel
