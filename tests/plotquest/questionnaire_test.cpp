#include <optional>
#include <string>
#include <tuple>

#include <gmock/gmock.h>

#include "plotquest/node_classes.h"
#include "plotquest/questionnaire/quester.h"
#include "tests/support/app_test.h"
#include "tests/support/bytes.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A document with one form, whose record follows.
Bytes OneForm(int version) {
    return Bytes().Int32(version).Int32(1);
}

// An address form up to its questions, with the letters from "a" on as its fifteen texts.
std::string AddressTexts() {
    Bytes bytes = Bytes().Tag("QIVQuesterAdress");
    for (char letter = 'a'; letter <= 'o'; ++letter) {
        bytes.Text({&letter, 1});
    }
    return bytes.Str();
}

std::string Question(const Bytes& range) {
    Bytes bytes = Bytes().Tag("QIVQuesterItem").Text("How?").Int32(3).Text("how").Int16(0).Int16(1).Int16(0);
    bytes.Raw(range.Str()).Int32(4).Int32(12).Text("lo\r\nhi").Int16(2).Text("lo").Text("hi").Text("");
    return bytes.Str();
}

Bytes EveryClass() {
    Bytes bytes = Bytes().Int32(38).Int32(2).Raw(AddressTexts()).Int32(1).Tag("QIVQuesterButton").Text("Go");
    bytes.Tag("QIVQuesterQuestionnaire").Text("form").Text("Title").Text("x = 1;").Int32(2);
    bytes.Tag("QIVQuesterRuler")
        .Text("1p")
        .Int32(1)
        .Text("2p")
        .Int32(2)
        .Text("3p")
        .Int32(3)
        .Text("4%")
        .Int32(40);
    bytes.Raw(Question(Bytes().Double(-1).Double(5).Double(0.5)));
    return bytes.Int32(2).Int32(32).Int32(0);
}

class QuestionnaireTest : public AppTest {
protected:
    QuestionnaireTest() { RegisterPlotQuestClasses(); }

    static QIVQuester Read(std::string_view bytes) {
        MemorySource source(bytes);
        return ReadQuestionnaire(source);
    }

    template <class Form>
    static Form ReadForm(Bytes document) {
        return dynamic_cast<Form&>(Read(document.Int32(0).Str()).forms[0]);
    }

    TempFolder folder;
};

TEST_F(QuestionnaireTest, ADocumentIsReadAndWrittenByteForByte) {
    QIVQuester questionnaire = LoadQuestionnaire(folder.Write("a.smy", EveryClass().Str()));
    const auto& address = dynamic_cast<QIVQuesterAdress&>(questionnaire.forms[0]);
    EXPECT_EQ(address.name + address.title + address.firstNameText + address.lastNameText +
                  address.streetText + address.zipCodeText + address.locationText + address.telText +
                  address.emailText + address.furtherExpQuestionText + address.furtherExpYesText +
                  address.furtherExpNoText + address.buttonText + address.helpLabel + address.helpText,
              "abcdefghijklmno");
    const auto& form = dynamic_cast<QIVQuesterQuestionnaire&>(questionnaire.forms[1]);
    EXPECT_EQ(form.name + form.title + form.program.Text(), "formTitlex = 1;");
    const auto& ruler = dynamic_cast<const QIVQuesterRuler&>(form.elements[0]);
    EXPECT_EQ(ruler.leftBorder + ruler.rightBorder + ruler.space + ruler.labelSize, "1p2p3p4%");
    EXPECT_EQ(std::tie(ruler.leftBorderPixels, ruler.rightBorderPixels, ruler.spacePixels),
              std::tuple(1, 2, 3));
    const auto& item = dynamic_cast<const QIVQuesterItem&>(form.elements[1]);
    EXPECT_EQ(std::tie(item.type, item.variable, item.input, item.longFormat, item.emptyAllowed),
              std::tuple(QuestionType::RadioLine, "how", false, true, false));
    EXPECT_EQ(std::tie(item.min, item.max, item.resolution, item.numTextLines, item.spaceAroundMiddle),
              std::tuple(-1, 5, 0.5, 4, 12));
    EXPECT_THAT(item.options, ElementsAre("lo", "hi"));
    EXPECT_THAT(questionnaire.expandedNodes, ElementsAre(32, 0));

    QIVQuester copy = questionnaire;
    SaveQuestionnaire(folder / "b.smy", copy);
    EXPECT_EQ(ToHex(folder.Read("b.smy")), ToHex(EveryClass().Str()));
}

TEST_F(QuestionnaireTest, AnEmptyFileHasNoForms) {
    QIVQuester questionnaire = LoadQuestionnaire(folder.Write("a.smy", ""));
    SaveQuestionnaire(folder / "a.smy", questionnaire);
    EXPECT_EQ(folder.Read("a.smy"), Hex("26000000 00000000 00000000"));
}

