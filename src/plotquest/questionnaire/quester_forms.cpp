/*
 * Stores, resets and inspects the screens of a questionnaire. The address form is driven by one
 * table that ties each text field to its default; the constructor, the reset and the archive all
 * walk it, so its order is also the stored order. A question form asks its elements about buttons.
 * Fields that came with form programs are skipped in archives of an earlier version.
 */
#include "plotquest/questionnaire/quester_forms.h"

#include <algorithm>

#include "foundation/app/app.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

// Before it, question forms had no program and address forms no questions.
constexpr int kFirstVersionWithFormPrograms = 16;

struct AddressText {
    // A pointer to member, used as `this->*text.field`. The inherited `name` fits in as well,
    // because a pointer to a base member converts to one of the derived class.
    std::string QIVQuesterAdress::*field;
    TextId defaultText;
};

// In the order in which they are stored.
constexpr AddressText kAddressTexts[] = {
    {&QIVQuesterAdress::name, TextId::AddressFormName},
    {&QIVQuesterAdress::title, TextId::AddressFormTitle},
    {&QIVQuesterAdress::firstNameText, TextId::FirstName},
    {&QIVQuesterAdress::lastNameText, TextId::Surname},
    {&QIVQuesterAdress::streetText, TextId::Street},
    {&QIVQuesterAdress::zipCodeText, TextId::PostalCode},
    {&QIVQuesterAdress::locationText, TextId::Town},
    {&QIVQuesterAdress::telText, TextId::Telephone},
    {&QIVQuesterAdress::emailText, TextId::Email},
    {&QIVQuesterAdress::furtherExpQuestionText, TextId::MoreExperimentsQuestion},
    {&QIVQuesterAdress::furtherExpYesText, TextId::Yes},
    {&QIVQuesterAdress::furtherExpNoText, TextId::No},
    {&QIVQuesterAdress::buttonText, TextId::Continue},
    {&QIVQuesterAdress::helpLabel, TextId::AddressHelpLabel},
    {&QIVQuesterAdress::helpText, TextId::AddressHelpText},
};

}  // namespace

void QIVQuesterScreen::Serialize(CVersionArchive& archive) {
    archive.Text(name);
}

int QIVQuesterQuestionnaire::CountButtons() const {
    // The call through a member pointer is still virtual, so each element answers for itself. A
    // question of type Button counts here even without options, whereas ShowsButton leaves it out.
    return static_cast<int>(std::ranges::count_if(elements, &QuesterElement::IsButton));
}

bool QIVQuesterQuestionnaire::ShowsButton() const {
    return std::ranges::any_of(elements, &QuesterElement::ShowsButton);
}

void QIVQuesterQuestionnaire::ResetPlacement() {
    QIVQuesterScreen::ResetPlacement();
    title.clear();
    program = {};
    elements.Clear();
}

void QIVQuesterQuestionnaire::Serialize(CVersionArchive& archive) {
    QIVQuesterScreen::Serialize(archive);
    archive.Text(title);
    // In an archive of version 15 the elements follow the title directly, and reading a program
    // there would consume their bytes.
    if (archive.GetVersion() >= kFirstVersionWithFormPrograms) {
        SerializeText(archive, program);
    }
    if (archive.IsLoading()) {
        program.Compile();
    }
    elements.Serialize(archive);
}

QIVQuesterAdress::QIVQuesterAdress() {
    for (const AddressText& text : kAddressTexts) {
        // The defaults come from the application object, which must therefore be usable before an
        // address form is constructed.
        this->*text.field = GetTheApp().GetText(text.defaultText);
    }
}

bool QIVQuesterAdress::CanContain(const QIVStageTreeItem& node) const {
    return NodeAs<QIVQuesterItem>(&node) != nullptr;
}

void QIVQuesterAdress::ResetPlacement() {
    for (const AddressText& text : kAddressTexts) {
        (this->*text.field).clear();
    }
}

void QIVQuesterAdress::Serialize(CVersionArchive& archive) {
    // The base method is not called, since `name` is the first entry of the table and would
    // otherwise be stored twice.
    for (const AddressText& text : kAddressTexts) {
        archive.Text(this->*text.field);
    }
    if (archive.GetVersion() >= kFirstVersionWithFormPrograms) {
        elements.Serialize(archive);
    }
}

}  // namespace murvel
