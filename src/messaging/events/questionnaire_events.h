// The messages of a questionnaire: a form to the client, its answers or the subject's address back.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/objects/object_array.h"
#include "foundation/text/packed_texts.h"
#include "messaging/event_handler.h"
#include "messaging/subject_info.h"
#include "plotquest/questionnaire/quester_forms.h"

namespace murvel {

class CGEMSDoQuester : public CGameEvent {
public:
    MURVEL_EVENT("CGEMSDoQuester", OnDoQuester)
    CGEMSDoQuester() = default;
    CGEMSDoQuester(int index, const QIVQuesterScreen& screen) : index(index), screen(CloneObject(screen)) {}
    void ListFields(EventFields& fields) override;

    // The form's position in the questionnaire.
    std::int32_t index = 0;
    // May be null.
    OwnedPtr<QIVQuesterScreen> screen;
};

class CGESMQuesterDone : public ClientMessage {
public:
    MURVEL_EVENT("CGESMQuesterDone", OnQuesterDone)
    CGESMQuesterDone() = default;
    CGESMQuesterDone(int index, std::string questerName)
        : index(index), questerName(std::move(questerName)) {}
    void ListFields(EventFields& fields) override;

    void AddAnswer(std::string_view question, std::string_view answer);

    std::int32_t index = 0;
    std::string questerName;
    // Parallel lists, though received ones may differ in length. Kept end to end, so that a list of many
    // short texts takes little more memory than it takes bytes.
    PackedTexts questions;
    PackedTexts answers;
};

class CGESMAdressDone : public ClientMessage {
public:
    MURVEL_EVENT("CGESMAdressDone", OnAdressDone)
    CGESMAdressDone() = default;
    CGESMAdressDone(int index, const CSubjectInfo& address) : index(index), address(address) {}
    void ListFields(EventFields& fields) override;

    std::int32_t index = 0;
    CSubjectInfo address;
};

}  // namespace murvel
