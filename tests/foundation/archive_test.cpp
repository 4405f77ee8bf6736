/*
 * Pins down the byte layout of stored objects and how reading behaves when the bytes are damaged,
 * cut short or claim too much. The two record classes name their fields once, in Serialize, which
 * both stores and loads depending on the archive's direction. FilledObject and kEveryFieldBytes
 * are the same record as an object and as bytes, so a change to a field, its order or its value
 * must be made in both, and in the byte offsets that the damage test uses. Later tests cover deep
 * copies and matrices.
 */
#include "foundation/objects/archive.h"

#include <gmock/gmock.h>

#include "foundation/objects/arrays.h"
#include "foundation/objects/class_registry.h"
#include "foundation/objects/object_array.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/support/app_test.h"
#include "tests/support/bytes.h"

namespace murvel::test {
namespace {

using Cause = ArchiveError::Cause;
using testing::ElementsAre;
using testing::StrEq;
using testing::ThrowsMessage;

struct Branch : QIVObject {
    MURVEL_PERSISTENT("Branch")

    void Serialize(CVersionArchive& archive) override {
        archive.Text(name);
        // A null child takes one byte, 01, in place of a tagged object, and keeps its position in
        // the array.
        archive.ObjectArray(children, Nulls::Allowed);
    }

    std::string name;
    QIVObArray<Branch> children;
};

struct EveryField : QIVObject {
    MURVEL_PERSISTENT("EveryField")
    enum class Side { Left, Right };

    void Serialize(CVersionArchive& archive) override {
        archive.Byte(byte);
        archive.Int16(word);
        archive.Int32(number);
        archive.Int64(time);
        archive.Float(single);
        archive.Double(real);
        archive.Flag32(flag);
        // Side::Right is the greatest value accepted: a stored 2 makes loading fail.
        archive.Enum32(side, Side::Right);
        // The reserved fields have no member behind them. They store as four zero bytes and an
        // empty text, and hold the places of the fields that follow.
        archive.Reserved32();
        archive.ReservedText();
        archive.TextList(texts);
        archive.Int32Array(numbers);
        archive.DoubleArray(reals);
        archive.Object(branch);
    }

