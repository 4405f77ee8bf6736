// The tables of a context keep their order and are found by name, however many come and go.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "calc/context/guards.h"
#include "calc/context/multi_var_table.h"
#include "foundation/objects/archive.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

class TableListTest : public AppTest {
protected:
    // Each table holds its number of creation in "n", so that tables of the same name can be told apart.
    void Add(const std::string& name) {
        CVarTable table;
        table.SetValue("n", table.AddRecord(), CValueReal(++m_created));
        context.AddTable(name, std::move(table));
        expected.push_back({name, m_created});
    }

    void Remove(const std::string& name) {
        const auto first = std::ranges::find(expected, name, &Entry::name);
        const std::optional<CVarTable> removed = context.RemoveTable(name);
        ASSERT_EQ(removed.has_value(), first != expected.end()) << name;
        if (removed) {
            EXPECT_EQ(removed->GetCell("n", 0), CValueReal(first->number)) << name;
            expected.erase(first);
        }
    }

    // Every position holds the table expected there, and every name leads to the first of its tables.
    void ExpectTables(const CMultiVarTable& tables, const std::vector<std::string>& names) const {
        ASSERT_EQ(tables.GetTableCount(), std::ssize(expected));
        for (int index = 0; index < tables.GetTableCount(); ++index) {
            ASSERT_EQ(tables.GetTableName(index), expected[index].name) << index;
            ASSERT_EQ(tables.GetTable(index).GetCell("n", 0), CValueReal(expected[index].number)) << index;
        }
        for (const std::string& name : names) {
            const auto first = std::ranges::find(expected, name, &Entry::name);
            const CVarTable* found = tables.FindTable(name);
            ASSERT_EQ(found != nullptr, first != expected.end()) << name;
            if (found) {
                ASSERT_EQ(found->GetCell("n", 0), CValueReal(first->number)) << name;
            }
        }
    }

    struct Entry {
        std::string name;
        double number;
    };

    CMultiVarTable context;
    std::vector<Entry> expected;

private:
    double m_created = 0;
};

// Removals in the front, the middle and the back, with names repeated, between additions and reads; the
// removals outnumber the tables now and then, which packs the list anew.
TEST_F(TableListTest, OrderAndNamesHoldThroughAdditionsAndRemovals) {
    std::vector<std::string> names;
    for (int name = 0; name < 40; ++name) {
        names.push_back(fmt::format("t{}", name));
    }
    unsigned state = 12345;
    const auto next = [&state](unsigned below) {
        state = state * 1103515245 + 12345;
        return (state >> 16) % below;
    };
    for (int step = 0; step < 3000; ++step) {
        const std::string& name = names[next(names.size())];
        // Growing for a while, then shrinking to nothing, then growing again.
        const bool grows = (step / 500) % 2 == 0;
        if (next(4) < (grows ? 3u : 1u)) {
            Add(name);
        } else {
            Remove(name);
        }
        if (step % 7 == 0) {
            ExpectTables(context, names);
        }
    }
    ExpectTables(context, names);
    ExpectTables(CMultiVarTable(context), names);
    // Taken out, they come in their order, past the places of the removed ones, and leave none behind.
    const std::vector<std::unique_ptr<CVarTable>> taken = context.TakeTables();
    ASSERT_EQ(taken.size(), expected.size());
    for (std::size_t index = 0; index < taken.size(); ++index) {
        EXPECT_EQ(taken[index]->GetName(), expected[index].name) << index;
        EXPECT_EQ(taken[index]->GetCell("n", 0), CValueReal(expected[index].number)) << index;
    }
    expected.clear();
    ExpectTables(context, names);
    Add("t0");
    ExpectTables(context, names);
}

TEST_F(TableListTest, CreatingFindsTheFirstOfTheNameAndRetiringAppends) {
    for (const char* name : {"a", "b", "a", "c"}) {
        Add(name);
    }
    EXPECT_EQ(context.FindTable("a")->GetCell("n", 0), CValueReal(1));
    Remove("a");
    EXPECT_EQ(context.FindTable("a")->GetCell("n", 0), CValueReal(3));
    EXPECT_EQ(context.CreateTable("a").GetCell("n", 0), CValueReal(3));
    context.RetireTable("b");
    context.RetireTable("c");
    ASSERT_EQ(context.GetTableCount(), 3);
    EXPECT_EQ(context.GetTableName(0), "a");
    EXPECT_EQ(context.GetTableName(1), "OLDb");
    EXPECT_EQ(context.GetTableName(2), "OLDc");
    EXPECT_EQ(context.FindTable("b"), nullptr);
    EXPECT_EQ(context.FindTable("OLDc")->GetCell("n", 0), CValueReal(4));
}

TEST_F(TableListTest, StoredTablesComeBackInOrderAndByName) {
    for (const char* name : {"a", "b", "a", "c", "d"}) {
        Add(name);
    }
    Remove("b");
    Remove("a");
    const std::string stored = StoreToBytes([&](CVersionArchive& archive) { context.Serialize(archive); });
    CMultiVarTable loaded;
    LoadFromBytes(stored, [&](CVersionArchive& archive) { loaded.Serialize(archive); });
    ExpectTables(loaded, {"a", "b", "c", "d"});
}

// A scope stands for the first table of its name, or in check mode for the table that "OLD" leads to.
TEST_F(TableListTest, ScopesFollowTheTablesOfTheirName) {
    for (int table = 0; table < 100; ++table) {
        Add(fmt::format("t{}", table));
    }
    context.SetScopes2("t", 0, "OLDt", 0);
    context.OpenCurrentTableScope();
    EXPECT_EQ(context.ResolveScope(2)->table, nullptr);
    Add("t");
    EXPECT_EQ(context.ResolveScope(2)->table, context.FindTable("t"));
    EXPECT_EQ(context.ResolveScope(1)->table, nullptr);
    {
        const CCheckModeLock check(context);
        EXPECT_EQ(context.ResolveScope(1)->table, context.FindTable("t"));
        EXPECT_EQ(context.ResolveScope(0)->table, context.FindTable("t"));
        Add("OLDt");
        EXPECT_EQ(context.ResolveScope(1)->table, context.FindTable("OLDt"));
        EXPECT_EQ(context.ResolveScope(0)->table, context.FindTable("OLDt"));
        Remove("OLDt");
        EXPECT_EQ(context.ResolveScope(0)->table, context.FindTable("t"));
    }
    Remove("t");
    EXPECT_EQ(context.ResolveScope(2)->table, nullptr);
    EXPECT_EQ(context.ResolveScope(0)->table, nullptr);
}

}  // namespace
}  // namespace murvel::test
