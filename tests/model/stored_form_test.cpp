// Records are written out by hand for every version from 1 on. Loading one must use up exactly its bytes,
// and the newest must be stored as it was read.
#include <functional>
#include <string>

#include "model/subject_state.h"
#include "model/treatment_file.h"
#include "tests/model/model_test.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using Cause = ArchiveError::Cause;

// Bytes that know their version.
struct Record : Bytes {
    // A record begins with its version as a 32-bit number, and the parts added later look at the
    // same version to choose their layout.
    explicit Record(int v) : version(v) { Int32(v); }

    // This and the similar helpers return the Record, so that a chain can go on with the parts
    // below. Bytes' own writers are called last in a chain or as separate statements for that
    // reason.
    Record& Words(std::initializer_list<int> words) {
        for (const int word : words) {
            Int16(word);
        }
        return *this;
    }
    Record& Texts(std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts) {
            Text(text);
        }
        return *this;
    }
    Record& Ints(std::initializer_list<int> numbers) {
        for (const int number : numbers) {
            Int32(number);
        }
        return *this;
    }
    Record& Reals(std::initializer_list<double> reals) {
        for (const double real : reals) {
            // Up to version 21 reals are stored in four bytes, so 0.1 is no longer exactly 0.1
            // when it is read. The checks on loaded values take this into account.
            version >= 22 ? Double(real) : Float(static_cast<float>(real));
        }
        return *this;
    }
    // Count words, of which only the one at `set` is 1.
    Record& OneFlag(int count, int set) {
        for (int index = 0; index < count; ++index) {
            Int16(index == set);
        }
        return *this;
    }
    Record& Tagged(std::string_view name) {
        Tag(name);
        return *this;
    }
    // A list is stored as its count followed by its elements, so an empty one is a single zero.
    Record& Empty() { return Ints({0}); }
    // Writes the count and the class name only. The element's data must follow at once.
    Record& One(std::string_view name) { return Ints({1}).Tagged(name); }
    // Adds what `write` produces only from the given version on, so the calls in a part tell in
    // which version each field came in.
    Record& From(int first, const std::function<void()>& write) {
        if (version >= first) {
            write();
        }
        return *this;
    }

    Record& Box() {
        // Before version 4 a box has words for edges and flags and only two sizes. Later it has a
        // text for each edge and size, in the order left, right, width, top, bottom, height.
        if (version < 4) {
            Texts({"box"}).Words({1, 0, 1, 0, 0, 1, 0}).Float(0.25f).Float(40);
            return *this;
        }
        Texts({"box"}).Words({0, 0, 0, 1, 0}).Texts({"1p", "2p", "3p", "4p", "5p", "6p"});
        return From(18, [&] { Text("a > 0"); });
    }
    Record& Checker() {
        Texts({"", "x > 1"}).Ints({7}).Text("too low");
        return From(16, [&] { Texts({"go", "back"}); });
    }
    Record& Program() {
        Texts({"subject", "Owner"}).From(6, [&] { Text("c > 0"); });
        // Up to version 4 the table "subjects" was called "subject". The text has the old name
        // before a dot with a blank between, the new name, and the bare word, of which only the
        // first may be rewritten.
        return Texts({"x = subject .sum(y) + subjects.count() + subject;"});
    }
    // Checkers come before programs wherever a node has both lists.
    Record& Actions() { return One("QIVChecker").Checker().One("QIVProgram").Program(); }
    Record& Button() {
        Ints({1}).Texts({"Stop"}).Actions().From(13, [&] { Int16(1); });
        return From(18, [&] { Words({1, 0, 0}).Ints({5921535, 0}).Text(""); });
    }
    // The number `kind` and the layout text can disagree on purpose, which shows which of them
    // decides.
    Record& Item(int kind = 3, std::string_view layout = "! slider : 0=a;9=b;4") {
        Texts({"label", "x"}).Words({1, 0}).From(9, [&] { Int16(1); });
        Texts({"lo", "hi", layout}).From(16, [&] { Text("start"); });
        Ints({1, 2, 3, 4}).Reals({1.5}).Texts({"value"}).Reals({2.5, 3.5, 0.1});
        From(16, [&] { Reals({4.5}); }).Ints({kind, 1}).Reals({0.1});
        // The texts of the option values came with version 2, between the values and their labels.
        // These lists have 16-bit counts, unlike the lists of nodes.
        From(2, [&] { Words({1}).Text("0.1"); }).Words({1}).Text("low");
        return From(25, [&] { Actions(); });
    }
    Record& ItemBox() { return Box().One("QIVInfoItem").Item(); }
    // After the list come the position and the sequence of the buttons: 2 is the top right and 1
    // is vertical.
    Record& Buttons() { return One("QIVContractButton").Button().Ints({2, 1}); }
    Record& ContractBox() {
        ItemBox();
        // Before version 7 checkers and programs belong to the box and precede the table name.
        // From then on they belong to the buttons, and the table name comes first.
        version < 7 ? Actions().Texts({"offers"}) : Texts({"offers"}).Buttons();
        return From(8, [&] { Int32(1); }).From(9, [&] { Int32(0); });
    }
    Record& Screen() {
        Words({0}).From(24, [&] { Words({1, 0}); });
        One("QIVWindow").Box();
        return From(3, [&] { One("QIVChecker").Checker(); });
    }
    Record& Stage(std::string_view timeout = "45", int oldCode = 3) {
        Texts({"Bid"}).One("QIVProgram").Program().Text(timeout);
        // Version 17 replaces a single code for the start and timeout rules with separate fields,
        // among them the start condition.
        version >= 17 ? Words({0}).Texts({"ready > 0"}).Words({1, 0}).Ints({2}) : Ints({oldCode}).Words({9});
        return Screen().Screen();
    }
    Record& General(int subjects = 2, int practice = 1, int actual = 1) {
        Texts({""}).Ints({subjects, 3, practice, actual}).Reals({0.1, 20, 5});
        From(31, [&] { Ints({1, 1, 1}); }).From(35, [&] { Int32(0); });
        if (version < 11) {
            // Older versions have other fields in place of the bankruptcy texts. Loading has to
            // pass over them and leave the default texts.
            return Ints({8, 9}).Texts({"old"}).Ints({7}).Words({1, 2, 3, 4, 5});
        }
        return Texts({"fee?", "y1", "n1"}).Words({0}).Texts({"more?", "y2", "n2"}).Words({0}).Texts({"wait"});
    }
    Record& Background(int subjects = 2, int practice = 1, int actual = 1) {
        General(subjects, practice, actual);
        if (version >= 15) {
            One("QIVDatabaseInfo").Texts({"bids"}).Words({2, 0}).Texts({"a, b"}).Words({0, 1});
        } else {
            // Before version 15 tables have nothing but names, so lifetime and the other
            // properties must come from elsewhere on loading.
            Words({3}).Texts({"globals", "subject", "bids"});
        }
        return One("QIVProgram").Program().Screen().Screen().One("QIVStage").Stage();
    }
    Record& Cell(int group) {
        return Tagged("CPGXSubjectParam").Texts({"Ann"}).Ints({group}).Texts({"c=1;"});
    }
    Record& Role(int index, std::string_view cellClass = "CPGXSubjectParam") {
        // The role names the class of the cells as plain text rather than as a tag, which lets a
        // test supply a class that does not exist.
        Tagged("CPGXRole").Texts({"seller"}).Ints({index}).Text(cellClass);
        // Before version 16 a text that is no longer kept stands in front of the program.
        return version < 16 ? Texts({"dropped", "r=1;"}) : Texts({"r=1;"});
    }
    Record& RowsAndRoles() {
        Ints({2}).Tagged("CPGXPeriodParam").Texts({"Trial 1", "Ready?", "p=1;"});
        return Tagged("CPGXPeriodParam").Texts({"1", "", ""}).Ints({2}).Role(0).Role(1);
    }
    Record& Grid() {
        // Rows, columns and number of cells come first, then the cells row by row. The last one is
        // stored as null and must still be loaded as a cell, with an empty text.
        Ints({2, 2, 4}).Cell(1).Cell(2).Cell(3).Null();
        return *this;
    }
    Record& Counts() {
        // These counts stay at 2, 1 and 1 even when a test gives the background others, which
        // shows which of the two is followed.
        Tagged("CPGXGame").Ints({2, 1, 1});
        return version < 4 ? Texts({"old", "name"}).Ints({1}).Texts({""}) : *this;
    }
    Record& DocumentEnd() {
        // Up to version 13 a document carries further data here, which loading must consume to
        // reach the editor's part.
        if (version < 14) {
            Ints({1}).Byte(1).Text("run").Int32(1).Float(2).Int32(0);
            Ints({1, 1, 0});
            version < 12 ? Words({0}).Ints({0, 0}) : Ints({0, 0});
        }
        // The three lists are {30}, {90} and {32, 0}, each preceded by its count. The word before
        // them is stored from version 10 on, though it has an effect only from 38.
        return From(10, [&] { Int16(1); }).From(3, [&] { Ints({1, 30, 1, 90, 2, 32, 0}); });
    }
    Record& Document() { return Counts().Background().RowsAndRoles().Grid().DocumentEnd(); }

    int version;
};

