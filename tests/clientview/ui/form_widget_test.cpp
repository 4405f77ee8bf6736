/*
 * Fills in a whole questionnaire with simulated keys and clicks, then reads the answers back from
 * the files it leads to. SetUp brings up the client window, plays a short treatment and starts the
 * questionnaire. Widget finds a control by its kind and its position among those of that kind on
 * the current form; Type and Click build on it, so their numbers start again at 0 on a new page.
 */
#include "clientview/ui/forms/form_widget.h"

#include <QTest>

#include "client/ui/look.h"
#include "client/ui/replacer_frame.h"
#include "clientview/ui/client_views.h"
#include "foundation/io/file.h"
#include "plotquest/text_format/document_text.h"
#include "server/run/quester_run.h"
#include "tests/client/lab/test_client.h"
#include "tests/client/lab/test_lab.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;

// The real window and the real server, after a treatment in which the one subject has earned 3.
class FormWidgetTest : public testing::Test, public TestLab {
protected:
    void SetUp() override {
        ApplyMirrelLook();
        ASSERT_TRUE(client.ReadOptions("/size 1024x768"));
        // The window is built from the client's options, so these have to be read before.
        frame = std::make_unique<CReplacerFrame>(client.app.Options(), &views);
        ASSERT_TRUE(client.Open(*frame));
        frame->Open();
        Play(R"(treatment{ background{ numsubjects = 1; }
                           stage "S"{ program{ table = subjects; do{ Profit = 3; Participate = 0; } } } })");
        const AppScope scope(app);
        const std::string text = ReadWholeFile(SourceFolder() / "examples/closing_questionnaire.txt");
        Start(std::make_shared<QuesterRun>(
            *session, std::make_shared<QIVQuester>(ImportDocumentText(text).questionnaire.value())));
    }

    void TearDown() override {
        // The document goes first, so that messages from closing it are caught by the checks
        // below.
        client.document.reset();
        EXPECT_THAT(client.TakeMessages(), IsEmpty());
        EXPECT_THAT(TakeMessages(), IsEmpty());
    }

    QWidget* Widget(ControlKind kind, int index) const {
        auto& form = dynamic_cast<FormWidget&>(*frame->View());
        const std::vector<Control>& controls = form.Form().Controls();
        for (ControlId id = 0; id < std::ssize(controls); ++id) {
            // The index goes down only at controls of the wanted kind, as && skips the decrement
            // for others. Index 2 passes two matches and stops at the third.
            if (controls[id].kind == kind && index-- == 0) {
                return form.findChild<QWidget*>(QString("control%1").arg(id));
            }
        }
        throw std::out_of_range("The form has no such control");
    }

    void Type(int entry, const QString& text) { QTest::keyClicks(Widget(ControlKind::Entry, entry), text); }

    void Click(ControlKind kind, int index = 0) {
        QTest::mouseClick(Widget(kind, index), Qt::LeftButton);
        Settle();
    }

    std::string FileEndingIn(std::string_view extension) const {
        for (const std::string& name : folder.Names()) {
            if (name.ends_with(extension)) {
                return folder.Read(name);
            }
        }
        // Without such a file, the empty text makes the expectations on its contents fail.
        return {};
    }

    TestClient client{world.loop, lan};
    const AppScope clientScope{client.app};
    ClientViews views{ClientOptions{}};
    // Declared after views, whose address it is given, so that it is destroyed before them.
    std::unique_ptr<CReplacerFrame> frame;
};

TEST_F(FormWidgetTest, TheClosingQuestionnaireReachesTheFiles) {
    using enum ControlKind;
    int entry = 0;
    for (const char* text : {"Ada", "Byron", "Main St 1", "1000", "Bern", "555", "ada@lab"}) {
        Type(entry++, text);
    }
    Click(RadioButton, 0);
    Click(PushButton);

    Type(0, "30");
    Click(CheckBox, 2);
    // The gender is still open, so this click brings one message and no new page. The age and the
    // course are not entered again afterwards, yet they have to reach the file.
    Click(PushButton);
    EXPECT_THAT(client.TakeMessages(), testing::SizeIs(1));
    Click(RadioButton, 2);
    Click(PushButton);

    // Radio buttons are counted across questions: number 4 is the fifth button of Clear and gives
    // 5, number 5 is the first of EnoughTime and gives 1.
    Click(RadioButton, 4);
    Click(RadioButton, 5);
    QTest::keyClick(Widget(Slider, 0), Qt::Key_End);
    QWidget* trust = Widget(ScrollBar, 0);
    QTest::keyClick(trust, Qt::Key_Right);
    // Beside the handle, and by the page keys, a question's scroll bar does not move.
    QTest::mouseClick(trust, Qt::LeftButton, {}, QPoint(trust->width() * 3 / 4, trust->height() / 2));
    QTest::keyClick(trust, Qt::Key_PageUp);
    Type(0, "by");
    // Return breaks the line within the entry; the file holds the break as a written-out \r\n.
    QTest::keyClick(Widget(Entry, 0), Qt::Key_Return);
    Type(0, "luck");
    Click(PushButton);

    Click(PushButton, 1);

    for (const char* line :
         {"Age\t30", "Gender\tOther", "Courses\tStatistics;", "Clear\t  5", "EnoughTime\t  1", "Risk\t10",
          "Trust\t5", "Comment\tby\\r\\nluck", "Expected\tAbout as much"}) {
        // The line breaks on both sides demand a whole line, so an age of 300 would not pass for
        // 30.
        EXPECT_THAT(FileEndingIn(".sbj"), HasSubstr(fmt::format("\n{}\r\n", line)));
    }
    EXPECT_THAT(FileEndingIn(".adr"), HasSubstr("\tAda\tByron\tMain St 1\t1000\tBern\t555\tada@lab\tyes"));
    EXPECT_THAT(FileEndingIn(".pay"), HasSubstr("\t3.00"));
}

}  // namespace
}  // namespace murvel::test
