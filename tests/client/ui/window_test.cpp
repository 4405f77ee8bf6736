/*
 * Opens a client's window, plays treatments in it and finds its widgets for the tests. OpenWindow
 * has to come first, since it creates the frame, and a treatment must be playing before Screen and
 * the lookups work, because the frame shows a waiting view until then. A control and its widget
 * share an id, and the lookups go through these ids. A new stage brings a new view, so widgets
 * have to be looked up again after it.
 */
#include "tests/client/ui/window_test.h"

#include <map>
#include <stdexcept>

#include <QTest>

#include "client/ui/look.h"
#include "foundation/io/file.h"
#include "foundation/text/text.h"
#include "tests/support/build_paths.h"
#include "tests/support/patience.h"

namespace murvel::test {
namespace {

struct Words {
    const char* word;
    const char* yes;
    const char* no;
    const char* sentence;
};

const std::map<int, Words> kWordsOfCodePage = {
    {1252, {"Quantity", "yes", "no", "Please think it over, and then enter your offer (0 to 100)."}},
    {1251, {"Количество", "да", "нет", "Пожалуйста, подумайте и введите ваше предложение (от 0 до 100)."}},
    {1255, {"כמות", "כן", "לא", "אנא חשבו היטב, ואז הזינו את ההצעה שלכם (0 עד 100)."}},
    {1256, {"الكمية", "نعم", "لا", "يرجى التفكير جيدا، ثم إدخال عرضك (من 0 إلى 100)."}},
    {936, {"数量", "同意", "反对", "请仔细考虑，然后输入您的出价（0 到 100）。"}},
};

}  // namespace

void WindowTest::TearDown() {
    // The document goes first, while the frame it was opened with still exists; as the later
    // member, the frame would be destroyed before the client. Messages from closing the document
    // are counted below too.
    client.document.reset();
    EXPECT_THAT(client.TakeMessages(), testing::IsEmpty());
    EXPECT_THAT(TakeMessages(), testing::IsEmpty());
}

void WindowTest::OpenWindow(std::string_view commandLine) {
    ApplyMirrelLook();
    ASSERT_TRUE(client.ReadOptions(commandLine));
    // The command line may name the language, so this has to follow ReadOptions. PlayGallery later
    // picks its words by the code page that results.
    app.SetLanguage(client.app.GetLanguage());
    frame = std::make_unique<CReplacerFrame>(client.app.Options());
    ASSERT_TRUE(client.Open(*frame));
    frame->Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get(), kGuiPatienceMs));
}

void WindowTest::PlayGallery() {
    // Throws for a code page without words in the table, so a new language needs a row there
    // first.
    const Words& words = kWordsOfCodePage.at(app.CodePage());
    std::string text = ReadWholeFile(SourceFolder() / "tests/client/ui/gallery.txt");
    for (const auto& [mark, utf8] : {std::pair("$Word", words.word),
                                     {"$Yes", words.yes},
                                     {"$No", words.no},
                                     {"$Sentence", words.sentence}}) {
        text = ReplaceAll(text, mark, app.FromUtf8(utf8).value());
    }
    Play(text);
}

void WindowTest::SkipStage() {
    CClientDoc& document = *client.document;
    document.SendEvent(std::make_unique<CGESM_PGX_StageDone>(document.GetPeriodIndex(), document.GetState()));
    Settle();
}

std::vector<QWidget*> WindowTest::All(ControlKind kind) const {
    std::vector<QWidget*> widgets;
    for (ControlId id = 0; id < std::ssize(Controls()); ++id) {
        if (Controls()[id].kind == kind) {
            widgets.push_back(&Screen().WidgetOf(id));
        }
    }
    return widgets;
}

const Control& WindowTest::ControlOf(const QWidget* widget) const {
    ControlId id = 0;
    // Only a match ends this search, so the widget must belong to the screen that is shown now.
    while (&Screen().WidgetOf(id) != widget) {
        ++id;
    }
    return Controls()[id];
}

QWidget* WindowTest::Named(const QString& name) const {
    for (ControlId id = 0; id < std::ssize(Controls()); ++id) {
        if (Screen().WidgetOf(id).accessibleName() == name) {
            return &Screen().WidgetOf(id);
        }
    }
    throw std::invalid_argument("No widget is named " + name.toStdString());
}

void WindowTest::Click(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton);
    Settle();
}

}  // namespace murvel::test