template <class T>
std::unique_ptr<T> Load(const Record& record) {
    const auto read = [](CVersionArchive& archive) {
        auto object = std::make_unique<T>();
        object->Serialize(archive);
        // Reading too little would go unnoticed without this, because the loaded fields could all
        // be right. Reading too much fails in the archive.
        EXPECT_TRUE(archive.AtEnd());
        return object;
    };
    return LoadFromBytes(record.Str(), read, kFileVersion);
}

// `write(record)` gives a T's data and `check(object, version)` looks at what was loaded from it.
template <class T, class Write, class Check>
void ForEveryVersion(Write write, Check check) {
    for (int version = 1; version <= kFileVersion; ++version) {
        SCOPED_TRACE(fmt::format("{} of version {}", T::kStoredName, version));
        Record record(version);
        // std::invoke accepts a member function of Record as well as a lambda. A part with default
        // arguments, such as Item, needs the lambda, since a pointer to it does not carry them.
        std::invoke(write, record);
        const auto object = Load<T>(record);
        check(*object, version);
        if (version == kFileVersion) {
            // A clone is stored instead of the object itself, so a stored field that copying
            // forgets would change the bytes too. Only the newest version can be compared, as
            // storing always uses its layout.
            const auto store = [&](CVersionArchive& archive) { CloneObject(*object)->Serialize(archive); };
            EXPECT_EQ(ToHex(StoreToBytes(store, version)), ToHex(record.Str()));
        }
    }
}

