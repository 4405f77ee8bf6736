// The bytes and the text form of the messages.
#include <regex>

#include <gmock/gmock.h>

#include "calc/values/value_archive.h"
#include "foundation/io/text_stream.h"
#include "foundation/text/text.h"
#include "messaging/encoded_event.h"
#include "messaging/events/questionnaire_events.h"
#include "messaging/events/server_events.h"
#include "messaging/events/session_events.h"
#include "messaging/events/treatment_events.h"
#include "messaging/messaging_classes.h"
#include "model/subject_state.h"
#include "tests/calc/support/table_notation.h"
#include "tests/foundation/allocation_meter.h"
#include "tests/messaging/support/long_names.h"
#include "tests/support/app_test.h"
#include "tests/support/bytes.h"

namespace murvel::test {
namespace {

class MessageFormat : public AppTest {
protected:
    // Reading finds a class by the name at the head of the bytes, so the classes have to be
    // registered before a test calls ObjectFromBytes.
    MessageFormat() { RegisterMessagingClasses(); }
};

// What each message starts with: the class name, then the time as 64 bits, then source, target and
// owner as 32 bits each. The defaults here are those of an event that nobody has stamped or
// addressed; messages with another owner pass it in.
Bytes Head(std::string_view className, int owner = -2) {
    return Bytes().Tag(className).Int64(0).Int32(-1).Int32(-1).Int32(owner);
}

// Also checks that the size an encoded event announces is the number of bytes it writes, so each
// layout test covers both.
std::string BytesOf(const EncodedEvent& event) {
    MemorySink sink;
    event.WriteTo(sink);
    EXPECT_EQ(sink.Bytes().size(), event.Size());
    return sink.Take();
}

// The form of tables is their own layer's business.
template <typename Value>
std::string Stored(Value value) {
    // Serialize serves loading as well as storing and works on the object itself, so the value is
    // taken as a copy, which lets callers pass constants.
    return StoreToBytes([&](CVersionArchive& archive) { value.Serialize(archive); });
}

// The event gives these bytes, and so does a copy of what is read from them.
void ExpectBytes(const CGameEvent& event, const Bytes& expected) {
    SCOPED_TRACE(event.StoredName());
    EXPECT_EQ(ToHex(BytesOf(EncodedEvent(event))), ToHex(expected.Str()));
    // The expected bytes are read, cloned and stored again. A field that reading or Clone forgets
    // shows up here even when the first check passes. Both sides are compared as hex so that a
    // failure can be read.
    EXPECT_EQ(ToHex(ObjectToBytes(*ObjectFromBytes(expected.Str())->Clone())), ToHex(expected.Str()));
}

// With LF, and with the time of day, which depends on the zone, as "T".
std::string TextOf(const CGameEvent& event, const StageStateNames& names = {}) {
    // Each line of the text form begins with the given "7\t", followed by the class name. The
    // regular expression also replaces the time inside a nested event.
    MemorySink sink;
    TextWriter writer(sink);
    event.WriteText(writer, "7\t", names);
    return std::regex_replace(ToLf(sink.Bytes()), std::regex("time\t\\d\\d:\\d\\d:\\d\\d"), "time\tT");
}

// The lines after the header's, with "|" for the head of a line.
std::string FieldsOf(const CGameEvent& event, const StageStateNames& names = {}) {
    // A line such as "7\tCGEMSSelectGame\tm_roleID\t4" becomes "|m_roleID\t4". The header is
    // checked against the default source, target and owner and then cut off, so this works only
    // for events that keep those defaults and print a header.
    const std::string text =
        ReplaceAll(TextOf(event, names), fmt::format("7\t{}\t", event.StoredName()), "|");
    const std::string header = "|time\tT\n|source\t-1\n|target\t-1\n|owner\t-2\n";
    EXPECT_THAT(text, testing::StartsWith(header));
    return text.substr(header.size());
}

// The keys stand in the reverse of the stored order, so the layout tests also show that values are
// matched by key and not by position. The answer "ja" differs from the given "Ja" in its case, so
// moreExperiments becomes false.
CSubjectInfo SampleAddress() {
    CSubjectInfo address;
    const std::vector<std::string> keys = {"emailAddress", "telNumber", "location",  "zipCode",
                                           "adress",       "lastName",  "firstName", "moreExperiments"};
    address.SetFromKeysAndValues(keys, std::vector<std::string>{"g", "f", "e", "d", "c", "b", "a", "ja"},
                                 "Ja");
    return address;
}

TEST_F(MessageFormat, HeaderComesFirst) {
    CGEMSIDInfo event;
    // Eight different bytes make the byte order visible: the lowest one, 08, is stored first. In
    // the expected bytes, 00 0B announces a class name of 11 letters.
    event.time = 0x0102030405060708;
    event.source = 1;
    event.target = 2;
    event.owner = 3;
    ExpectBytes(event,
                Bytes().Raw(Hex("00 0B 'CGEMSIDInfo' 08 07 06 05 04 03 02 01")).Int32(1).Int32(2).Int32(3));
    // The class has no fields of its own, so nothing follows the header.
    EXPECT_EQ(FieldsOf(CGEMSIDInfo()), "");
}

// The width of a boolean depends on the message: CGEMSSelectGame and CGEMSUnBancrupt store 32
// bits, CGEMSTime and CGESMAnswerBancrupt 16. Making them uniform would change the format.
TEST_F(MessageFormat, SessionMessagesHaveTheirLayout) {
    ExpectBytes(CGESMClientInfo("pc1", "", 7999), Head("CGESMClientInfo").Text("pc1").Text("").Int32(7999));
    ExpectBytes(CGEMSSessionInfo("s"), Head("CGEMSSessionInfo").Text("s"));
    ExpectBytes(CGEXXChangeState(13), Head("CGEXXChangeState").Int32(13));
    ExpectBytes(CGEMMEndReplay(), Head("CGEMMEndReplay"));
    ExpectBytes(CGEMSSelectGame("PGX", 4, true, 2),
                Head("CGEMSSelectGame").Text("PGX").Int32(4).Int32(1).Int32(2));
    ExpectBytes(CGEMSTime(70000, false), Head("CGEMSTime").Int32(70000).Int16(0));
    ExpectBytes(CGEMSTime(-5, true), Head("CGEMSTime").Int32(-5).Int16(1));
    ExpectBytes(CGESMAnswerBancrupt(true, false), Head("CGESMAnswerBancrupt").Int16(1).Int16(0));
    ExpectBytes(CGEMSUnBancrupt(true), Head("CGEMSUnBancrupt").Int32(1));
    ExpectBytes(CGESMTimeLog("a\tb"), Head("CGESMTimeLog").Text("a\tb"));
    // The list of parameters is stored as a 32-bit count and then its elements, here 1 and 8.
    ExpectBytes(CGESM_Logging(1, 3011, {8}), Head("CGESM_Logging").Int32(1).Int32(3011).Int32(1).Int32(8));
    // The first argument is stored twice, as the owner in the header and as the first field.
    ExpectBytes(CGEMMAutoChangeState(3, 12, 13),
                Head("CGEMMAutoChangeState", 3).Int32(3).Int32(12).Int32(13));
    // Its header carries the owner -1 instead of the usual -2.
    ExpectBytes(CGEMMNextPeriod(5), Head("CGEMMNextPeriod", -1).Int32(5));
    ExpectBytes(CGEMMStartGameOrQuester(), Head("CGEMMStartGameOrQuester").Text("@.xxx"));
}

TEST_F(MessageFormat, TreatmentMessagesHaveTheirLayout) {
    const CVarTable values = MakeTable("Price Ok | 4 TRUE");
    const CMultiVarTable tables = MakeContext("globals: Period | 1", "globals");
    ExpectBytes(CGEMS_PGX_PeriodParameters(), Head("CGEMS_PGX_PeriodParameters"));
    ExpectBytes(CGEMS_PGX_Unlock(), Head("CGEMS_PGX_Unlock"));
    ExpectBytes(CGEMS_PGX_GoStage(2, 14), Head("CGEMS_PGX_GoStage").Int32(2).Int32(14));
    ExpectBytes(CGEMS_PGX_DBReplace(2, tables), Head("CGEMS_PGX_DBReplace").Int32(2).Raw(Stored(tables)));
    // After the leading 1 come the period 2, the operation as its plain number, the table's name,
    // the count and numbers of the records, and the values. The operation 9 comes back from
    // reading unchanged.
    ExpectBytes(CGEMS_PGX_DBModify({2, DBOperation{9}, "t", {6}, values}), Head("CGEMS_PGX_DBModify")
                                                                               .Int32(1)
                                                                               .Int32(2)
                                                                               .Int32(9)
                                                                               .Text("t")
                                                                               .Int32(1)
                                                                               .Int32(6)
                                                                               .Raw(Stored(values)));
    ExpectBytes(CGEMS_PGX_StartExtProgram(2, 14, 7, "run", "dir"),
                Head("CGEMS_PGX_StartExtProgram").Int32(2).Int32(14).Int32(7).Text("run").Text("dir"));
    // Without a response the message ends in a null object; the next test has one with a response.
    ExpectBytes(CGEMS_PGX_CheckerMessage(2, 14, 7),
                Head("CGEMS_PGX_CheckerMessage").Int32(2).Int32(14).Int32(7).Null());
}

TEST_F(MessageFormat, ResponsesHaveTheirLayout) {
    const CVarTable values = MakeTable("Price | 4");
    const QIVDBModificationArray changes = {{"subjects", "x", 3, CValueBoolean(true)}};
    // The shared start of a response after its header: no accepted checkers, then period 2 and
    // state 14.
    const auto response = [](std::string_view name) { return Head(name).Int32(0).Int32(2).Int32(14); };

    CGESM_PGX_StageDone done(2, 14, 5, 6, changes);
    // One accepted checker turns the leading count 0 into 1 followed by its number, so the bytes
    // below can't use the shared start.
    done.acceptedCheckers = {8};
    const Bytes doneBytes = Head("CGESM_PGX_StageDone")
                                .Int32(1)
                                .Int32(8)
                                .Int32(2)
                                .Int32(14)
                                .Int32(5)
                                .Int32(6)
                                .Raw(Stored(changes));
    ExpectBytes(done, doneBytes);
    // The nested response is stored as a whole object, with a class name and header of its own.
    ExpectBytes(CGEMS_PGX_CheckerMessage(2, 14, 7, &done),
                Head("CGEMS_PGX_CheckerMessage").Int32(2).Int32(14).Int32(7).Raw(doneBytes.Str()));
    // Window and button are -1 when they aren't given. The empty list of changes takes two counts,
    // 16 bits for its names and 32 bits for the changes.
    ExpectBytes(CGESM_PGX_StageDone(2, 14),
                response("CGESM_PGX_StageDone").Int32(-1).Int32(-1).Int16(0).Int32(0));
    // The 0 after the state is the user time, which this constructor leaves out. Then come window
    // 5, button 6, the action Select as 2, the values, and one record ID, 9.
    ExpectBytes(CGESM_PGX_Contract(2, 14, 5, 6, ContractAction::Select, values, {9}),
                response("CGESM_PGX_Contract")
                    .Int32(0)
                    .Int32(5)
                    .Int32(6)
                    .Int32(2)
                    .Raw(Stored(values))
                    .Int32(1)
                    .Int32(9));
    // The longer constructor takes the user time, 30, before the window. With no values or record
    // IDs given, an empty table and a count of 0 are still stored.
    ExpectBytes(CGESM_PGX_Contract(2, 14, 30, 5, 6, ContractAction::NoMake), response("CGESM_PGX_Contract")
                                                                                 .Int32(30)
                                                                                 .Int32(5)
                                                                                 .Int32(6)
                                                                                 .Int32(1)
                                                                                 .Raw(Stored(CVarTable()))
                                                                                 .Int32(0));
    ExpectBytes(CGESM_PGX_Chat(2, 14, 5, values),
                response("CGESM_PGX_Chat").Int32(0).Int32(5).Raw(Stored(values)));

    QIVObArray<QIVPlotObjectInput> objects;
    // The object's number is followed by a 16-bit count of scopes. The scope of record 4 in "t" is
    // stored as the name, a 1 and the 4.
    objects.AddNew(11, ScopeList{{"t", 4}});
    const Bytes object = Bytes().Tag("QIVPlotObjectInput").Int32(11).Int16(1).Text("t").Int32(1).Int32(4);
    ExpectBytes(CGESM_PGX_PlotInput(2, 14, changes, objects, true),
                response("CGESM_PGX_PlotInput").Raw(Stored(changes)).Int32(1).Raw(object.Str()).Int32(1));
}

TEST_F(MessageFormat, QuestionnaireMessagesHaveTheirLayout) {
    QIVQuesterQuestionnaire form;
    form.name = "f";
    ExpectBytes(CGEMSDoQuester(3, form), Head("CGEMSDoQuester").Int32(3).Raw(ObjectToBytes(form)));
    // A message made without a questionnaire stores index 0 and a null object, and has to survive
    // reading and cloning as well.
    ExpectBytes(CGEMSDoQuester(), Head("CGEMSDoQuester").Int32(0).Null());
    CGESMQuesterDone done(3, "f");
    done.AddAnswer("q", "a");
    // Questions and answers are two separate lists, each with its own 16-bit count, and not a list
    // of pairs.
    ExpectBytes(done, Head("CGESMQuesterDone").Int32(3).Text("f").Int16(1).Text("q").Int16(1).Text("a"));
    // The texts follow in the order firstName, lastName, adress, zipCode, location, telNumber,
    // emailAddress, each after a length byte. The last 32 bits are moreExperiments, false for the
    // sample.
    ExpectBytes(CGESMAdressDone(3, SampleAddress()),
                Head("CGESMAdressDone")
                    .Int32(3)
                    .Raw(Hex("01 'a' 01 'b' 01 'c' 01 'd' 01 'e' 01 'f' 01 'g'"))
                    .Int32(0));
}

TEST_F(MessageFormat, ParametersCarryTheBackground) {
    CPGXGenParam background;
    background.numSubjects = 6;
    ExpectBytes(CGEMSParameters(background), Head("CGEMSParameters").Raw(ObjectToBytes(background)));
    // The background is stored in the bytes but left out of the text form.
    EXPECT_EQ(FieldsOf(CGEMSParameters(background)), "");
}

TEST_F(MessageFormat, DamagedMessagesAreArchiveErrors) {
    // A sound message up to the count of its plot objects: no accepted checkers, period 2, state
    // 14 and no changes. So the fault in the cases built on it lies in the object part.
    const auto plotInput = [] {
        return Head("CGESM_PGX_PlotInput").Int32(0).Int32(2).Int32(14).Int16(0).Int32(0);
    };
    // Among the faults are a field cut off, a null where an object is required, a nested object of
    // the wrong class, a count of two billion with nothing behind it and a negative length. Each
    // has to end as an archive error, not as a crash or a huge allocation.
    const Bytes cases[] = {
        Head("CGEMS_PGX_GoStage").Int32(2),
        Head("CGEMSParameters").Null(),
        Head("CGEMS_PGX_CheckerMessage").Int32(2).Int32(14).Int32(7).Raw(Head("CGEMS_PGX_Unlock").Str()),
        Head("CGEMS_PGX_DBModify").Int32(2'000'000'000),
        plotInput().Int32(1).Null().Int32(1),
        plotInput().Int32(1).Tag("QIVPlotObjectInput").Int32(11).Int16(1).Text("t").Int32(0).Int32(1),
        Head("CGEMMStateReached").Int32(0).Int32(13),
        Head("CGESSSuspendUpdate"),
        Bytes().Tag("VUQMsg").Int16(1).Int32(493).Raw(std::string(493, 'x')),
        Bytes().Tag("VUQMsg").Int16(1).Int32(-1),
    };
    for (const Bytes& bytes : cases) {
        EXPECT_TRUE(ArchiveFailure([&] { ObjectFromBytes(bytes.Str()); })) << ToHex(bytes.Str());
    }
}

TEST_F(MessageFormat, TablesEncodedOnceEqualThoseEncodedForEachSubject) {
    const std::string_view content = "globals: Period | 1; subjects: Profit Name | 1 'a' | 2 'b'";
    // The tables are encoded while the context stands at subject 0 and are then asked for subject
    // 1. The result must not depend on where the context stood.
    EncodedEvent shared = EncodedTables(4, MakeContext(content, "subjects:0", 2)).ForSubject(1);
    shared.Stamp(99, 1);

    // The reference is built directly for subject 1, with the same time 99 and target 1 that Stamp
    // gave the shared one, so that the headers agree too.
    CGEMS_PGX_DBReplace single(4, MakeContext(content, "globals subjects:1", 2));
    single.time = 99;
    single.target = 1;
    EXPECT_EQ(ToHex(BytesOf(shared)), ToHex(ObjectToBytes(single)));
}

TEST_F(MessageFormat, TextFormsKeepTheirRaggedLabels) {
    StageStateNames names;
    // A state with a name is printed by that name. Without one, the cases below show 14 as Stage2
    // and 12 as Stage1.
    names.SetStateName(14, "*** Offer ***");
    EXPECT_EQ(FieldsOf(CGEXXChangeState(14), names), "|newState*** Offer ***\n");
    // Some labels run straight into their values, without a tab. The expected texts hold this
    // exactly, so tidying a label breaks the test.
    EXPECT_EQ(FieldsOf(CGESMClientInfo("pc1", "10.0.0.1", 7999)),
              "|m_namepc1\n|m_IPAddress10.0.0.1\n|m_channel7999\n");
    EXPECT_EQ(FieldsOf(CGEMSSelectGame("PGX", 4, true, 2)),
              "|m_gameName\tPGX\n|m_roleID\t4\n|m_clearHistory\tyes\n|m_treatmentCounter\t2\n");
    // The head of a line is repeated before each element of this list and once more at its end,
    // which shows as "|" inside the line. An empty list, like the accepted checkers in the next
    // case, shows just the closing one.
    EXPECT_EQ(FieldsOf(CGESM_Logging(1, 3011, {8, 9})),
              "|m_period\t1\n|m_errorCode\t3011\n|m_errorParams|\t8|\t9|\n");
    EXPECT_EQ(FieldsOf(CGESM_PGX_Contract(2, 14, 5, 6, ContractAction::Select, MakeTable("P | 4"), {8, 9})),
              "|m_IDsOfAcceptedCheckers|\n|m_period\t2\n|m_state\tStage2\n|m_userTime\t0\n|m_windowID\t5\n"
              "|m_buttonID\t6\n|m_action\tContractSelecte\n|\tP\n|\t4\n|m_recordIDs\t8\t9\n");
    // The operation doesn't appear in the text, though the bytes hold it.
    EXPECT_EQ(FieldsOf(CGEMS_PGX_DBModify({2, DBOperation{-1}, "t", {6}, MakeTable("P | 4")})),
              "|m_period\t2\n|m_DB\tt\n|m_recordNrs\t6\n|\tP\n|\t4\n");

    CGESMQuesterDone done(3, "f");
    done.AddAnswer("q", "a");
    done.AddAnswer("r", "b");
    // Entries after the first go on lines of their own that begin with a tab and have no head. A
    // blank line follows the questions but not the answers.
    EXPECT_EQ(FieldsOf(done), "|m_index\t3\n|m_questerName\tf\n|m_questions\tq\n\tr\n\n|m_answers\ta\n\tb\n");
    EXPECT_EQ(FieldsOf(CGESMAdressDone(3, SampleAddress())),
              "|\t3\n|firstNamea\n|lastNameb\n|adressc\n|zipCoded\n|locatione\n|telNumberf\n|emailAddressg\n"
              "|moreExperimentsno\n");
    // This message prints nothing at all, not even the header, so it can't go through FieldsOf,
    // which would fail on the missing header and then cut past the end of the text.
    EXPECT_EQ(TextOf(CGEMSTime(5, false)), "");
}

TEST_F(MessageFormat, NestedResponseIsPrintedWithItsChanges) {
    const CGESM_PGX_StageDone done(2, 12, 5, 6, {{"subjects", "x", 3, CValueReal(1.5)}});
    const std::string text = FieldsOf(CGEMS_PGX_CheckerMessage(2, 12, 7, &done));
    // Lines of the nested event have m_buttonPressedEvent and their own class name in their head,
    // shown here as ">". A change is printed as table, variable, record and value on one line.
    EXPECT_EQ(
        ReplaceAll(text, "7\tm_buttonPressedEvent\tCGESM_PGX_StageDone\t", ">"),
        "|m_period\t2\n|m_state\tStage1\n|m_checkerID\t7\n>time\tT\n>source\t-1\n>target\t-1\n>owner\t-2\n"
        ">m_IDsOfAcceptedCheckers>\n>m_period\t2\n>m_state\tStage1\n>m_windowID\t5\n>m_buttonID\t6\n"
        "> subjects\tx\t3\t1.5\n");
}

TEST_F(MessageFormat, ChangesShareTheNamesOfTheirList) {
    const std::string done = StageDoneWithTwoLongNames(70'000);
    // The same list of changes is read on its own in a response, inside a checker's message and in
    // a plot input, since each of these has to share the names.
    const std::string messages[] = {
        done,
        Head("CGEMS_PGX_CheckerMessage").Int32(2).Int32(14).Int32(7).Raw(done).Str(),
        Head("CGESM_PGX_PlotInput")
            .Int32(0)
            .Int32(2)
            .Int32(14)
            .Raw(ChangesToTwoLongNames(70'000))
            .Int32(0)
            .Int32(1)
            .Str(),
    };
    for (const std::string& bytes : messages) {
        // Made anew for each message, so that the bound applies to reading that one alone.
        const AllocationMeter meter;
        const std::unique_ptr<QIVObject> message = ObjectFromBytes(bytes);
        // A change takes 80 bytes and the list is made once its changes have been read, where a copy of both
        // names in every change would take 573 MB.
        EXPECT_LT(meter.Bytes(), 64 * bytes.size()) << message->StoredName();
    }
    // The last change is checked in full: records count from 0, so it is 69,999, and it has both
    // names and no value.
    const auto read = ObjectFromBytes<CGESM_PGX_StageDone>(done);
    ASSERT_EQ(read->changes.size(), 70'000U);
    EXPECT_TRUE(read->changes.back() ==
                (QIVDBModification{std::string(kLongNameLength, 't'), std::string(kLongNameLength, 'v'),
                                   69'999, std::nullopt}));
}

// More names than a 16-bit count holds: the list's count says so with 0xFFFF and a 32-bit count follows. Each
// change names a name of its own, and every second one has a value.
TEST_F(MessageFormat, ChangeListOfManyNamesHasItsLayoutBothWays) {
    constexpr int kChanges = 70'000;
    QIVDBModificationArray changes;
    Bytes names;
    // The count is 70,001: the table's name "t" at index 0 and one variable for each change after
    // it. Names stand in the order of their first use.
    names.Int16(0xFFFF).Int32(kChanges + 1).Text("t");
    Bytes rows;
    rows.Int32(kChanges);
    for (int change = 0; change < kChanges; ++change) {
        const std::string variable = fmt::format("v{}", change);
        std::optional<CValue> value;
        if (change % 2 == 1) {
            value = CValueInt(change);
        }
        changes.push_back({"t", variable, change, value});
        names.Text(variable);
        // A row holds the record, the optional value and the indices of the table's and the
        // variable's names. Change 5 gives record 5, the value 5, index 0 for "t" and index 6 for
        // "v5".
        rows.Int32(change)
            .Raw(StoreToBytes([&value](CVersionArchive& archive) { SerializeOptionalValue(archive, value); }))
            .Int32(0)
            .Int32(change + 1);
    }
    const std::string expected = names.Str() + rows.Str();
    // Compared inside EXPECT_TRUE so that a failure doesn't print two texts of 70,000 rows.
    EXPECT_TRUE(Stored(changes) == expected);
    // Starts after the expected bytes are built, so only reading counts. The parts named below add
    // up to 80 + 40 + 8 + 16 + 24 = 168 bytes for a change, the 48 of a value being halved because
    // every second change has one.
    const AllocationMeter meter;
    const QIVDBModificationArray read = LoadFromBytes(expected, [](CVersionArchive& archive) {
        QIVDBModificationArray list;
        list.Serialize(archive);
        return list;
    });
    // Per change, counted by hand: the change's 80 bytes and its name's 40, and what reading passes through,
    // in blocks: 8 for the name, 16 for the change as read, and 48 for the value of every second change; with
    // a little for the blocks' indices, under 180 in all.
    EXPECT_LT(meter.Bytes(), std::size_t{180} * kChanges);
    // Equal bytes alone would only prove the writing; this proves that reading resolves each index
    // to the right name.
    EXPECT_TRUE(read == changes);
}

// More than a 16-bit count of empty texts, which take a byte each.
TEST_F(MessageFormat, QuestionnaireAnswersTakeLittleMoreMemoryThanTheirBytes) {
    constexpr int kAnswers = 200'000;
    CGESMQuesterDone done(2, "Person");
    for (int answer = 0; answer < kAnswers; ++answer) {
        done.AddAnswer("", "");
    }
    // A last pair with text in it shows that reading still finds its place after 400,000 empty
    // texts.
    done.AddAnswer("Age", "41");
    const std::string bytes = ObjectToBytes(done);
    // Declared outside the block so that the message outlives the meter, which should count
    // nothing but the reading. An empty pair takes two bytes, so the bound of 12 allows it 24.
    std::unique_ptr<CGESMQuesterDone> read;
    {
        const AllocationMeter meter;
        read = ObjectFromBytes<CGESMQuesterDone>(bytes);
        // A string of its own for each text would take 64 bytes for the two bytes of an empty pair.
        EXPECT_LT(meter.Bytes(), 12 * bytes.size());
    }
    // These two stop the test on a wrong size, because the lines below index into the lists.
    ASSERT_EQ(read->questions.size(), std::size_t{kAnswers + 1});
    ASSERT_EQ(read->answers.size(), std::size_t{kAnswers + 1});
    EXPECT_EQ(read->questions[kAnswers - 1], "");
    EXPECT_EQ(read->questions.back(), "Age");
    EXPECT_EQ(read->answers.back(), "41");
    EXPECT_EQ(ObjectToBytes(*read), bytes);
}

TEST_F(MessageFormat, AddressIgnoresAnUnknownKeyAfterAMessage) {
    CSubjectInfo address;
    // The key "firstname" differs from firstName only in case and is already unknown: it leaves
    // one message, its value "x" is dropped and the later keys are still taken. Of the two values
    // for lastName the last one wins.
    address.SetFromKeysAndValues(std::vector<std::string>{"firstname", "lastName", "lastName"},
                                 std::vector<std::string>{"x", "y", "z"}, "yes");
    EXPECT_THAT(TakeMessages(), testing::ElementsAre("INTERNAL ERROR: unknown subjectinfo identifier"));
    EXPECT_EQ(address.firstName, "");
    EXPECT_EQ(address.lastName, "z");
    // No key mentions moreExperiments here, and it is true; in the sample address an answer that
    // doesn't match makes it false.
    EXPECT_TRUE(address.moreExperiments);
}

}  // namespace
}  // namespace murvel::test
