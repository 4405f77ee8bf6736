/*
 * Checks the file layer against real files: write modes, exclusive writers, saves that replace a
 * file whole, line reading and the conversion of paths. The fixture gives each test a temporary
 * folder of its own, and folder.Read shows what has reached the disk, so a test must flush, sync
 * or close a writer before it looks.
 */
#include <gmock/gmock.h>

#include "foundation/io/file.h"
#include "foundation/io/paths.h"
#include "foundation/io/text_stream.h"
#include "tests/support/app_test.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

class Files : public AppTest {
protected:
    TempFolder folder;
};

// Takes an rvalue so that a test can pass a temporary source, which lives until the call returns.
// Each line is copied before the next is read.
std::vector<std::string> AllLines(ByteSource&& source) {
    LineReader reader(source);
    std::vector<std::string> lines;
    while (const auto line = reader.ReadLine()) {
        lines.emplace_back(*line);
    }
    return lines;
}

TEST_F(Files, WriteModes) {
    const fs::path path = folder.Write("data", "old");
    EXPECT_EQ(TryOpen<FileWriter>(path, WriteMode::CreateNew), nullptr);

    TextFileWriter appended(path, WriteMode::Append);
    // The text writer turns a lone LF into CR LF and leaves an existing CR LF as it is.
    appended.Write("a\nb\r\n");
    appended.WriteLine("c");
    appended.Close();
    EXPECT_EQ(folder.Read("data"), "olda\r\nb\r\nc\r\n");

    FileWriter(path).Write("new");
    EXPECT_EQ(folder.Read("data"), "new");
}

TEST_F(Files, ASecondWriterIsRefusedAndHarmsNothing) {
    FileWriter first(folder / "data");
    first.Write("kept");
    first.Sync();
    EXPECT_EQ(TryOpen<FileWriter>(folder / "data"), nullptr);
    EXPECT_THROW(SaveWholeFile(folder / "data", "lost"), FileError);
    EXPECT_EQ(folder.Read("data"), "kept");

    first.Close();
    EXPECT_NE(TryOpen<FileWriter>(folder / "data"), nullptr);
}

TEST_F(Files, WritingGoesOnWhereTheFileWasCut) {
    FileWriter file(folder.Write("data", "0123"), WriteMode::Append);
    file.Write("4567");
    // Cuts the eight bytes to 012345, and the x must follow there, not at offset 8.
    file.Truncate(6);
    file.Write("x");
    EXPECT_EQ(file.Size(), 7U);
    file.Flush();
    EXPECT_EQ(folder.Read("data"), "012345x");

    file.Write("dropped");
    // The bytes just written lie beyond the cut, so closing must not bring them back.
    file.Truncate(2);
    file.Close();
    EXPECT_EQ(folder.Read("data"), "01");
}

TEST_F(Files, FailuresAreReported) {
    EXPECT_EQ(TryOpen<FileReader>(folder / "missing"), nullptr);
    EXPECT_EQ(TryOpen<FileReader>(folder.Path()), nullptr);
    EXPECT_EQ(TryOpen<SafeFileWriter>(folder / "missing/data"), nullptr);

    FileWriter fullDisk("/dev/full");
    // Every write to this Linux device fails for want of space. One byte may wait in a buffer, so
    // the error has to come out of Close at the latest.
    fullDisk.Write("x");
    EXPECT_THROW(fullDisk.Close(), FileError);
}