// `write(record, index)` sets the flag at that stored position alone.
template <class T, class Write>
void ExpectFlagOrder(std::vector<bool T::*> flags, Write write) {
    // With one flag set at a time, two flags read in the wrong order cannot hide behind equal
    // values: each record must set its own flag and no other.
    for (int set = 0; set < std::ssize(flags); ++set) {
        Record record(kFileVersion);
        write(record, set);
        const auto object = Load<T>(record);
        for (int index = 0; index < std::ssize(flags); ++index) {
            EXPECT_EQ((*object).*flags[index], index == set) << T::kStoredName << " " << set << " " << index;
        }
    }
}

std::vector<std::string> Captions(const BoxWithButtons& box) {
    std::vector<std::string> captions;
    for (const QIVContractButton& button : box.buttons) {
        // The exclamation mark shows buttons that work without a record, so captions and this flag
        // can be compared in one list.
        captions.push_back(button.caption + (button.noRecordMadeOrSelected ? "!" : ""));
    }
    return captions;
}

std::vector<std::string> TableNames(const CPGXGenParam& background) {
    std::vector<std::string> names;
    for (const QIVDatabaseInfo& table : background.tables) {
        names.push_back(table.name);
    }
    return names;
}

TreatmentFile Read(std::string_view bytes) {
    MemorySource source(bytes);
    return ReadTreatment(source);
}

std::string Write(CPGXGameParam& treatment, const TreatmentEditorState& state = {}) {
    MemorySink sink;
    WriteTreatment(sink, treatment, state);
    return sink.Take();
}

using StoredForm = ModelTest;

TEST_F(StoredForm, BoxGeometry) {
    ForEveryVersion<QIVWindow>(&Record::Box, [](const QIVWindow& box, int version) {
        const std::vector texts{box.left, box.right, box.width, box.top, box.bottom, box.height};
        if (version < 4) {
            // The old sizes 0.25 and 40 become "25.0 %" and "40 p". The edge at which the box sits
            // gets "0 p", and the opposite one stays empty.
            EXPECT_THAT(texts, ElementsAre("", "0 p", "25.0 %", "0 p", "", "40 p"));
        } else {
            EXPECT_THAT(texts, ElementsAre("1p", "2p", "3p", "4p", "5p", "6p"));
        }
        EXPECT_THAT((std::vector{box.hasFrame, box.cutLeft, box.cutRight, box.cutTop, box.cutBottom}),
                    ElementsAre(false, false, false, true, false));
        EXPECT_EQ(box.displayCondition.Text(), version >= 18 ? "a > 0" : "");
    });

    // The opposite case: the box sits at the left and the bottom, and now the width is in points
    // and the height is a share, 0.5 giving "50.0 %".
    Record old(3);
    old.Texts({"help"}).Words({0, 1, 0, 1, 1, 0, 1}).Float(80).Float(0.5f).Text("text");
    const auto help = Load<QIVHelpWindow>(old);
    EXPECT_THAT((std::vector{help->left, help->right, help->width, help->top, help->bottom, help->height}),
                ElementsAre("0 p", "", "80 p", "", "0 p", "50.0 %"));
    EXPECT_TRUE(help->hasFrame && help->cutLeft && !help->cutBottom);
}

TEST_F(StoredForm, RunsOfFlags) {
    using Box = QIVWindow;
    // The seven zero bytes are seven empty texts, namely the six of the geometry and the display
    // condition.
    ExpectFlagOrder<Box>({&Box::hasFrame, &Box::cutLeft, &Box::cutRight, &Box::cutTop, &Box::cutBottom},
                         [](Record& r, int set) { r.Texts({""}).OneFlag(5, set).Raw(std::string(7, '\0')); });
    using Grid = QIVGridWindow;
    ExpectFlagOrder<Grid>(
        {&Grid::fieldsInRows, &Grid::inFieldLabelsAllowed, &Grid::firstRowIsLabel, &Grid::firstColumnIsLabel,
         &Grid::labelSeparators, &Grid::rowSeparators, &Grid::columnSeparators},
        [](Record& r, int set) {
            r.ItemBox().Buttons().Ints({1, 1}).Reals({1, 1}).OneFlag(7, set);
        });
    using Media = QIVMultimediaWindow;
    ExpectFlagOrder<Media>({&Media::doRepeat, &Media::maintainAspectRatio, &Media::enlargeToFit,
                            &Media::shrinkToFit, &Media::allowUserControl, &Media::rewind},
                           [](Record& r, int set) {
                               r.Box().Texts({"a.wav", "", ""}).OneFlag(6, set);
                           });
    using Button = QIVContractButton;
    ExpectFlagOrder<Button>({&Button::clearInputAfterOk, &Button::terminateStage,
                             &Button::doNotTerminateStage, &Button::specialButtonColor},
                            [](Record& r, int set) {
                                r.Ints({0}).Texts({""}).Actions().OneFlag(4, set).Ints({0, 0}).Text("");
                            });
}

