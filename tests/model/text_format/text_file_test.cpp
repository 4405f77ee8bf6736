// The tokens and entries of the text format, below the level of nodes.
#include <limits>

#include <gmock/gmock.h>

#include "model/text_format/export_file.h"
#include "model/text_format/import_file.h"
#include "tests/support/app_test.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// RoundTrip takes the writer and reader as member pointers, so the same steps serve texts, words,
// strings and numbers. The identity wrapper on the last parameter keeps it out of template
// deduction: Argument comes from the writer alone, and value converts to it.
class TextFile : public AppTest {
protected:
    // Writes one entry two levels deep and reads it again.
    template <typename Value, typename Argument>
    std::optional<Value> RoundTrip(void (QIVExportFile::*write)(std::string_view, Argument),
                                   std::optional<Value> (QIVImportFile::*read)(std::string_view),
                                   std::type_identity_t<Argument> value) {
        QIVExportFile out;
        out.OpenBlock();
        out.OpenBlock();
        (out.*write)("key", value);
        // Neither block is closed, so the entry is the last thing in the bytes and AtEnd must hold
        // once it is read.
        QIVImportFile in(out.Bytes());
        EXPECT_TRUE(in.TryReadOpenBrace() && in.TryReadOpenBrace());
        EXPECT_EQ(in.ReadWord(), "key");
        // The name was already consumed by ReadWord; the reader gets it as an argument and starts
        // at the equals sign. A failed read gives an empty optional, which equals no expected
        // value.
        const std::optional<Value> result = (in.*read)("key");
        EXPECT_TRUE(in.AtEnd());
        return result;
    }
};

TEST_F(TextFile, WriterLaysOutBlocksAndEntries) {
    QIVExportFile out;
    out.WriteToken("treatment");
    out.WriteQuoted("A \"title\"");
    out.OpenBlock();
    out.WriteKeyword("item");
    out.OpenBlock();
    out.WriteBoolOption("input", true);
    out.WriteRealOption("small", 0.00001);
    out.WriteTextOption("table", "");
    // Flat text stays on one line: the tab and the line break each come out as two spaces.
    out.WriteFlatTextOption("condition", "a\t&\r\nb");
    out.WriteStringOption("label", "a\tb\r\n");
    // Here line breaks stay real. Each line feed becomes \r\n plus tabs one level deeper than the
    // entry, so the text's own \r remains in front as \r\r\n.
    out.WriteQuotedTextOption("help", "one\r\n\"two\"");
    // An empty program writes nothing, hence the single do block in the expected text.
    out.WriteProgramText("");
    out.WriteProgramText("x = 1;\r\ny = 2;");
    out.CloseBlock();
    out.CloseBlock();

    EXPECT_EQ(out.Bytes(), "treatment \"A \\\"title\\\"\"{\r\n"
                           "\titem{\r\n"
                           "\t\tinput = TRUE;\r\n"
                           "\t\tsmall = 1e-005;\r\n"
                           "\t\ttable = ;\r\n"
                           "\t\tcondition = a  &  b;\r\n"
                           "\t\tlabel = \"a\\tb\\r\\n\";\r\n"
                           "\t\thelp = \"one\r\r\n"
                           "\t\t\\\"two\\\"\";\r\n"
                           "\t\tdo{\r\n"
                           "\t\t\tx = 1;\r\n"
                           "\t\t\ty = 2;\r\n"
                           "\t\t}\r\n"
                           "\t}\r\n"
                           "}");
}

