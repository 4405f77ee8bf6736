#include "messaging/subject_info.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "foundation/io/text_stream.h"
#include "foundation/objects/archive.h"
#include "foundation/text/cell_text.h"
#include "foundation/text/standard_names.h"
#include "foundation/text/text.h"

namespace murvel {
namespace {

struct TextField {
    std::string_view name;
    std::string CSubjectInfo::*member;
};

constexpr std::array<TextField, 7> kTextFields = {{
    {strFirstName, &CSubjectInfo::firstName},
    {strLastName, &CSubjectInfo::lastName},
    {strAdress, &CSubjectInfo::adress},
    {strZipCode, &CSubjectInfo::zipCode},
    {strLocation, &CSubjectInfo::location},
    {strTelNumber, &CSubjectInfo::telNumber},
    {strEmailAddress, &CSubjectInfo::emailAddress},
}};

}  // namespace

void CSubjectInfo::Serialize(CVersionArchive& archive) {
    for (const TextField& field : kTextFields) {
        archive.Text(this->*field.member);
    }
    archive.Flag32(moreExperiments);
}

void CSubjectInfo::SetFromKeysAndValues(const PackedTexts& keys, const PackedTexts& values,
                                        std::string_view yesText) {
    for (std::size_t index = 0; index < std::min(keys.size(), values.size()); ++index) {
        const std::string_view key = keys[index];
        if (const auto field = std::ranges::find(kTextFields, key, &TextField::name);
            field != kTextFields.end()) {
            this->*field->member = values[index];
        } else if (key == strMoreExperiments) {
            moreExperiments = values[index] == yesText;
        } else {
            ShowMessage("INTERNAL ERROR: unknown subjectinfo identifier");
        }
    }
}

void CSubjectInfo::WriteHeader(TextWriter& file) {
    for (const TextField& field : kTextFields) {
        file.Write(fmt::format("\t{}", field.name));
    }
    file.Write(fmt::format("\t{}", strMoreExperiments));
}

void CSubjectInfo::WriteRecord(TextWriter& file) const {
    for (const TextField& field : kTextFields) {
        file.Write(fmt::format("\t{}", BlankOutSeparators(this->*field.member)));
    }
    file.Write(fmt::format("\t{}", YesNoText(moreExperiments)));
}

void CSubjectInfo::WriteText(TextWriter& file, std::string_view prefix) const {
    for (const TextField& field : kTextFields) {
        file.WriteLine(fmt::format("{}{}{}", prefix, field.name, this->*field.member));
    }
    file.WriteLine(fmt::format("{}{}{}", prefix, strMoreExperiments, YesNoText(moreExperiments)));
}

}  // namespace murvel