TEST_F(StoredForm, BoxesWithoutChildren) {
    ForEveryVersion<QIVHeaderWindow>(
        [](Record& r) {
            r.Box().Words({1, 0}).Texts({"P", "of", "T", "", "Go"}).From(4, [&] { r.Int16(1); });
        },
        [](const QIVHeaderWindow& box, int version) {
            // The two words differ, so exchanged flags would be noticed. The flag for the time is
            // stored only from version 4 on and is off before.
            EXPECT_TRUE(box.showPeriods && !box.showNumPeriods);
            EXPECT_THAT((std::vector{box.periodText, box.periodOfText, box.practicePeriodPrefix, box.timeStr,
                                     box.pleaseDecideText}),
                        ElementsAre("P", "of", "T", "", "Go"));
            EXPECT_EQ(box.showTime, version >= 4);
        });
    ForEveryVersion<QIVHelpWindow>([](Record& r) { r.Box().From(5, [&] { r.Text("Hint"); }).Text("Press"); },
                                   [](const QIVHelpWindow& box, int version) {
                                       // A help box from before version 5 gets the default label,
                                       // including its blanks.
                                       EXPECT_EQ(box.label, version >= 5 ? "Hint" : " Help ");
                                       EXPECT_EQ(box.help.Text(), "Press");
                                   });
    ForEveryVersion<QIVMessageWindow>([](Record& r) { r.Box().Text("Hello"); },
                                      [](const auto& box, int) { EXPECT_EQ(box.initialMessage, "Hello"); });
    ForEveryVersion<QIVButtonWindow>([](Record& r) { r.Box().Int32(9); },
                                     [](const auto& box, int) { EXPECT_EQ(box.reserved, 9); });
}

TEST_F(StoredForm, MultimediaBoxHasContentOnlyWithoutUrl) {
    for (const std::string url : {"", "film.avi"}) {
        const auto write = [&](Record& r) {
            r.Box().Text(url);
            // Content is stored only if there is no URL, so the reader must look at the URL before
            // it knows whether an object follows.
            if (url.empty()) {
                r.Tag("QIVMultimediaContent");
            }
            r.Texts({"2"}).From(28, [&] { r.Text("0.5"); });
            // Version 29 puts the flag for repeating where a text stood before. That text is
            // dropped, and repeating is then off.
            r.version >= 29 ? r.Int16(1) : r.Text("3");
            r.Words({0, 0, 0, 1}).From(37, [&] { r.Int16(1); });
        };
        ForEveryVersion<QIVMultimediaWindow>(write, [&](const QIVMultimediaWindow& box, int version) {
            EXPECT_EQ(box.content != nullptr, url.empty());
            EXPECT_EQ(box.startAfter.Text(), "2");
            EXPECT_EQ(box.volume.Text(), version >= 28 ? "0.5" : "");
            EXPECT_EQ(box.doRepeat, version >= 29);
            EXPECT_EQ(box.rewind, version >= 37);
        });
    }
}

TEST_F(StoredForm, Item) {
    ForEveryVersion<QIVInfoItem>(
        [](Record& r) { r.Item(); },
        [](const QIVInfoItem& item, int version) {
            EXPECT_THAT((std::vector{item.label.Text(), item.variable, item.min.Text(), item.max.Text()}),
                        ElementsAre("label", "x", "lo", "hi"));
            EXPECT_TRUE(item.input && !item.showDefault);
            EXPECT_EQ(item.emptyAllowed, version >= 9);
            EXPECT_EQ(item.defaultValue.Text(), version >= 16 ? "start" : "");
            // The layout number comes back as 0.1 from old files as well, though it was stored in
            // four bytes. Option values, by contrast, keep the widened 0.1f up to version 21.
            EXPECT_THAT((std::vector{item.value, item.minimumValue, item.maximumValue, item.layoutNumber}),
                        ElementsAre(1.5, 2.5, 3.5, testing::DoubleEq(0.1)));
            EXPECT_THAT(item.optionValues, ElementsAre(version >= 22 ? 0.1 : double{0.1f}));
            EXPECT_EQ(item.optionValueTexts.empty(), version < 2);
            EXPECT_THAT(item.optionLabels, ElementsAre("low"));
            // The stored number 3 changes its meaning with version 25: a slider before, a radio
            // sequence from then on.
            EXPECT_EQ(item.layoutKind, version >= 25 ? LayoutKind::RadioSequence : LayoutKind::Slider);
            EXPECT_EQ(item.HasChildren(), version >= 25);
        });

    // Here the text says slider but the number 2 gives radio buttons, and below the text says
    // radio but 5 gives buttons. The number decides.
    EXPECT_EQ(Load<QIVInfoItem>(Record(24).Item(2))->layoutKind, LayoutKind::Radio);
    EXPECT_EQ(Load<QIVInfoItem>(Record(24).Item(5, "!radio: 1=a"))->layoutKind, LayoutKind::Button);
}

TEST_F(StoredForm, ButtonsAndCheckers) {
    ForEveryVersion<QIVContractButton>(&Record::Button, [](const QIVContractButton& button, int version) {
        EXPECT_EQ(button.caption, "Stop");
        EXPECT_EQ(button.clearInputAfterOk, version >= 13);
        // Buttons from before version 18 have no such flag in the file and do not end the stage
        // here. From 18 on the stored words apply.
        EXPECT_EQ(button.doNotTerminateStage, version < 18);
        EXPECT_EQ(button.buttonColor, version >= 18 ? 5921535 : 0);
        const QIVChecker& checker = button.checkers[0];
        EXPECT_EQ(checker.condition.Text(), "x > 1");
        EXPECT_EQ(checker.message.Text(), "too low");
        // Without stored captions the checker has no "yes" button, and its other button says "OK".
        EXPECT_EQ(checker.yesButtonStr + "/" + checker.noButtonStr, version >= 16 ? "go/back" : "/OK");
    });
}