TEST_F(QuestionnaireTest, ProgramsAndAddressQuestionsCameWithVersion16) {
    const std::string form = Bytes().Tag("QIVQuesterQuestionnaire").Text("form").Text("Title").Str();
    EXPECT_TRUE(ReadForm<QIVQuesterQuestionnaire>(OneForm(15).Raw(form).Int32(0)).program.IsEmpty());
    EXPECT_EQ(ReadForm<QIVQuesterQuestionnaire>(OneForm(16).Raw(form).Text("x=1;").Int32(0)).program.Text(),
              "x=1;");
    EXPECT_EQ(ReadForm<QIVQuesterAdress>(OneForm(15).Raw(AddressTexts())).helpText, "o");
    const Bytes withButton = OneForm(16).Raw(AddressTexts()).Int32(1).Tag("QIVQuesterButton").Text("Go");
    EXPECT_EQ(ReadForm<QIVQuesterAdress>(withButton).elements.Count(), 1);
}

TEST_F(QuestionnaireTest, SingleRangesOfVersion21LoseTheirNoise) {
    const auto resolution = [](int version, const Bytes& range) {
        const auto form =
            ReadForm<QIVQuesterAdress>(OneForm(version).Raw(AddressTexts()).Int32(1).Raw(Question(range)));
        return dynamic_cast<const QIVQuesterItem&>(form.elements[0]).resolution;
    };
    EXPECT_DOUBLE_EQ(resolution(21, Bytes().Float(0).Float(1).Float(0.1F)), 0.1);
    EXPECT_EQ(resolution(22, Bytes().Double(0).Double(1).Double(0.123456789)), 0.123456789);
}

TEST_F(QuestionnaireTest, AProgramThatDoesNotCompileIsShownAndKept) {
    const Bytes document =
        OneForm(38).Tag("QIVQuesterQuestionnaire").Text("").Text("").Text("x = ;").Int32(0);
    EXPECT_EQ(ReadForm<QIVQuesterQuestionnaire>(document).program.Text(), "x = ;");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("line 1 (or above)")));
}

TEST_F(QuestionnaireTest, ADamagedDocumentIsRefusedWithItsReason) {
    const auto reason = [](const Bytes& document) -> std::string {
        try {
            Read(document.Str() + Hex("00000000"));
        } catch (const ArchiveError& error) {
            return error.what();
        }
        return "loaded";
    };
    EXPECT_EQ(reason(Bytes().Int32(39).Int32(0)), "unreadable version");
    EXPECT_EQ(reason(OneForm(38).Tag("QIVQuesterButton").Text("")), "illegal tag");
    EXPECT_EQ(reason(OneForm(38).Raw(AddressTexts()).Int32(1).Raw(ObjectToBytes(QIVChecker()))),
              "illegal tag");
    EXPECT_NE(reason(OneForm(38).Null()), "loaded");

    const std::string whole = EveryClass().Str();
    for (std::size_t length = 1; length < whole.size(); ++length) {
        EXPECT_THROW(Read(whole.substr(0, length)), ArchiveError) << length;
    }
}

TEST_F(QuestionnaireTest, AnAddressFormHasTheTextsOfItsLanguageUntilItIsReset) {
    QIVQuesterAdress form;
    form.elements.AddNew<QIVQuesterItem>();
    EXPECT_EQ(form.lastNameText + form.furtherExpNoText + form.buttonText, "SurnameNocontinue");
    app.SetLanguage(kGerman);
    EXPECT_EQ(QIVQuesterAdress().furtherExpNoText, "Nein");
    form.ResetPlacement();
    EXPECT_EQ(form.name + form.lastNameText + form.helpText, "");
    EXPECT_EQ(form.elements.Count(), 1);
    EXPECT_FALSE(form.CanContain(QIVQuesterRuler()));
}

TEST_F(QuestionnaireTest, OptionsAreTheTrimmedLinesThatAreNotEmpty) {
    QIVQuesterItem item;
    item.options = {"old"};
    item.optionsText = "\n  a  \r\n\r\n b\tc\t";
    item.ParseOptions();
    EXPECT_THAT(item.options, ElementsAre("a", "b\tc"));
}

TEST_F(QuestionnaireTest, RulerSizesNeedAUnitUnlessTheyAreZero) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"50%", 150},
        {"-50%", -150},
        {"7.5p", 8},
        {"7.4p", 7},
        {"-5p", -5},
        {"0", 0},
        {"0.0", 0},
        {"p", 0},
        {"%", 0},
        {"", {}},
        {"7", {}},
        {"xp", {}},
        {"1e99p", 2147483647},
    };
    for (const auto& [text, pixels] : cases) {
        EXPECT_EQ(ParseRulerSize(text, 301), pixels) << text;
    }
}

TEST_F(QuestionnaireTest, ARulerDividesWhatItsBordersLeaveAndStopsAtTheFirstFault) {
    QIVQuesterRuler ruler;
    ruler.leftBorder = "10%";
    const auto pixels = [&] {
        return std::tuple(ruler.leftBorderPixels, ruler.rightBorderPixels, ruler.spacePixels,
                          ruler.labelSizePixels);
    };
    EXPECT_TRUE(ruler.ComputeLayout(1000));
    EXPECT_EQ(pixels(), std::tuple(100, 5, 7, 545));  // 61 % of 895

    ruler.rightBorder = "abc";
    ruler.space = "1";
    EXPECT_FALSE(ruler.ComputeLayout(500));
    EXPECT_EQ(pixels(), std::tuple(50, 0, 7, 545));
    EXPECT_THAT(TakeMessages(), ElementsAre("Error in right border. Give a number and unit (p or %)."));
}

}  // namespace
}  // namespace murvel::test
