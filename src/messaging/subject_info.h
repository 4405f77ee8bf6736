// What a subject types into the address form. The address and payment files are written from it.
#pragma once

#include <string>
#include <string_view>

#include "foundation/objects/object.h"
#include "foundation/text/packed_texts.h"

namespace murvel {

class TextWriter;

class CSubjectInfo : public QIVObject {
public:
    MURVEL_PERSISTENT("CSubjectInfo")
    void Serialize(CVersionArchive& archive) override;

    // The keys are the names of the fields below, and each has a value. An unknown key gets a message.
    void SetFromKeysAndValues(const PackedTexts& keys, const PackedTexts& values, std::string_view yesText);

    // Columns of the address file, each after a TAB, without a line end.
    static void WriteHeader(TextWriter& file);
    void WriteRecord(TextWriter& file) const;

    // One line for each field.
    void WriteText(TextWriter& file, std::string_view prefix) const;

    std::string firstName;
    std::string lastName;
    std::string adress;
    std::string zipCode;
    std::string location;
    std::string telNumber;
    std::string emailAddress;
    bool moreExperiments = true;
};

}  // namespace murvel