TEST_F(StoredForm, ProgramNodes) {
    ForEveryVersion<QIVProgram>(&Record::Program, [](const QIVProgram& program, int version) {
        const std::string table = version < 5 ? "subjects" : "subject";
        EXPECT_EQ(program.table, table);
        EXPECT_EQ(program.ownerVariable, "Owner");
        EXPECT_EQ(program.condition.Text(), version >= 6 ? "c > 0" : "");
        // Only the name in front of the dot follows the table's new name. The variable "subject"
        // at the end and the existing "subjects" stay, as does the blank before the dot.
        EXPECT_EQ(program.program.Text(), "x = " + table + " .sum(y) + subjects.count() + subject;");
    });
    ForEveryVersion<QIVExternalProgram>(
        [](Record& r) {
            r.Texts({"c"}).Ints({1, 0}).Texts({"run", "dir"});
        },
        [](const auto& node, int) {
            EXPECT_TRUE(node.runOnClient && !node.startNewProgram);
            EXPECT_EQ(node.condition.Text() + node.commandLine.Text() + node.currentDirectory.Text(),
                      "crundir");
        });
    ForEveryVersion<QIVTableLoader>(
        [](Record& r) {
            r.Texts({"a", "b", "c", "d", "e"});
        },
        [](const auto& node, int) {
            EXPECT_EQ(node.condition.Text() + node.inputReplaceFileName.Text() +
                          node.inputAppendFileName.Text() + node.inputModifyFileName +
                          node.inputModifyFileKeyVars,
                      "abcde");
        });
    ForEveryVersion<QIVTableDumper>(
        [](Record& r) {
            r.Texts({"a", "b", "c"});
        },
        [](const auto& node, int) {
            EXPECT_EQ(node.condition.Text() + node.outputFileName + node.tableDescriptions, "abc");
        });
}

TEST_F(StoredForm, BoxesWithItems) {
    ForEveryVersion<QIVHistoryWindow>(
        [](Record& r) { r.ItemBox().From(17, [&] { r.Int16(0); }); },
        [](const auto& box, int v) { EXPECT_EQ(box.showCurrentPeriod, v < 17); });
    ForEveryVersion<QIVItemButtonWindow>([](Record& r) { r.ItemBox().Buttons(); },
                                         [](const auto& box, int) { EXPECT_EQ(box.buttons.Count(), 1); });
    ForEveryVersion<QIVDialogWindow>(
        [](Record& r) { r.version >= 8 ? r.ItemBox().Buttons() : r.ItemBox().Texts({"Go"}); },
        [](const QIVDialogWindow& box, int version) {
            // Before version 8 a dialog stores just a caption, from which loading makes a button
            // with default place and sequence.
            EXPECT_THAT(Captions(box), ElementsAre(version >= 8 ? "Stop!" : "Go"));
            EXPECT_EQ(box.buttonPosition,
                      version >= 8 ? ButtonPosition::TopRight : ButtonPosition::BottomRight);
            EXPECT_EQ(box.buttonSequence == ButtonSequence::Vertical, version >= 8);
        });
    // An empty caption in such a file means that there was no button, so none is made.
    EXPECT_TRUE(Load<QIVDialogWindow>(Record(7).ItemBox().Texts({""}))->buttons.IsEmpty());

    const auto writeGrid = [](Record& r) {
        r.ItemBox().From(8, [&] { r.Buttons(); }).Ints({2, 3}).Reals({33.3, 50}).OneFlag(7, 0);
        // Grids have no button up to version 4, a single caption after all other fields in 5 to 7,
        // and a list of buttons before the sizes from 8 on.
        if (r.version >= 5 && r.version <= 7) {
            r.Text("Go");
        }
    };
    ForEveryVersion<QIVGridWindow>(writeGrid, [](const QIVGridWindow& box, int version) {
        EXPECT_EQ(box.buttons.Count(), version >= 5 ? 1 : 0);
        EXPECT_EQ(std::pair(box.numRows, box.numColumns), std::pair(2, 3));
        EXPECT_DOUBLE_EQ(box.firstColumnWidth, 33.3);
    });
}