TEST_F(Files, ASafeSaveReplacesAllOrNothing) {
    constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(folder.Write("document", "old"), kPrivate);
    fs::create_symlink("document", folder / "link");

    // This writer is destroyed with its save unfinished, so the old content must stand and no
    // temporary file remain.
    SafeFileWriter(folder / "link").Write(std::string(100'000, 'x'));
    EXPECT_EQ(folder.Read("document"), "old");

    // Saving through the link replaces the file it points to, which keeps its permissions, and the
    // link stays.
    SaveWholeFile(folder / "link", "new");
    EXPECT_EQ(folder.Read("document"), "new");
    EXPECT_EQ(fs::status(folder / "document").permissions(), kPrivate);
    EXPECT_THAT(folder.Names(), ElementsAre("document", "link"));
}

// A program killed while saving leaves its temporary file; the next save of that file takes it away, but
// nothing that merely looks like one, is another file's or is being written.
TEST_F(Files, ASafeSaveRemovesTheLeftoversOfEarlierSavesOfItsFile) {
    // Only the first three are leftovers of data: its name, a number from 1 without leading zeros,
    // and .tmp at the very end. data.txt.1.tmp belongs to data.txt.
    for (const char* name :
         {"data.1.tmp", "data.7.tmp", "data.12.tmp", "data.0.tmp", "data.01.tmp", "data.tmp", "data.x.tmp",
          "data.1.tmp.old", "data.1.tmpx", "datb.1.tmp", "other.1.tmp", "data.txt.1.tmp"}) {
        folder.Write(name, "left");
    }
    fs::create_directory(folder / "data.3.tmp");
    // A link with a leftover's name stays, and so does the file it points to.
    fs::create_symlink("other.1.tmp", folder / "data.4.tmp");
    FileWriter stillWritten(folder / "data.5.tmp", WriteMode::CreateNew);

    SaveWholeFile(folder / "data", "new");
    EXPECT_EQ(folder.Read("data"), "new");
    EXPECT_THAT(folder.Names(),
                testing::UnorderedElementsAre("data", "data.0.tmp", "data.01.tmp", "data.tmp", "data.x.tmp",
                                              "data.1.tmp.old", "data.1.tmpx", "datb.1.tmp", "other.1.tmp",
                                              "data.txt.1.tmp", "data.3.tmp", "data.4.tmp", "data.5.tmp"));
    EXPECT_EQ(folder.Read("other.1.tmp"), "left");
}

TEST(Lines, EndWithLfOrCrLfHoweverTheBytesArrive) {
    const std::string longLine(200'000, 'x');
    // A last line needs no LF, but an empty input has no line at all. A CR without an LF behind it
    // is content, as are the bytes 00 and 1A.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\r\n\r\nb\nc", {"a", "", "b", "c"}},
        {Hex("'a' 00 0D 1A FF 0A"), {Hex("'a' 00 0D 1A FF")}},
        {"a\n" + longLine + "\r\nb\n", {"a", longLine, "b"}},
    };
    for (const auto& [bytes, lines] : cases) {
        EXPECT_EQ(AllLines(MemorySource(bytes)), lines);
        EXPECT_EQ(AllLines(TricklingSource(bytes)), lines);
    }
}

TEST(Paths, ResolveAgainstABase) {
    // Base, path and result. From c:\a\b two steps up reach the root and a third has no result. A
    // path with its own drive or server ignores the base, and the colon in 10:30 makes no drive.
    const std::tuple<const char*, const char*, std::optional<std::string>> cases[] = {
        {R"(c:\a\b)", R"(d:\x)", R"(d:\x)"},
        {R"(c:\a\b)", R"(\data)", "c:/data"},
        {R"(c:\a\b)", R"(x\..\.\y\)", "c:/a/b/y"},
        {R"(c:\a\b)", R"(..\..\x)", "c:/x"},
        {R"(c:\a\b)", R"(..\..\..\x)", std::nullopt},
        {R"(c:\a\b)", "", "c:/a/b"},
        {R"(c:\a\b)", R"(\\server\share)", R"(\\server\share)"},
        {R"(server\share)", R"(\x)", "/x"},
        {"/lab/10:30", "/data", "/data"},
        {"/lab/a/", R"(../b\c)", "/lab/b/c"},
        {"/lab", "..", "/"},
        {"/lab", "../x", "/x"},
        {"/lab", "../..", std::nullopt},
    };
    for (const auto& [base, path, expected] : cases) {
        // Compared as strings, because paths compare by their parts and would hide a doubled
        // slash.
        const std::optional<fs::path> resolved = ResolvePath(base, path);
        EXPECT_EQ(resolved ? std::optional(resolved->string()) : std::nullopt, expected)
            << base << " " << path;
    }
}

TEST_F(Files, PathsInTreatmentsAreInTheCodePage) {
    EXPECT_EQ(PathFromText("bilder\\gr\xFCn.png"), "bilder/grün.png");
    EXPECT_EQ(PathToText("grün/中"), "gr\xFCn/?");
    // The second byte of this character is that of a backslash.
    app.SetLanguage(kJapanese);
    // Only the backslash after the two-byte character becomes a slash.
    EXPECT_EQ(PathFromText("\x95\x5C\\x"), "表/x");
}

TEST_F(Files, ProbingADirectoryLeavesItAsItWas) {
    folder.Write("@1.XXX", "mine");
    EXPECT_TRUE(IsDirectoryWritable(folder.Path()));
    EXPECT_THAT(folder.Names(), ElementsAre("@1.XXX"));
    EXPECT_EQ(folder.Read("@1.XXX"), "mine");

    EXPECT_FALSE(IsDirectoryWritable(folder / "@1.XXX"));
    EXPECT_FALSE(IsDirectoryWritable(folder / "missing"));
    // The system lets no one create files here, not even root.
    EXPECT_FALSE(IsDirectoryWritable("/proc"));
}

}  // namespace
}  // namespace murvel::test
