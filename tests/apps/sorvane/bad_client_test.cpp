// One client of a running treatment goes wrong. The real program serves the others, and takes it back later.
#include <gmock/gmock.h>

#include "messaging/events/session_events.h"
#include "model/items/contract_button.h"
#include "tests/apps/sorvane/support/real_session.h"

namespace murvel::test {
namespace {

// Each note is broadcast, and together they are far more than the system buffers for one connection.
constexpr int kNotes = 48;
constexpr std::string_view kTreatment = R"(treatment "" {
    background {
        numsubjects = 3; numgroups = 1; numpracticeperiods = 0; numactualperiods = 1;
        program { table = globals; do {Notes = 0; Page = "x";} }
        program { table = globals; do {iterator(i, 1, 18).do { :Page = :Page + :Page; }} }
    }
    stage "Talk" {
        timeout = 3600;
        screen action {
            standardbox "Form" {
                item { variable = Notes; format = "1"; }
                item { variable = Page; format = "!string"; }
                button "Note" {
                    donotterminatestage = TRUE;
                    program { table = globals; do {Notes = Notes + 1;} }
                }
            }
        }
    }
    stage "Pay" { program { table = subjects; do {Profit = Notes; Participate = 0;} } }
})";
constexpr std::size_t kPageBytes = 1 << 18;

std::string BytesOf(const CGameEvent& event) {
    MemorySink sink;
    EncodedEvent(event).WriteTo(sink);
    return sink.Take();
}

class BadClientTest : public testing::Test, public RealSession {
protected:
    // The third client is a bare socket, which reads only while the test waits for it.
    void SetUp() override {
        LaunchTreatmentText(kTreatment);
        Connect(2);
        rogue.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(Port()));
        ASSERT_TRUE(rogue.waitForConnected(kPatienceMs));
        SendRaw(BytesOf(CGESMClientInfo("c3", "127.0.0.1", ScriptedSubject::kRestartPort)));
        WaitForAll(0, ActiveStateOf(0));
    }

    void SendRaw(std::string_view bytes) {
        // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the size goes with it
        rogue.write(bytes.data(), std::ssize(bytes));
        ASSERT_TRUE(rogue.waitForBytesWritten(kPatienceMs));
    }

    void ExpectOthersToBeServed() {
        for (int note = 1; note <= kNotes; ++note) {
            ScriptedSubject& writer = subjects[note % 2];
            Press(writer, {}, FirstIdOf<QIVContractButton>());
            ASSERT_EQ(writer.Number("globals", "Notes", 0), note);
            ASSERT_EQ(writer.view.tables.FindTable("globals")->GetCell("Page", 0)->GetString().size(),
                      kPageBytes);
        }
    }

    void ExpectTreatmentToEndOnceItReturns() {
        Connect(1);
        WaitUntil([this] { return subjects[2].Number("globals", "Notes", 0) == kNotes; });
        WaitForAll(0, ActiveStateOf(0));
        for (ScriptedSubject& subject : subjects) {
            subject.Submit();
        }
        WaitForAll(0, SubjectState::Ready);
        EXPECT_THAT(Blocks("subjects").at(0).Column("Profit"),
                    testing::AllOf(testing::SizeIs(3), testing::Each(std::to_string(kNotes))));
    }

    QTcpSocket rogue;
};

TEST_F(BadClientTest, GarbageCostsItsSenderTheConnection) {
    SendRaw("GET / HTTP/1.1\r\nHost: lab\r\n\r\n");
    rogue.waitForDisconnected(kPatienceMs);
    EXPECT_EQ(rogue.state(), QAbstractSocket::UnconnectedState);
    ASSERT_NO_FATAL_FAILURE(ExpectOthersToBeServed());
    ExpectTreatmentToEndOnceItReturns();
}

TEST_F(BadClientTest, ACutRecordHoldsNobodyUpAndIsNotActedOn) {
    const std::string press =
        BytesOf(CGESM_PGX_StageDone(0, ActiveStateOf(0), kNoElement, FirstIdOf<QIVContractButton>()));
    SendRaw(press.substr(0, press.size() - 1));
    ASSERT_NO_FATAL_FAILURE(ExpectOthersToBeServed());
    rogue.abort();
    ExpectTreatmentToEndOnceItReturns();
}

// Its successor connects while Sorvane is still stuck in a write to it.
TEST_F(BadClientTest, AClientThatStopsReadingHoldsNobodyUp) {
    ASSERT_NO_FATAL_FAILURE(ExpectOthersToBeServed());
    ExpectTreatmentToEndOnceItReturns();
}

}  // namespace
}  // namespace murvel::test