TEST_F(StoredForm, ContractCreationBox) {
    const auto write = [](Record& r) {
        r.ContractBox().Texts({"n"}).Words({0, 2});
        if (r.version < 7) {
            // Old boxes end with two captions, the first for making a contract and the second for
            // going on without one. Loading turns them into two buttons and marks the second
            // accordingly.
            r.Texts({"Offer", "Skip"});
        }
    };
    ForEveryVersion<QIVMakeContractWindow>(write, [](const QIVMakeContractWindow& box, int version) {
        EXPECT_EQ(box.table + box.numRecords.Text(), "offersn");
        EXPECT_EQ(box.tableLayout, TableLayout::List);
        EXPECT_EQ(box.emptyAllowed, version >= 8);
        EXPECT_FALSE(box.allEmptyAllowed);
        // The checker that an old file keeps with the box has to move to the first button, or it
        // would be lost.
        EXPECT_EQ(box.buttons[0].checkers.Count(), 1);
        EXPECT_EQ(Captions(box), (version < 7 ? std::vector<std::string>{"Offer", "Skip!"}
                                              : std::vector<std::string>{"Stop!"}));
    });

    // With both captions empty and no checkers or programs, an old box has no button at all.
    Record bare(6);
    bare.ItemBox().Empty().Empty().Texts({"offers", "1"}).Words({0, 1}).Texts({"", ""});
    EXPECT_TRUE(Load<QIVMakeContractWindow>(bare)->buttons.IsEmpty());
}

TEST_F(StoredForm, ContractListBox) {
    for (const int layout : {1, 2}) {
        const auto write = [&](Record& r) {
            r.ContractBox().Texts({"Buyer", "p > 0", "-p"}).Words({0, layout});
            if (r.version < 7) {
                r.Texts({"Edit", "Pick", "Skip"});
            }
            r.Words({1, 0}).From(8, [&] { r.Int16(0); });
        };
        ForEveryVersion<QIVShowContractWindow>(write, [&](const QIVShowContractWindow& box, int version) {
            EXPECT_THAT((std::vector{box.ownerVariable, box.condition, box.sortFields}),
                        ElementsAre("Buyer", "p > 0", "-p"));
            EXPECT_TRUE(box.scrollAtStart && !box.scrollAtEnd);
            // Boxes stored before version 8 lack this setting and load with it on, while the later
            // records here switch it off.
            EXPECT_EQ(box.selectBest, version < 8);
            using Texts = std::vector<std::string>;
            // Old files carry three captions, of which the layout selects the ones in use: 2, the
            // list, takes "Pick" and "Skip", and 1 takes "Edit" alone.
            const Texts old = layout == 2 ? Texts{"Pick", "Skip!"} : Texts{"Edit"};
            EXPECT_EQ(Captions(box), version < 7 ? old : Texts{"Stop!"});
        });
    }
}

TEST_F(StoredForm, ChatAndContainerBoxes) {
    const auto writeChat = [](Record& r) {
        r.Box().Texts({"chat", "Line", "80", "2", "g > 0", "out"}).Ints({0}).From(32, [&] { r.Int32(1); });
        r.Actions();
    };
    ForEveryVersion<QIVChatterbox>(writeChat, [](const QIVChatterbox& box, int version) {
        EXPECT_THAT((std::vector{box.table, box.inputVariable, box.inputLength.Text(),
                                 box.inputNumLines.Text(), box.condition, box.outputText.Text()}),
                    ElementsAre("chat", "Line", "80", "2", "g > 0", "out"));
        EXPECT_EQ(box.outputTextCentered, version >= 32);
    });
    ForEveryVersion<QIVContainerWindow>(
        [](Record& r) { r.Box().One("QIVWindow").Box().One("QIVChecker").Checker(); },
        [](const auto& box, int) { EXPECT_EQ(box.Children().size(), 2u); });
}

TEST_F(StoredForm, SlideShowNeverKeepsVsync) {
    const auto write = [](Record& r, int vsync) -> Record& {
        // The sequence and the slide inside it are written in one chain, because each list holds
        // one element whose data ends with the list below it.
        r.Box().Ints({vsync, 1}).One("QIVSlideSequence").Texts({"seq", "d", "t", "c", "s", "r"});
        return r.One("QIVSlide").Texts({"slide", "e", "2"}).One("QIVWindow").Box();
    };
    ForEveryVersion<QIVSlideShowWindow>(
        [&](Record& r) { write(r, 0); },
        [](const auto& box, int) {
            EXPECT_TRUE(box.skipDelayed);
            const auto& sequence = dynamic_cast<const QIVSlideSequence&>(box.slides[0]);
            EXPECT_EQ(sequence.displayCondition.Text() + sequence.table + sequence.condition +
                          sequence.sorting + sequence.repetition.Text(),
                      "dtcsr");
            EXPECT_EQ(dynamic_cast<const QIVSlide&>(sequence.slides[0]).duration.Text(), "2");
        });

    Record withVsync(kFileVersion);
    const auto box = Load<QIVSlideShowWindow>(write(withVsync, 1));
    EXPECT_FALSE(box->vsync);
    box->vsync = true;
    // Storing clears the flag in the object as well as in the bytes, so the box itself is changed
    // by being saved.
    ObjectToBytes(*box);
    EXPECT_FALSE(box->vsync);
}

