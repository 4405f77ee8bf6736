/*
 * Pins down the byte layout of values, tables, contexts and change lists. Small helpers spell out
 * the expected bytes field by field; tests compare them with what Serialize() writes, then load
 * the same bytes and look at the object. Because the expectation is built independently of the
 * code that stores, a change made alike to storing and loading still fails here. Damaged variants
 * have to end in a particular archive error, and the last test covers the text dumps.
 */
#include <gmock/gmock.h>

#include "calc/context/multi_var_table.h"
#include "foundation/io/text_stream.h"
#include "foundation/objects/archive.h"
#include "tests/calc/support/table_notation.h"
#include "tests/support/app_test.h"
#include "tests/support/bytes.h"

namespace murvel::test {
namespace {

using Cause = ArchiveError::Cause;
using StoredFormTest = AppTest;

// The object is not const because the same Serialize() also loads.
template <typename T>
std::string Store(T& object) {
    return StoreToBytes([&](CVersionArchive& archive) { object.Serialize(archive); });
}

// With kFileVersion the bytes have to begin with the version number; by default there is none.
template <typename T>
T Load(const std::string& bytes, int version = kNoVersionWord) {
    T object;
    LoadFromBytes(
        bytes, [&](CVersionArchive& archive) { object.Serialize(archive); }, version);
    return object;
}

// A value is its class tag, the number of its type and then its content. The number repeats what
// the tag says, so the two can contradict each other in a damaged file.
std::string Real(double number) {
    return Bytes().Tag("CValueReal").Int32(1).Double(number).Str();
}

std::string Int(int number) {
    return Bytes().Tag("CValueInt").Int32(2).Int32(number).Str();
}

std::string String(std::string_view text) {
    return Bytes().Tag("CValueString").Int32(3).Text(text).Str();
}

std::string Boolean(int truth) {
    return Bytes().Tag("CValueBoolean").Int32(4).Int32(truth).Str();
}

// The leading 1 is the number of arrays. firstRow is the row of the first element among all
// variables of the table.
std::string ArrayX(double minimum, double maximum, double increment, int firstRow) {
    Bytes bytes;
    bytes.Int32(1).Tag("CVarArrayInfo").Text("x").Double(minimum).Double(maximum).Double(increment);
    return bytes.Int32(firstRow).Str();
}

// Rows are variables and columns are records. count is a field of its own beside them, so a test
// can make the three disagree.
std::string Matrix(int rows, int columns, int count, const std::string& cells) {
    return Bytes().Int32(rows).Int32(columns).Int32(count).Raw(cells).Str();
}

// The fields of a table with the one variable x[1] and one record.
struct TableBytes {
    // Each part is a separate string, so a test can replace one and keep the others valid; Str()
    // joins them in stored order.
    std::string names = Bytes().Int16(1).Text("x[1]").Str();
    std::string arrays = ArrayX(1, 1, 1, 0);
    std::string matrix = Matrix(1, 1, 1, Real(5));
    std::string name = Bytes().Text("t").Str();
    std::string defaults = Bytes().Int32(1).Raw(Real(0)).Str();

