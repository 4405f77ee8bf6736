#include "model/items/checker.h"

#include "calc/language/text_functions.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithAnswerButtons = 16;

}  // namespace

std::unique_ptr<QIVObject> QIVChecker::Clone() const {
    auto copy = std::make_unique<QIVChecker>(*this);
    copy->id = kNoId;
    return copy;
}

void QIVChecker::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                      NodePath& /*path*/) const {
    DeclareInsertVariables(message, target, source);
}

void QIVChecker::Serialize(CVersionArchive& archive) {
    archive.ReservedText();
    SerializeText(archive, condition);
    archive.Int32(reserved);
    SerializeText(archive, message);
    if (archive.GetVersion() >= kFirstVersionWithAnswerButtons) {
        archive.Text(yesButtonStr);
        archive.Text(noButtonStr);
    }
}

}  // namespace murvel