TEST_F(TextFile, EveryKindOfEntryGivesAwkwardTextsBack) {
    // A bare semicolon would end the entry early, and a;b must stay distinct from the same text
    // with its own quotes.
    for (const char* text :
         {"", "a;b", "\"a;b\"", "\"a\" == b", "\"quoted\"", "\"open", "x[1, 2] + \\y", "a\r\nb"}) {
        EXPECT_EQ(RoundTrip(&QIVExportFile::WriteTextOption, &QIVImportFile::ReadTextOption, text), text);
        EXPECT_EQ(RoundTrip(&QIVExportFile::WriteWordOption, &QIVImportFile::ReadWordOption, text), text);
    }
    // One reader has to undo both layouts, indented line breaks and backslash escapes. A literal
    // backslash followed by n must not turn into a line feed.
    for (const char* text : {"a\r\n\r\n  b\r\n\tc\r\n", "\n\n", "a\n\rb", "\\n \"{;}\" \\", " \r"}) {
        EXPECT_EQ(RoundTrip(&QIVExportFile::WriteQuotedTextOption, &QIVImportFile::ReadStringOption, text),
                  text);
        EXPECT_EQ(RoundTrip(&QIVExportFile::WriteStringOption, &QIVImportFile::ReadStringOption, text), text);
    }
    // Flattening this text would pull the second line into the // comment, so its line break has
    // to survive.
    const char* commented = "a > 1 // why\r\n& b > 1";
    EXPECT_EQ(RoundTrip(&QIVExportFile::WriteFlatTextOption, &QIVImportFile::ReadTextOption, commented),
              commented);
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(TextFile, NumbersComeBackExactly) {
    // EXPECT_EQ compares doubles exactly, so the written digits must be enough to restore the same
    // value.
    for (const double value :
         {0.3, -0.07, 1e-5, -2.5e+16, 123456.789, -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(RoundTrip(&QIVExportFile::WriteRealOption, &QIVImportFile::ReadRealOption, value), value);
    }
    EXPECT_EQ(RoundTrip(&QIVExportFile::WriteIntOption, &QIVImportFile::ReadIntOption, -3), -3);
}

TEST_F(TextFile, ReaderTakesWhatPeopleWriteByHand) {
    QIVImportFile in("x[1, 2] ,= 12abc; =1e ; = \"contracts\" ;\n= \"a\\q\n   b\"; = \"s\" ;");
    EXPECT_EQ(in.ReadWord(), "x[1, 2]");
    // Finding no word at the comma is not an error, as the later reads still succeed. ReadUntil
    // then consumes the comma.
    EXPECT_EQ(in.ReadWord(), std::nullopt);
    EXPECT_EQ(in.ReadUntil(','), "");
    // Trailing letters are dropped: 12abc gives 12, and the unfinished exponent in 1e gives 1.
    EXPECT_EQ(in.ReadIntOption("k"), 12);
    EXPECT_EQ(in.ReadRealOption("k"), 1.0);
    EXPECT_EQ(in.ReadWordOption("k"), "contracts");
    EXPECT_EQ(in.ReadStringOption("k"), "a\\q\nb");
    // ReadTextOption keeps the quotes that ReadWordOption removed above.
    EXPECT_EQ(in.ReadTextOption("k"), "\"s\"");
}

TEST_F(TextFile, ProgramsComeBackAsTheyWereWritten) {
    // Braces inside strings and comments must not count towards the block's end, and a program's
    // own leading tabs must survive when the nesting tabs are removed.
    for (const char* program :
         {"x = 1;", "if (a > 0) {\r\n\tx = 1;\r\n\r\n}\r\n", "\tx = 1;\r\n\ty = 2;", "\r\n  x = 1; // }",
          "s = \"}\"; t = \"http://{\"; u = \"\\\"}\\\\\";", "/* { \" */ x = a / b;"}) {
        QIVExportFile out;
        out.OpenBlock();
        out.WriteProgramText(program);
        QIVImportFile in(out.Bytes());
        ASSERT_TRUE(in.TryReadOpenBrace());
        ASSERT_EQ(in.ReadWord(), "do");
        EXPECT_EQ(in.ReadBlock(), program);
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST_F(TextFile, HandWrittenProgramsMayBeLaidOutFreely) {
    EXPECT_EQ(QIVImportFile("{ x = 1;}").ReadBlock(), "x = 1;");
    // Breaks next to the braces are layout, not program, and inner line feeds come back as \r\n.
    EXPECT_EQ(QIVImportFile("{\nx = 1;\ny = 2;\n}").ReadBlock(), "x = 1;\r\ny = 2;");
    EXPECT_EQ(QIVImportFile("{\n\tx = 1;\n\n\ty = 2;\n\t}").ReadBlock(), "x = 1;\r\n\r\ny = 2;");
    // The open comment hides the brace, so the block never closes.
    EXPECT_EQ(QIVImportFile("{ x = 1; /* } ").ReadBlock(), std::nullopt);
    EXPECT_EQ(QIVImportFile("x = 1; }").ReadBlock(), std::nullopt);
}

TEST_F(TextFile, OnlyTheFirstErrorIsShownWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"\nflag TRUE;", "ERROR on line 1: missing = after: flag"},
        {"\r\n\r\nflag = True;", "ERROR on line 3: value cannot be read: flag"},
        {"\nflag =\nTRUE more;", "ERROR on line 2: missing semicolon after: flag"},
    };
    for (const auto& [text, message] : cases) {
        QIVImportFile in(text);
        EXPECT_EQ(in.ReadBoolOption(in.ReadWord().value()), std::nullopt);
        // After the first failure later errors are dropped and reads return nothing, even with
        // input left.
        in.ReportError("a second error");
        EXPECT_EQ(in.ReadWord(), std::nullopt);
        EXPECT_TRUE(in.HasFailed());
        EXPECT_THAT(TakeMessages(), ElementsAre(message));
    }
}

TEST_F(TextFile, AForgottenSemicolonAfterANameDoesNotSwallowTheNextEntry) {
    // Reading on to the next semicolon would take the condition entry into the value of table.
    EXPECT_EQ(QIVImportFile("= contracts\ncondition = TRUE;").ReadWordOption("table"), std::nullopt);
    EXPECT_THAT(TakeMessages(), ElementsAre("ERROR on line 1: missing semicolon after: table"));
}

}  // namespace
}  // namespace murvel::test
