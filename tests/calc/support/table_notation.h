// A short notation for tables, to build them in tests and to compare them afterwards:
//
//     globals: Period | 1; subjects: Group Name x[1] x[2] | 1 'Ann' 0 0.5 | 2 'Bob' 7 8; contracts:
//
// ";" separates tables and "|" records; the variable names come first. A value is a real (2, 0.5, Inf), an
// integer (2i), TRUE, FALSE or a text in single quotes. Variables named like x[1] x[2] make an array. Line
// breaks count as blanks. The Describe functions write the same notation with single blanks.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/context/multi_var_table.h"

namespace murvel::test {

// Each throws std::invalid_argument for a faulty description. Reals are read to the nearest double.
CValue MakeValue(std::string_view description);
CVarTable MakeTable(std::string_view description, std::string name = {});  // "a b | 1 2"

// No changes are collected yet. The scopes are written "globals subjects:2", outermost first; record 0 unless
// one is given.
CMultiVarTable MakeContext(std::string_view tables, std::string_view scopes = {}, int defaultIterations = 1);

std::string Describe(const CValue& value);
std::string Describe(const CVarTable& table);  // without its name
std::string Describe(const CMultiVarTable& context);

// "<no table>" when there is none.
std::string DescribeTable(const CMultiVarTable& context, std::string_view table);

// "globals:0 subjects:2"
std::string DescribeScopes(const CMultiVarTable& context);

// "subjects +3 ~0 ~1; globals ~0": the added and the changed records.
std::string DescribeChanges(const CMultiVarTable& context);

// One variable in every record; empty when the table or the variable is missing.
std::vector<double> NumbersOf(const CMultiVarTable& context, std::string_view table,
                              std::string_view variable);

}  // namespace murvel::test

namespace murvel {

// For the failure messages of tests.
void PrintTo(const CValue& value, std::ostream* out);

}  // namespace murvel