    std::string Str() const { return names + arrays + matrix + name + defaults; }
};

// The settings and the table of a context; its scopes follow.
Bytes ContextHead(const TableBytes& table = {}) {
    // The numbers are the default iterations, the automatic scope switched off and the count of
    // tables.
    return Bytes().Int32(4).Int32(0).Int32(1).Tag("CVarTable").Raw(table.Str());
}

TEST_F(StoredFormTest, TableCellsAreStoredVariableByVariable) {
    const char* description = "s b x[1] x[2] | 'a' TRUE 1.5 7i | '' FALSE 2.5 -8i";
    // Both cells of s come first, then those of b, and so on, 4 * 2 = 8 in all. The array starts
    // at row 2 because s and b take rows 0 and 1, so x[2] is found at row 3. The defaults follow
    // the types of the first record.
    const TableBytes expected{
        .names = Bytes().Int16(4).Text("s").Text("b").Text("x[1]").Text("x[2]").Str(),
        .arrays = ArrayX(1, 2, 1, 2),
        .matrix = Matrix(
            4, 2, 8,
            String("a") + String("") + Boolean(1) + Boolean(0) + Real(1.5) + Real(2.5) + Int(7) + Int(-8)),
        .defaults = Bytes().Int32(4).Raw(String("") + Boolean(0) + Real(0) + Int(0)).Str()};
    CVarTable table = MakeTable(description, "t");
    // Hex text keeps a failure readable where raw bytes would not be.
    EXPECT_EQ(ToHex(Store(table)), ToHex(expected.Str()));

    const CVarTable loaded = Load<CVarTable>(expected.Str());
    EXPECT_EQ(Describe(loaded), description);
    EXPECT_EQ(loaded.GetName(), "t");
    EXPECT_EQ(loaded.FindArrayElementRow("x", 2), 3);
}

TEST_F(StoredFormTest, CellsAndDefaultsKeepTheirOwnTypes) {
    const std::pair<std::string, const char*> cases[] = {
        {Matrix(1, 2, 2, Real(1) + String("a")), "x[1] | 1 | 'a' | 3i"},
        {Matrix(1, 1, 1, Real(1)), "x[1] | 1 | 3i"},
        {Matrix(1, 0, 0, ""), "x[1] | 3i"}};
    for (const auto& [matrix, afterNewRecord] : cases) {
        // The default is the integer 3 while the cells are real or text. Loading must not align
        // them: the cells come back unchanged and only the new record takes 3i.
        const TableBytes bytes{.matrix = matrix, .defaults = Bytes().Int32(1).Raw(Int(3)).Str()};
        CVarTable table = Load<CVarTable>(bytes.Str());
        EXPECT_EQ(ToHex(Store(table)), ToHex(bytes.Str()));
        table.AddRecord();
        EXPECT_EQ(Describe(table), afterNewRecord);
    }
}

TEST_F(StoredFormTest, ADamagedTableIsRefused) {
    const std::string none = Bytes().Int32(0).Str();
    // The matrices in turn have a row too many, a wrong count, a negative size, a null cell, a
    // type number that contradicts its tag, and a class that is no value. The two billion records
    // announce far more cells than the single one that follows; without variables, such a count is
    // refused outright. Then come missing defaults and arrays that need a second row, don't match
    // the name x[1], don't advance, are far too long or start beyond the last row. The last one
    // has a value where an array description belongs.
    const std::pair<TableBytes, Cause> cases[] = {
        {{.matrix = Matrix(2, 1, 2, Real(1) + Real(2))}, Cause::Generic},
        {{.matrix = Matrix(1, 2, 1, Real(1))}, Cause::Generic},
        {{.matrix = Matrix(1, -1, -1, "")}, Cause::Generic},
        {{.matrix = Matrix(1, 1, 1, Bytes().Null().Str())}, Cause::Generic},
        {{.matrix = Matrix(1, 1, 1, Bytes().Tag("CValueReal").Int32(3).Double(0).Str())}, Cause::Generic},
        {{.matrix = Matrix(1, 1, 1, Bytes().Tag("QIVObject").Str())}, Cause::BadSchema},
        {{.matrix = Matrix(1, 2'000'000'000, 2'000'000'000, Real(1)), .name = "", .defaults = ""},
         Cause::EndOfFile},
        {{Bytes().Int16(0).Str(), none, Matrix(0, 2'000'000'000, 0, ""), Bytes().Text("t").Str(), none},
         Cause::Generic},
        {{.defaults = none}, Cause::Generic},
        {{.arrays = ArrayX(1, 2, 1, 0)}, Cause::Generic},
        {{.arrays = ArrayX(2, 2, 1, 0)}, Cause::Generic},
        {{.arrays = ArrayX(1, 1, 0, 0)}, Cause::Generic},
        {{.arrays = ArrayX(1, 1e300, 1, 0)}, Cause::Generic},
        {{.arrays = ArrayX(1, 1, 1, 7)}, Cause::Generic},
        {{.arrays = Bytes().Int32(1).Raw(Real(0)).Str()}, Cause::BadSchema},
    };
    for (const auto& damaged : cases) {
        const std::string bytes = damaged.first.Str();
        EXPECT_EQ(ArchiveFailure([&] { Load<CVarTable>(bytes); }), damaged.second) << ToHex(bytes);
    }
}

TEST_F(StoredFormTest, AContextStoresSettingsTablesAndScopes) {
    Bytes expected = ContextHead();
    // Two scopes stand on records 3 and 0; then follow the number of scope names and the names
    // themselves, outermost first. globals needs no table of that name to be stored and loaded.
    expected.Int32(2).Int32(3).Int32(0).Int32(2);
    expected.Tag("CVarTableDescriptor")
        .Int32(1)
        .Text("globals")
        .Tag("CVarTableDescriptor")
        .Int32(1)
        .Text("t");
    CMultiVarTable context = MakeContext("t: x[1] | 5", "globals:3 t", 4);
    context.SetAutoScope(false);
    EXPECT_EQ(ToHex(Store(context)), ToHex(expected.Str()));

    const auto loaded = Load<CMultiVarTable>(expected.Str());
    EXPECT_EQ(DescribeScopes(loaded), "globals:3 t:0");
    EXPECT_EQ(loaded.FindArrayElementCell("x", 1), CValueReal(5));
    EXPECT_EQ(loaded.GetDefaultIterations(), 4);
    EXPECT_FALSE(loaded.GetAutoScope());

    // One record number but no scope name: the two lists must have equal length.
    const std::string recordWithoutScope = ContextHead().Int32(1).Int32(0).Int32(0).Str();
    EXPECT_EQ(ArchiveFailure([&] { Load<CMultiVarTable>(recordWithoutScope); }), Cause::Generic);
}

TEST_F(StoredFormTest, BeforeVersion12TheContextNamesItsTables) {
    const std::string version = Bytes().Int32(11).Str();
    // Version 11 has no name field in the table, so one loaded by itself gets a placeholder name.
    const TableBytes unnamed{.name = ""};
    EXPECT_EQ(Load<CVarTable>(version + unnamed.Str(), kFileVersion).GetName(), "___");

    // In this version the table names follow the tables as a list of their own, before the scopes,
    // and the context hands them to its tables.
    const std::string context = ContextHead(unnamed).Int16(1).Text("old").Int32(0).Int32(0).Str();
    EXPECT_EQ(Describe(Load<CMultiVarTable>(version + context, kFileVersion)), "old: x[1] | 5");
}

TEST_F(StoredFormTest, AChangeListSendsEachNameOnce) {
    QIVDBModificationArray changes = {{"subjects", "Profit", 3, CValueReal(1.5)},
                                      {"subjects", "Group", 3, CValueInt(2)},
                                      {"Group", "Profit", -1, std::nullopt}};
    Bytes expected;
    // The names come first, in the order of their first use: subjects 0, Profit 1, Group 2. Each
    // change is then its record, its value or null, and the indexes of table and variable. Group
    // is the variable of the second change and the table of the third, and both use index 2.
    expected.Int16(3).Text("subjects").Text("Profit").Text("Group").Int32(3);
    expected.Int32(3).Raw(Real(1.5)).Int32(0).Int32(1).Int32(3).Raw(Int(2)).Int32(0).Int32(2);
    expected.Int32(-1).Null().Int32(2).Int32(1);
    EXPECT_EQ(ToHex(Store(changes)), ToHex(expected.Str()));
    EXPECT_EQ(Load<QIVDBModificationArray>(expected.Str()), changes);

    // With a single name only index 0 is valid, so these two lie just outside on either side.
    for (const int index : {-1, 1}) {
        const auto bytes = Bytes().Int16(1).Text("t").Int32(1).Int32(0).Null().Int32(0).Int32(index).Str();
        EXPECT_EQ(ArchiveFailure([&] { Load<QIVDBModificationArray>(bytes); }), Cause::Generic);
    }
}

TEST_F(StoredFormTest, TextDumps) {
    MemorySink sink;
    TextWriter file(sink);
    // A tab separates the cells, so the one inside the text is written as \t within double quotes.
    // A table without variables still gets its line with the bare prefix.
    MakeContext("t: a s | 0.5 'x\ty' | 2 ''; empty:").WriteText(file, "P");
    EXPECT_EQ(sink.Take(),
              "P\tTABLE\tt\r\nP\ta\ts\r\nP\t0.5\t\"x\\ty\"\r\nP\t2\t\"\"\r\nP\tTABLE\tempty\r\nP\r\n");

    // Take() emptied the sink, so only the change list is compared here. Its prefix is followed by
    // a blank instead of a tab.
    QIVDBModificationArray{{"subjects", "Profit", 3, CValueReal(1.5)}}.WriteText(file, "P");
    EXPECT_EQ(sink.Take(), "P subjects\tProfit\t3\t1.5\r\n");
}

}  // namespace
}  // namespace murvel::test