TEST_F(StoredForm, StageAndScreens) {
    ForEveryVersion<QIVStage>(
        [](Record& r) { r.Stage(); },
        [](const QIVStage& stage, int version) {
            EXPECT_TRUE(!stage.startWaitForAll && stage.singleEntry && !stage.singleEntryContinuation);
            EXPECT_EQ(stage.startCondition.Text(), version >= 17 ? "ready > 0" : "");
            // The old code 3 gives the timeout that applies if there is no input, and the newer
            // records store 2, which means never.
            EXPECT_EQ(stage.timeoutType, version >= 17 ? TimeoutType::Never : TimeoutType::IfNoInput);
            EXPECT_TRUE(stage.activeScreen.isActiveScreen && !stage.waitingScreen.isActiveScreen);
            const QIVScreen& screen = stage.waitingScreen;
            EXPECT_TRUE(!screen.usesBackground && !screen.noAlertScreen);
            EXPECT_EQ(screen.withAlertScreen, version >= 24);
            EXPECT_EQ(screen.checkers.Count(), version >= 3 ? 1 : 0);
        });

    // Wait for all, single entry, always time out.
    const std::vector<std::string> meanings = {"100", "000", "110", "010", "101", "001", "100"};
    // The position in the list is the stored code. Code 3 gives "010": no waiting for all, single
    // entry, and no fixed timeout. Code 6 means the same as 0.
    for (int code = 0; code < std::ssize(meanings); ++code) {
        const auto stage = Load<QIVStage>(Record(16).Stage("1", code));
        EXPECT_EQ(
            fmt::format("{:d}{:d}{:d}", stage->startWaitForAll, stage->singleEntry, stage->TimeoutAlways()),
            meanings[code]);
    }
}

TEST_F(StoredForm, OldTimeoutsAreAssignments) {
    // What stands between the equals sign and the semicolon is taken over unchanged, including the
    // blank after the sign.
    EXPECT_EQ(Load<QIVStage>(Record(10).Stage("Time = 45; \r\n"))->timeout.Text(), " 45");
    EXPECT_EQ(Load<QIVStage>(Record(10).Stage("45;"))->timeout.Text(), "45");
    EXPECT_THAT(TakeMessages(), testing::IsEmpty());

    // Two assignments, a missing semicolon, a missing value and an empty text cannot be read. Each
    // gives 99 and a message instead of failing the load.
    for (const char* unreadable : {"a = 45; b = 2;", "a = 45", "a = ;", ""}) {
        EXPECT_EQ(Load<QIVStage>(Record(10).Stage(unreadable))->timeout.Text(), "99") << unreadable;
        EXPECT_THAT(TakeMessages(), ElementsAre("timout not readable; defined as 99"));
    }
}

TEST_F(StoredForm, Background) {
    const auto check = [](const CPGXGenParam& background, int version) {
        EXPECT_EQ(background.numGroups, 3);
        EXPECT_DOUBLE_EQ(background.exchangeRate, 0.1);
        EXPECT_EQ(std::pair(background.startEndowment, background.showUpFee), std::pair(20.0, 5.0));
        EXPECT_EQ(background.noAutoscope, version >= 31);
        // Files from version 18 to 34 do not store this and load with it on, older ones with it
        // off. From 35 on the stored 0 applies.
        EXPECT_EQ(background.firstBoxesOnTop, version >= 18 && version < 35);
        const QIVBancruptRules& rules = background.bancruptRules;
        EXPECT_EQ(rules.showUpFeeAwayYesText + rules.showUpFeeAwayNoText + rules.moneyAwayYesText +
                      rules.moneyAwayNoText,
                  version >= 11 ? "y1n1y2n2" : "YesNoYesNo");
        if (version >= 15) {
            EXPECT_EQ(background.tables[0].lifetime, TableLifetime::Session);
            EXPECT_THAT(background.tables[0].ParseUses(), ElementsAre("a", "b"));
            EXPECT_TRUE(background.tables[0].deletable && !background.tables[0].builtIn);
        } else {
            EXPECT_THAT(TableNames(background),
                        ElementsAre("globals", version < 5 ? "subjects" : "subject", "bids"));
            // The second table is built in only if its old name has been turned into "subjects".
            // From version 5 on "subject" is an ordinary table.
            EXPECT_EQ(background.tables[1].builtIn, version < 5);
        }
        // Loading numbers the tree, so nodes can be found without a call to Number.
        EXPECT_EQ(background.FindNode<QIVProgram>(0), &background.programs[0]);
    };
    ForEveryVersion<CPGXGenParam>([](Record& r) { r.Background(); }, check);

    // With only two names in an old file neither is kept, and four standard tables take their
    // place.
    Record twoTables(4);
    twoTables.General().Words({2}).Texts({"a", "b"}).Empty().Screen().Screen().Empty();
    EXPECT_THAT(TableNames(*Load<CPGXGenParam>(twoTables)),
                ElementsAre("globals", "subjects", "contracts", "summary"));

    // Both flags come back on although they were off when stored, so a loaded treatment does not
    // use the variables' own types.
    CGenParam general;
    general.v2IntegerVars = general.v2BooleanVars = false;
    const auto loaded = ObjectFromBytes<CGenParam>(ObjectToBytes(general));
    EXPECT_TRUE(loaded->v2IntegerVars && loaded->v2BooleanVars);
}