    std::uint8_t byte = 0;
    std::int16_t word = 0;
    std::int32_t number = 0;
    std::int64_t time = 0;
    float single = 0;
    double real = 0;
    bool flag = false;
    Side side = Side::Left;
    std::vector<std::string> texts;
    CLongArray numbers;
    CDoubleArray reals;
    OwnedPtr<Branch> branch;
};

// Numbers are little-endian: 0x01020304 is 04 03 02 01. An object starts with 00, the length of
// its class name and the name; a null one is 01 alone. The text list counts in 16 bits, the arrays
// in 32, so 02 00 begins two texts and 02 00 00 00 two numbers.
const std::string kEveryFieldBytes =
    Hex("00 0A 'EveryField'  C8  FE FF  04 03 02 01  00 00 00 00 01 00 00 00  00 00 C0 3F  00 00 00 00 00 00 "
        "00 C0"
        "01 00 00 00  01 00 00 00  00 00 00 00  00  02 00 01 'a' 02 'bc'  02 00 00 00 05 00 00 00 FF FF FF FF"
        "01 00 00 00 00 00 00 00 00 00 F0 3F"
        "00 06 'Branch' 01 'r' 02 00 00 00  01  00 06 'Branch' 00 00 00 00 00");

EveryField FilledObject() {
    EveryField object;
    object.byte = 200;
    object.word = -2;
    object.number = 0x01020304;
    object.time = 0x100000000;
    object.single = 1.5;
    object.real = -2;
    object.flag = true;
    object.side = EveryField::Side::Right;
    object.texts = {"a", "bc"};
    object.numbers = {5, -1};
    object.reals = {1};
    object.branch = std::make_unique<Branch>();
    object.branch->name = "r";
    object.branch->children.push_back(nullptr);
    object.branch->children.AddNew();
    return object;
}

// Each level is an unnamed Branch with one child, and the innermost child is null: depth 2 is a
// Branch in a Branch that holds a null.
std::string NestedBranches(int depth) {
    Bytes bytes;
    for (int level = 0; level < depth; ++level) {
        bytes.Tag("Branch").Text("").Int32(1);
    }
    return bytes.Null().Str();
}

std::string LoadText(std::string_view bytes) {
    return LoadFromBytes(bytes, [](CVersionArchive& archive) { return archive.ReadText(); });
}

// Takes a copy because Serialize also loads and so is not const.
template <typename T>
std::string Stored(T value) {
    return StoreToBytes([&](CVersionArchive& archive) { value.Serialize(archive); });
}

template <typename T>
T Loaded(std::string_view bytes) {
    T value;
    LoadFromBytes(bytes, [&](CVersionArchive& archive) { value.Serialize(archive); });
    return value;
}

class Archive : public AppTest {
protected:
    // Loading creates objects by their stored class name, so both must be registered before a test
    // reads one.
    Archive() { RegisterClasses<Branch, EveryField>(); }
};

TEST_F(Archive, EveryKindOfFieldHasItsLayout) {
    EXPECT_EQ(ToHex(ObjectToBytes(FilledObject())), ToHex(kEveryFieldBytes));
    EXPECT_EQ(ObjectToBytes(QIVObject()), Hex("00 09 'QIVObject'"));

    TricklingSource source(kEveryFieldBytes);
    CVersionArchive archive(source, kNoVersionWord);
    // Storing again what was read checks every loaded field at once. The position then shows that
    // reading took no byte more or less than the record.
    EXPECT_EQ(ToHex(ObjectToBytes(*ReadTaggedObject(archive))), ToHex(kEveryFieldBytes));
    EXPECT_EQ(archive.Position(), kEveryFieldBytes.size());
    EXPECT_TRUE(archive.AtEnd());
}

TEST_F(Archive, VersionWord) {
    const auto version = [](CVersionArchive& archive) { return archive.GetVersion(); };
    EXPECT_EQ(StoreToBytes(version, kFileVersion), Hex("26 00 00 00"));
    EXPECT_EQ(StoreToBytes(version, kNoVersionWord), "");
    // The version written is 38 (26 hex). An older 37 is accepted and reported as it stands, while
    // 39 is refused. Without a version word nothing is stored, and loading reports 999999999.
    EXPECT_EQ(LoadFromBytes(Hex("25 00 00 00"), version, kFileVersion), 37);
    EXPECT_EQ(LoadFromBytes("", version), 999999999);
    EXPECT_THAT([&] { LoadFromBytes(Hex("27 00 00 00"), version, kFileVersion); },
                ThrowsMessage<ArchiveError>(StrEq("unreadable version")));
}

TEST_F(Archive, TextLengthsEscapeToWiderPrefixes) {
    // Up to 254 the length is one byte. FF announces 16 bits, and FF FF after it 32 bits. These
    // begin at 65534 already, because FF FE in that place marks a text of 16-bit characters.
    const std::pair<int, const char*> cases[] = {
        {0, "00"}, {254, "FE"}, {255, "FF FF 00"}, {65533, "FF FD FF"}, {65534, "FF FF FF FE FF 00 00"}};
    for (const auto& [length, prefix] : cases) {
        // Filled with FF, so that content taken for part of the prefix would show.
        const std::string text(length, '\xFF');
        EXPECT_EQ(StoreToBytes([&](CVersionArchive& archive) { archive.WriteText(text); }),
                  Hex(prefix) + text);
        EXPECT_EQ(LoadText(Hex(prefix) + text), text);
    }
    EXPECT_EQ(LoadText(Hex("FF FF FF FF FF FF FF 02 00 00 00 00 00 00 00 'ab'")), "ab");
    // Three 16-bit characters follow: a, the euro sign, which is 80 in the code page, and one the
    // code page lacks, which becomes a question mark.
    EXPECT_EQ(LoadText(Hex("FF FE FF 03 61 00 AC 20 2D 4E")), "a\x80?");
}

TEST_F(Archive, TextListCountsEscapeAt65535) {
    for (const auto& [count, prefix] :
         {std::pair(0, "00 00"), {65534, "FE FF"}, {65535, "FF FF FF FF 00 00"}}) {
        std::vector<std::string> texts(count);
        const auto serialize = [&](CVersionArchive& archive) { archive.TextList(texts); };
        const std::string bytes = Hex(prefix) + std::string(count, '\0');
        EXPECT_EQ(StoreToBytes(serialize), bytes);
        // Loading must replace what the list held, not add to it.
        texts = {"replaced"};
        LoadFromBytes(bytes, serialize);
        EXPECT_EQ(texts, std::vector<std::string>(count));
    }
}

TEST_F(Archive, EveryCutOfARecordIsTheEndOfData) {
    for (std::size_t length = 0; length < kEveryFieldBytes.size(); ++length) {
        EXPECT_EQ(ArchiveFailure([&] { ObjectFromBytes(kEveryFieldBytes.substr(0, length)); }),
                  Cause::EndOfFile);
    }
}

TEST_F(Archive, WrongTagsAndClassesAreIllegalTags) {
    // In turn: a first byte that is neither 00 nor 01, a class name in the wrong case, a class
    // that is no Branch, and a bad tag where the only child should start.
    for (const char* notation :
         {"02", "00 06 'branch'", "00 09 'QIVObject'", "00 06 'Branch' 00 01 00 00 00 07"}) {
        EXPECT_THAT([&] { ObjectFromBytes<Branch>(Hex(notation)); },
                    ThrowsMessage<ArchiveError>(StrEq("illegal tag")))
            << notation;
    }
}

TEST_F(Archive, DamagedDataFailsWithoutAllocatingWhatItClaims) {
    // Byte 43 is the first of the side's four: 2 names no enumerator of Side.
    std::string badEnumerator = kEveryFieldBytes;
    badEnumerator[43] = 2;
    // The text list begins at byte 52 and the array of numbers at byte 59; each claims 2^31 - 1 elements
    // here.
    const std::string manyTexts = kEveryFieldBytes.substr(0, 52) + Hex("FF FF FF FF FF 7F 00");
    const std::string manyNumbers = kEveryFieldBytes.substr(0, 59) + Hex("FF FF FF 7F 05 00 00 00");
    // A null in place of the whole object, a count of -1, a length of 2^63 and an enumerator out
    // of range are wrong in themselves, hence Generic. Counts and lengths of 2^31 - 1 are
    // possible, so these fail only when the data runs out. Nesting fails by its depth, and the
    // line after the loop shows that the limit itself still loads.
    const std::pair<std::string, Cause> cases[] = {
        {Hex("01"), Cause::Generic},
        {Hex("00 06 'Branch' 00 FF FF FF FF"), Cause::Generic},
        {Hex("00 06 'Branch' 00 FF FF FF 7F 01 01"), Cause::EndOfFile},
        {Hex("00 06 'Branch' FF FF FF FF FF FF 7F 'x'"), Cause::EndOfFile},
        {Hex("00 06 'Branch' FF FF FF FF FF FF FF 00 00 00 00 00 00 00 80"), Cause::Generic},
        {manyTexts, Cause::EndOfFile},
        {manyNumbers, Cause::EndOfFile},
        {badEnumerator, Cause::Generic},
        {NestedBranches(100'000), Cause::Generic},
    };
    // The claims reach gigabytes; what arrives, and what the deepest nesting allowed makes of it, a few
    // kilobytes. The system may lend the memory that a claim reserves without ever failing.
    constexpr std::size_t kMostBytes = 1 << 20;
    for (const auto& [bytes, cause] : cases) {
        // A new meter for each case starts again from zero, and it counts blocks even if they were
        // freed.
        const AllocationMeter meter;
        EXPECT_EQ(ArchiveFailure([&input = bytes] { ObjectFromBytes(input); }), cause)
            << ToHex(bytes.substr(0, 30));
        EXPECT_LT(meter.Bytes(), kMostBytes) << ToHex(bytes.substr(0, 30));
    }
    EXPECT_NE(ObjectFromBytes(NestedBranches(CVersionArchive::kMaxNesting)), nullptr);
}

// A long text is read in blocks until half of it has come, and then into itself: it asks the heap for about
// one and a half times its length, never for a whole copy beside its blocks.
TEST_F(Archive, ALongTextAsksForAboutOneAndAHalfTimesItsLength) {
    Branch large;
    large.name.assign(std::size_t{4} << 20, 'x');
    const std::string bytes = ObjectToBytes(large);
    std::unique_ptr<QIVObject> read;
    {
        // Made after the bytes were stored, so that only the reading counts. For 4 MiB the bound
        // is 6 MiB and 64 KiB.
        const AllocationMeter meter;
        read = ObjectFromBytes(bytes);
        EXPECT_LE(meter.Bytes(), large.name.size() * 3 / 2 + (64 << 10));
    }
    const auto* branch = dynamic_cast<const Branch*>(read.get());
    ASSERT_NE(branch, nullptr);
    // A plain comparison keeps a failure from printing both 4 MiB texts.
    EXPECT_TRUE(branch->name == large.name);
}

TEST_F(Archive, AFailedWriteInsideARecordIsPassedOn) {
    Branch large;
    large.name.assign(10'000, 'x');
    FailingSink sink(100);
    CVersionArchive archive(sink, kNoVersionWord);
    EXPECT_THROW(WriteTaggedObject(archive, &large), FileError);
}

TEST_F(Archive, RefusesTheWrongDirection) {
    const auto read = [](CVersionArchive& archive) { ReadTaggedObject(archive); };
    const auto write = [](CVersionArchive& archive) { WriteTaggedObject(archive, nullptr); };
    EXPECT_EQ(ArchiveFailure([&] { StoreToBytes(read); }), Cause::WriteOnly);
    EXPECT_EQ(ArchiveFailure([&] { LoadFromBytes("abc", write); }), Cause::ReadOnly);
}

TEST_F(Archive, TheLaterRegistrationOfANameWins) {
    RegisterClass("Twice", [] { return Branch().Clone(); });
    RegisterClass("Twice", [] { return EveryField().Clone(); });
    EXPECT_EQ(CreateObject("Twice")->StoredName(), "EveryField");
}

TEST(Objects, CopiesAreDeepAndKeepNulls) {
    EveryField source = FilledObject();
    const std::unique_ptr<EveryField> clone = CloneObject(source);
    EveryField assigned = FilledObject();
    // A third child that the assignment below has to remove: it replaces the children and does not
    // merge them.
    assigned.branch->children.AddNew();
    assigned.branch->children = source.branch->children;

    source.branch->children[1]->name = "changed";
    EXPECT_EQ(ObjectToBytes(*clone), kEveryFieldBytes);
    EXPECT_EQ(ObjectToBytes(assigned), kEveryFieldBytes);

    QIVObArray<Branch>& children = source.branch->children;
    const Branch* element = children.Get(1);
    // Assigning an array to itself must keep its elements where they are, not delete them before
    // copying; as_const selects the copying assignment.
    children = std::as_const(children);
    EXPECT_EQ(children.IndexOf(element), 1);
}

TEST(Arrays, MatrixKeepsItsCellsWhileItChangesShape) {
    const std::string bytes = Bytes().Int32(2).Int32(2).Int32(4).Int32(1).Int32(2).Int32(3).Int32(4).Str();
    auto matrix = Loaded<CLong2DArray>(bytes);
    EXPECT_EQ(matrix.GetCell(1, 0), 3);
    EXPECT_EQ(Stored(matrix), bytes);

    matrix.AddColumns(1);
    matrix.AddRows(1);
    // The cells lie row by row. The new column puts a zero at the end of both rows, and the new
    // row adds three more.
    EXPECT_THAT(matrix.Cells(), ElementsAre(1, 2, 0, 3, 4, 0, 0, 0, 0));
    matrix.RemoveRows(0, 1);
    EXPECT_THAT(matrix.Cells(), ElementsAre(3, 4, 0, 0, 0, 0));
    // Column 3 is outside 0 to 2, though 3 would be a valid index into the six cells taken as one
    // list.
    EXPECT_THROW(matrix.GetCell(0, 3), std::out_of_range);
}

TEST(Arrays, MatrixSizesMustAgree) {
    // Each claims no cells. 2 by 3 needs six, -1 by 0 has a negative side, and 65536 by 65536 is
    // 2^32, which would wrap to a matching 0 in 32 bits.
    for (const auto& [rows, columns] : {std::pair(2, 3), {-1, 0}, {65536, 65536}}) {
        const std::string bytes = Bytes().Int32(rows).Int32(columns).Int32(0).Str();
        EXPECT_EQ(ArchiveFailure([&] { Loaded<CDouble2DArray>(bytes); }), Cause::Generic);
    }
}

}  // namespace
}  // namespace murvel::test
