// Keywords are file content: the misspelt ones have to stay as they are.
#include "model/boxes/chatterbox.h"
#include "model/boxes/container_window.h"
#include "model/boxes/contract_boxes.h"
#include "model/boxes/item_boxes.h"
#include "model/boxes/plain_boxes.h"
#include "model/boxes/slide_show.h"
#include "model/text_format/model_formats.h"
#include "model/text_format/text_block.h"

namespace murvel {
namespace {

constexpr std::string_view kButtonPositions[] = {"TOPLEFT",    "TOPMIDDLE",    "TOPRIGHT",
                                                 "MIDDLELEFT", "MIDDLEMIDDLE", "MIDDLERIGHT",
                                                 "BOTTOMLEFT", "BOTTOMMIDDLE", "BOTTOMRIGHT"};
constexpr std::string_view kButtonSequences[] = {"HORIZONTAL", "VERTICAL"};
constexpr std::string_view kTableLayouts[] = {"HORIZONTAL", "VERTICAL", "LIST"};

void FlagIfSet(TextBlock& block, std::string_view keyword, bool& flag) {
    if (block.WritesIf(flag)) {
        block.Flag(keyword, flag);
    }
}

void DescribeHeaderBox(TextBlock& block, QIVHeaderWindow& box) {
    DescribeBox(block, box);
    block.Flag("showPeriods", box.showPeriods);
    block.Flag("showNumPeriods", box.showNumPeriods);
    block.String("periodtext", box.periodText, IfEmpty::Written);
    block.String("periodoftext", box.periodOfText, IfEmpty::Written);
    block.String("practiceperiodprefix", box.practicePeriodPrefix, IfEmpty::Written);
    block.Flag("showtime", box.showTime);
    block.String("timestr", box.timeStr, IfEmpty::Written);
    block.String("pleasedecidetext", box.pleaseDecideText, IfEmpty::Written);
}

void DescribeHelpBox(TextBlock& block, QIVHelpWindow& box) {
    DescribeBox(block, box);
    block.String("label", box.label, IfEmpty::Written);
    block.Lines("help", box.help, IfEmpty::Written);
}

void DescribeMessageBox(TextBlock& block, QIVMessageWindow& box) {
    DescribeBox(block, box);
    block.Lines("initialmessage", box.initialMessage);
}

void DescribeContainerBox(TextBlock& block, QIVContainerWindow& box) {
    DescribeBox(block, box);
    block.Children(box.boxes);
    block.Children(box.checkers);
}

void DescribeMultimediaBox(TextBlock& block, QIVMultimediaWindow& box) {
    DescribeBox(block, box);
    block.Expression("URL", box.url);
    if (block.Takes("multimediacontent")) {
        box.content = std::make_unique<QIVMultimediaContent>();
    }
    block.Expression("startafter", box.startAfter);
    block.Expression("volumestr", box.volume);
    block.Flag("dorepeat", box.doRepeat);
    block.Flag("maintainaspectratio", box.maintainAspectRatio);
    block.Flag("enlargetofit", box.enlargeToFit);
    block.Flag("shrinktofit", box.shrinkToFit);
    block.Flag("allowusercontrol", box.allowUserControl);
    block.Flag("rewind", box.rewind);
}

void DescribeItemGroupBox(TextBlock& block, QIVInfoItemGroupWindow& box) {
    DescribeBox(block, box);
    block.Children(box.items);
}

void DescribeHistoryBox(TextBlock& block, QIVHistoryWindow& box) {
    DescribeBox(block, box);
    block.Flag("showcurrentperiod", box.showCurrentPeriod);
    block.Children(box.items);
}

void DescribeButtonLayout(TextBlock& block, BoxWithButtons& box) {
    block.Choice("buttonposition", box.buttonPosition, {kButtonPositions});
    block.Choice("buttonsequence", box.buttonSequence, {kButtonSequences, "VERTICAL"});
}

void DescribeItemsAndButtons(TextBlock& block, BoxWithButtons& box) {
    block.Children(box.items);
    block.Children(box.buttons);
}

void DescribeStandardBox(TextBlock& block, QIVItemButtonWindow& box) {
    DescribeBox(block, box);
    DescribeButtonLayout(block, box);
    DescribeItemsAndButtons(block, box);
}

void DescribeGridBox(TextBlock& block, QIVGridWindow& box) {
    DescribeBox(block, box);
    DescribeButtonLayout(block, box);
    block.Integer("numrows", box.numRows);
    block.Integer("numcolumns", box.numColumns);
    block.Real("firstcolumnwidth", box.firstColumnWidth);
    block.Real("firstrowheight", box.firstRowHeight);
    block.Flag("fieldsinrows", box.fieldsInRows);
    block.Flag("infieldlabeisallowed", box.inFieldLabelsAllowed);
    block.Flag("firstrowislabel", box.firstRowIsLabel);
    block.Flag("firstcolumnislabel", box.firstColumnIsLabel);
    block.Flag("labelseparators", box.labelSeparators);
    block.Flag("rowseparators", box.rowSeparators);
    block.Flag("columnseparators", box.columnSeparators);
    DescribeItemsAndButtons(block, box);
}

void DescribeContractEntries(TextBlock& block, QIVContractWorkWindow& box) {
    DescribeBox(block, box);
    block.Word("table", box.table, IfEmpty::Written);
    if (block.IsReading()) {
        block.Word("db", box.table);
    }
    DescribeButtonLayout(block, box);
    block.Flag("emptyallowed", box.emptyAllowed);
    block.Flag("allemptyallowed", box.allEmptyAllowed);
}

void DescribeContractBox(TextBlock& block, QIVContractWorkWindow& box) {
    DescribeContractEntries(block, box);
    DescribeItemsAndButtons(block, box);
}

void DescribeMakeContractBox(TextBlock& block, QIVMakeContractWindow& box) {
    DescribeContractEntries(block, box);
    block.Word("numrecords", box.numRecords, IfEmpty::Written);
    block.Choice("tablelayout", box.tableLayout, {kTableLayouts});
    DescribeItemsAndButtons(block, box);
}

void DescribeShowContractBox(TextBlock& block, QIVShowContractWindow& box) {
    DescribeContractEntries(block, box);
    block.Word("ownervariable", box.ownerVariable);
    block.Expression("condition", box.condition, IfEmpty::Written);
    block.String("sortfields", box.sortFields);
    block.Choice("tablelayout", box.tableLayout, {kTableLayouts});
    if (block.WritesIf(box.tableLayout == TableLayout::List)) {
        block.Flag("scrollatstart", box.scrollAtStart);
        block.Flag("scrollatEnd", box.scrollAtEnd);
        block.Flag("selectbest", box.selectBest);
    }
    DescribeItemsAndButtons(block, box);
}

// The List layout has a keyword of its own.
NodeFormat SelectContractBoxFormat() {
    NodeFormat format = NamedFormat<QIVShowContractWindow>("selectcontractbox", DescribeShowContractBox);
    format.fits = [](const QIVStageTreeItem& node) {
        const auto* box = NodeAs<QIVShowContractWindow>(&node);
        return box != nullptr && box->tableLayout == TableLayout::List;
    };
    format.create = [] { return std::make_unique<QIVShowContractWindow>(TableLayout::List); };
    return format;
}

void DescribeChatBox(TextBlock& block, QIVChatterbox& box) {
    DescribeBox(block, box);
    block.Word("table", box.table, IfEmpty::Written);
    block.Word("inputvariable", box.inputVariable);
    block.Expression("inputlength", box.inputLength);
    block.Expression("inputnumlines", box.inputNumLines);
    block.Expression("condition", box.condition, IfEmpty::Written);
    block.Lines("outputtext", box.outputText, IfEmpty::Written);
    block.Flag("outputtextwrap", box.outputTextWrap);
    block.Flag("outputtextcentered", box.outputTextCentered);
    DescribeResponseActions(block, box);
}

void DescribeSlideShowBox(TextBlock& block, QIVSlideShowWindow& box) {
    DescribeBox(block, box);
    // Like every other way of reading a slide show, an import leaves vsync off.
    bool vsync = box.vsync;
    FlagIfSet(block, "vsync", vsync);
    FlagIfSet(block, "skipdelayed", box.skipDelayed);
    block.Children(box.slides);
}

void DescribeSlideSequence(TextBlock& block, QIVSlideSequence& sequence) {
    block.Expression("displaycondition", sequence.displayCondition);
    block.Word("table", sequence.table, IfEmpty::Written);
    block.Expression("condition", sequence.condition);
    block.Expression("sorting", sequence.sorting);
    block.Expression("repetition", sequence.repetition);
    block.Children(sequence.slides);
}

void DescribeSlide(TextBlock& block, QIVSlide& slide) {
    block.Expression("displaycondition", slide.displayCondition);
    block.Expression("duration", slide.duration);
    block.Children(slide.boxes);
}

}  // namespace

void DescribeBox(TextBlock& block, QIVWindow& box) {
    block.Flag("hasframe", box.hasFrame);
    block.Raw("width", box.width);
    block.Raw("height", box.height);
    block.Raw("left", box.left);
    block.Raw("right", box.right);
    block.Raw("top", box.top);
    block.Raw("bottom", box.bottom);
    FlagIfSet(block, "cutleft", box.cutLeft);
    FlagIfSet(block, "cutright", box.cutRight);
    FlagIfSet(block, "cuttop", box.cutTop);
    FlagIfSet(block, "cutbottom", box.cutBottom);
    block.Expression("displaycondition", box.displayCondition);
}

void AddBoxFormats(NodeFormats& formats) {
    formats.insert(formats.end(),
                   {
                       NamedFormat<QIVDialogWindow>("standardbox", DescribeStandardBox),
                       NamedFormat<QIVGridWindow>("gridbox", DescribeGridBox),
                       NamedFormat<QIVHeaderWindow>("headerbox", DescribeHeaderBox),
                       NamedFormat<QIVHeaderWindow>("headerzone", DescribeHeaderBox),
                       NamedFormat<QIVHistoryWindow>("historybox", DescribeHistoryBox),
                       NamedFormat<QIVHelpWindow>("helpbox", DescribeHelpBox),
                       NamedFormat<QIVContainerWindow>("containerbox", DescribeContainerBox),
                       NamedFormat<QIVButtonWindow>("calulatorbox", DescribeBox),
                       NamedFormat<QIVMessageWindow>("messagebox", DescribeMessageBox),
                       NamedFormat<QIVMakeContractWindow>("makecontractbox", DescribeMakeContractBox),
                       SelectContractBoxFormat(),
                       NamedFormat<QIVShowContractWindow>("editcontractbox", DescribeShowContractBox),
                       NamedFormat<QIVChatterbox>("chatterbox", DescribeChatBox),
                       NamedFormat<QIVMultimediaWindow>("multimediabox", DescribeMultimediaBox),
                       NamedFormat<QIVSlideShowWindow>("slideshow", DescribeSlideShowBox),
                       NamedFormat<QIVSlideSequence>("slidesequence", DescribeSlideSequence),
                       NamedFormat<QIVSlide>("slide", DescribeSlide),
                       NeverRead(NamedFormat<QIVWindow>("box", DescribeBox)),
                       NeverRead(NamedFormat<QIVItemButtonWindow>("", DescribeStandardBox)),
                       NeverRead(NamedFormat<QIVInfoItemGroupWindow>("", DescribeItemGroupBox)),
                       NeverRead(NamedFormat<QIVContractWorkWindow>("", DescribeContractBox)),
                   });
}

}  // namespace murvel
