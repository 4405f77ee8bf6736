#include "model/parameters/param.h"

#include "foundation/objects/class_registry.h"
#include "model/stored_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithShortRoles = 16;

}  // namespace

void CParam::Serialize(CVersionArchive& archive) {
    archive.Text(text);
}

void CPGXPeriodParam::Serialize(CVersionArchive& archive) {
    CPeriodParam::Serialize(archive);
    archive.Text(prompt);
    SerializeText(archive, program);
}

void CSubjectParam::Serialize(CVersionArchive& archive) {
    CParam::Serialize(archive);
    archive.Int32(group);
}

void CPGXSubjectParam::Serialize(CVersionArchive& archive) {
    CSubjectParam::Serialize(archive);
    SerializeText(archive, program);
}

void CRole::Serialize(CVersionArchive& archive) {
    CParam::Serialize(archive);
    archive.Int32(index);
    archive.Text(cellClass);
    if (archive.IsLoading() && !CreateObject(cellClass)) {
        throw ArchiveError::IllegalTag();
    }
    if (archive.GetVersion() < kFirstVersionWithShortRoles) {
        archive.ReservedText();
    }
}

void CPGXRole::Serialize(CVersionArchive& archive) {
    CRole::Serialize(archive);
    SerializeText(archive, program);
}

}  // namespace murvel