TEST_F(StoredForm, WholeDocument) {
    for (int version = 1; version <= kFileVersion; ++version) {
        SCOPED_TRACE(version);
        const std::string bytes = Record(version).Document().Str();
        const TreatmentFile file = Read(bytes);
        const CPGXGameParam& treatment = *file.treatment;
        EXPECT_EQ(treatment.GetPeriodRow(0).prompt + treatment.GetPeriodRow(0).program.Text(), "Ready?p=1;");
        EXPECT_EQ(treatment.GetRole(1).text + treatment.GetRole(1).program.Text(), "sellerr=1;");
        EXPECT_EQ(treatment.GetCell(0, 1).group, 2);
        EXPECT_EQ(treatment.GetCell(1, 0).group, 3);
        EXPECT_EQ(treatment.GetCell(1, 1).text, "");
        EXPECT_EQ(file.editorState, (version >= 3 ? TreatmentEditorState{version >= 38, {30}, {90}, {32, 0}}
                                                  : TreatmentEditorState{}));
        // The last byte belongs to a field that is needed, in every version, so a file that is one
        // byte short is reported as ended too early.
        EXPECT_EQ(ArchiveFailure([&] { Read(bytes.substr(0, bytes.size() - 1)); }), Cause::EndOfFile);
        if (version == kFileVersion) {
            EXPECT_EQ(ToHex(Write(*file.treatment, file.editorState)), ToHex(bytes));
        }
    }
    EXPECT_THAT(TakeMessages(), testing::IsEmpty());
}

TEST_F(StoredForm, TheTableFollowsTheBackgroundOfALoadedDocument) {
    // The stored grid has one practice and one actual row for two subjects, but the background
    // asks for 3, 0 and 4. The practice row goes, the actual row becomes period 1, and the added
    // rows copy its groups, so period 4 starts with 3.
    const auto file = Read(Record(38).Counts().Background(3, 0, 4).RowsAndRoles().Grid().DocumentEnd().Str());
    EXPECT_EQ(file.treatment->GetNumSubjects(), 3);
    EXPECT_EQ(file.treatment->GetPeriodRow(3).text, "4");
    EXPECT_EQ(file.treatment->GetCell(3, 0).group, 3);
}

TEST_F(StoredForm, DamagedDocumentsAreRefused) {
    // Returns a copy, not a reference to the temporary, so each case extends a record of its own.
    const auto start = [] { return Record(38).Counts(); };
    const auto withGrid = [&] { return start().Background().RowsAndRoles(); };
    const auto withCounts = [&](int subjects, int practice, int actual) {
        return start().Background(subjects, practice, actual).RowsAndRoles().Grid().Str();
    };
    // A wrong class or a newer version is a bad schema, while impossible counts and shapes are
    // generic failures. Negative rows arise from the sum: -5 + 1 = -4. The huge counts have to be
    // refused before a grid of that size is built.
    const std::vector<std::tuple<const char*, std::string, Cause>> cases = {
        {"newer version", Record(39).Document().Str(), Cause::BadSchema},
        {"other root", Record(38).Tagged("QIVStage").Str(), Cause::BadSchema},
        {"null table", start().General().Ints({1}).Null().Str(), Cause::Generic},
        {"stage as table", start().General().One("QIVStage").Stage().Str(), Cause::BadSchema},
        {"unknown cell class", start().Background().Empty().Ints({1}).Role(0, "X").Str(), Cause::BadSchema},
        {"rows missing", start().Background().Empty().Ints({2}).Role(0).Role(1).Str(), Cause::Generic},
        {"grid of other shape", withGrid().Ints({1, 4, 4}).Str(), Cause::Generic},
        {"cells missing", withGrid().Ints({2, 2, 3}).Str(), Cause::Generic},
        {"role as cell", withGrid().Ints({2, 2, 4}).Role(0).Str(), Cause::BadSchema},
        {"negative subjects", withCounts(-1, 1, 1), Cause::Generic},
        {"negative rows", withCounts(2, -5, 1), Cause::Generic},
        {"too many subjects", withCounts(2'000'000'000, 1, 1), Cause::Generic},
        {"too many periods", withCounts(2, 1, 900'000'000), Cause::Generic},
        {"more subjects than a session seats", withCounts(10'001, 1, 1), Cause::Generic},
    };
    for (const auto& [name, bytes, cause] : cases) {
        EXPECT_EQ(ArchiveFailure([&bytes = bytes] { Read(bytes); }), cause) << name;
    }

    CPGXGameParam treatment;
    // The limit itself is still accepted, which is 257 stages, and one more is refused.
    for (int stage = 0; stage < kMaxStages; ++stage) {
        treatment.GetBackground().stages.AddNew();
    }
    EXPECT_EQ(Read(Write(treatment)).treatment->GetBackground().stages.Count(), 257);
    treatment.GetBackground().stages.AddNew();
    EXPECT_EQ(ArchiveFailure([&] { Read(Write(treatment)); }), Cause::Generic);
}

TEST_F(StoredForm, SavingDuringARepetitionKeepsTheDocumentsOwnCounts) {
    const auto treatment = Read(Record(38).Document().Str()).treatment;
    // Stored before the repetition starts, for comparison with the file saved during it.
    const std::string before = Write(*treatment);
    treatment->BeginRepetition();

    const TempFolder folder;
    SaveTreatment(folder / "game.smx", *treatment);
    EXPECT_EQ(folder.Read("game.smx"), before);
    // Saving writes the document's own counts but leaves the running repetition as it was: one
    // actual period has been played, so the practice count is still -1.
    EXPECT_EQ(treatment->GetBackground().numPracticePeriods, -1);
    EXPECT_EQ(LoadTreatment(folder / "game.smx").treatment->GetNumPracticePeriods(), 1);
    EXPECT_THROW(LoadTreatment(folder / "missing.smx"), FileError);
}

}  // namespace
}  // namespace murvel::test
