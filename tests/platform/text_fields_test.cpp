/*
 * Runs the same tests on the single-line and the multi-line field. Text goes in by key, input
 * method, clipboard or SetValue, and Value() must give the matching bytes of the field's code
 * page.
 */
#include "platform/text_fields.h"

#include <gmock/gmock.h>

#include <QTest>
#include <QtWidgets>

#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

template <typename Field>
class Fields : public AppTest {
protected:
    void Type(const QString& text) { QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_A, text, {}); }

    void Compose(const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(&field, &event);
    }

    void Paste(const QString& text) {
        QApplication::clipboard()->setText(text);
        field.paste();
    }

    Field field;
};

using FieldTypes = testing::Types<TextField, MultiLineField>;
TYPED_TEST_SUITE(Fields, FieldTypes);

TYPED_TEST(Fields, RefuseWhatTheCodePageLacks) {
    // Each text is entered in three ways, so an accepted one leaves three equal bytes. "x中" is
    // refused as a whole: not even its x remains.
    for (const QString text : {"ä", "я", "€", "x中"}) {
        this->Type(text);
        this->Compose(text);
        this->Paste(text);
    }
    EXPECT_EQ(this->field.Value(), "\xE4\xE4\xE4\x80\x80\x80");
}

TYPED_TEST(Fields, KeepTheBytesOfAnUntouchedValue) {
    // Mixes line ends, unusual bytes and a great length. An edit elsewhere must not alter the rest
    // of the line, and undoing it must bring back the original bytes, line ends included.
    const std::string value = "a\nb\r\n\v\n\r\x81\xA0" + std::string(40'000, 'x');
    this->field.SetValue(value);
    EXPECT_EQ(this->field.Value(), value);
    this->Type("y");
    EXPECT_THAT(this->field.Value(), testing::HasSubstr("\xA0" + std::string(40'000, 'x')));
    this->field.undo();
    EXPECT_EQ(this->field.Value(), value);
}

TYPED_TEST(Fields, KeepTheirCodePageWhenTheLanguageChanges) {
    this->app.SetLanguageByName("RU");
    // Created while Russian is set, so it must still take я as the byte FF after the change to
    // English.
    TypeParam russian;
    this->app.SetLanguage(kEnglish);
    russian.SetValue("\xFF");
    QTest::sendKeyEvent(QTest::Click, &russian, Qt::Key_A, "я", {});
    EXPECT_EQ(russian.Value(), "\xFF\xFF");
}

using EditedLines = Fields<MultiLineField>;

TEST_F(EditedLines, EndWithCrLf) {
    field.SetValue("a\nb\r\nc");
    QTest::keyClick(&field, Qt::Key_Return);
    QTest::keyClick(&field, Qt::Key_Return, Qt::ShiftModifier);
    // The cursor starts at the front, so both breaks land there. After an edit, the lone \n behind
    // the a is given out as CR LF too.
    EXPECT_EQ(field.Value(), "\r\n\r\na\r\nb\r\nc");
}

}  // namespace
}  // namespace murvel::test
