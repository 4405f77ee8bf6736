// A condition that a subject's input must meet, with the message that is shown when it does not.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "calc/language/source_text.h"
#include "model/tree/stage_tree_item.h"

namespace murvel {

class QIVChecker : public QIVStageTreeItem {
public:
    static constexpr std::string_view kStoredName = "QIVChecker";

    ConditionText condition = "TRUE";
    InsertText message;
    // The captions of the buttons that accept and reject the input. An empty one hides its button.
    std::string yesButtonStr;
    std::string noButtonStr = "OK";
    // Stored, but without meaning.
    std::int32_t reserved = 1;

    std::string_view StoredName() const override { return kStoredName; }
    // The clone has no id.
    std::unique_ptr<QIVObject> Clone() const override;

    // The message only: the condition is evaluated on the server, and what it reads stays there.
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;
};

}  // namespace murvel
