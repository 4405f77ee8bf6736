#include "model/boxes/plain_boxes.h"

#include "calc/language/text_functions.h"
#include "foundation/app/app.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithShowTime = 4;
constexpr int kFirstVersionWithHelpLabel = 5;
constexpr int kFirstVersionWithVolume = 28;
constexpr int kFirstVersionWithRepeatFlag = 29;
constexpr int kFirstVersionWithRewind = 37;

}  // namespace

QIVHeaderWindow::QIVHeaderWindow()
    : periodText(GetTheApp().GetText(TextId::Period)),
      periodOfText(GetTheApp().GetText(TextId::PeriodOf)),
      practicePeriodPrefix(GetTheApp().GetText(TextId::TrialPeriod)),
      timeStr(GetTheApp().GetText(TextId::RemainingTime)),
      pleaseDecideText(GetTheApp().GetText(TextId::PleaseDecide)) {
    name = "Header";
    top = "0p";
    height = "10%";
    cutTop = true;
}

void QIVHeaderWindow::Serialize(CVersionArchive& archive) {
    QIVWindow::Serialize(archive);
    SerializeWord(archive, showPeriods);
    SerializeWord(archive, showNumPeriods);
    for (std::string* text :
         {&periodText, &periodOfText, &practicePeriodPrefix, &timeStr, &pleaseDecideText}) {
        archive.Text(*text);
    }
    if (archive.GetVersion() >= kFirstVersionWithShowTime) {
        SerializeWord(archive, showTime);
    } else {
        showTime = !timeStr.empty();
    }
}

QIVHelpWindow::QIVHelpWindow()
    : label(GetTheApp().GetText(TextId::HelpCaption)), help(GetTheApp().GetText(TextId::HelpText)) {
    name = "Help";
    DockAtBottom("25 %");
}

void QIVHelpWindow::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                         NodePath& /*path*/) const {
    DeclareBoxVariables(target, source);
    DeclareInsertVariables(help, target, source);
}

void QIVHelpWindow::Serialize(CVersionArchive& archive) {
    QIVWindow::Serialize(archive);
    if (archive.GetVersion() >= kFirstVersionWithHelpLabel) {
        archive.Text(label);
    }
    SerializeText(archive, help);
}

QIVMessageWindow::QIVMessageWindow() {
    name = "Message";
    DockAtBottom("25 p");
}

void QIVMessageWindow::Serialize(CVersionArchive& archive) {
    QIVWindow::Serialize(archive);
    archive.Text(initialMessage);
}

QIVButtonWindow::QIVButtonWindow() {
    name = "Calculator";
}

void QIVButtonWindow::Serialize(CVersionArchive& archive) {
    QIVWindow::Serialize(archive);
    archive.Int32(reserved);
}

void QIVMultimediaWindow::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                               NodePath& /*path*/) const {
    DeclareBoxVariables(target, source);
    DeclareInsertVariables(url, target, source);
    DeclareExpressionVariables(startAfter, target, source);
    DeclareExpressionVariables(volume, target, source);
}

void QIVMultimediaWindow::Serialize(CVersionArchive& archive) {
    const int version = archive.GetVersion();
    QIVWindow::Serialize(archive);
    SerializeText(archive, url);
    if (url.IsEmpty()) {
        archive.Object(content, Nulls::Allowed);
    }
    SerializeText(archive, startAfter);
    if (version >= kFirstVersionWithVolume) {
        SerializeText(archive, volume);
    }
    if (version >= kFirstVersionWithRepeatFlag) {
        SerializeWord(archive, doRepeat);
    } else {
        archive.ReservedText();
    }
    for (bool* flag : {&maintainAspectRatio, &enlargeToFit, &shrinkToFit, &allowUserControl}) {
        SerializeWord(archive, *flag);
    }
    if (version >= kFirstVersionWithRewind) {
        SerializeWord(archive, rewind);
    }
}

}  // namespace murvel
