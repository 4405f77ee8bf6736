// The items of a screen, filed by the record that they stand for, and what is done to all of them at once.
// Whatever reads entries throws EntryRefusal for the first that fails its check.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "calc/changes/modification.h"
#include "client/screen/entries/item_info.h"
#include "model/boxes/contract_boxes.h"

namespace murvel {

// The items of one record that a contract box lists for editing.
struct QIVInfoItemGroupInfo {
    const QIVShowContractWindow& box;
    int record;
    ItemInfoList items{};
};

// The items of a contract creation box, a row for each new record.
struct QIVMakeContractWindowInfo {
    const QIVMakeContractWindow& box;
    std::deque<ItemInfoList> rows{};
};

// The option of a "button" item that set the response off, if one did.
struct ClickedOption {
    const QIVInfoItemInfo* info = nullptr;
    int position = 0;
};

struct EnteredValue {
    const QIVInfoItemInfo* info = nullptr;
    CValue value;
};

// The values of entries that each stand for themselves.
std::vector<EnteredValue> ReadEach(const ItemInfoList& items, ClickedOption option = {});

// The values of a row that must be filled in wholly or not at all; nothing for an empty one.
std::optional<std::vector<EnteredValue>> ReadRow(const ItemInfoList& items, MayBeEmpty mayBeEmpty,
                                                 ClickedOption option = {});

// For the group's record, in which an index is evaluated too, or else for the subject's own.
QIVDBModification MakeModification(const EnteredValue& entered, const QIVInfoItemGroupInfo* group,
                                   int subject, CMultiVarTable& tables);

class ScreenItems {
public:
    // Of the standard and grid boxes, which show the subject's own record.
    ItemInfoList own;
    std::deque<QIVInfoItemGroupInfo> groups;
    std::deque<QIVMakeContractWindowInfo> creationBoxes;

    void Refresh(CMultiVarTable& tables);

    // Checks every visible entry but those below lists, and appends a modification for each value of `own`
    // and `groups`. Returns those values.
    std::vector<EnteredValue> CollectEntryModifications(CMultiVarTable& tables, int subject,
                                                        ClickedOption option,
                                                        QIVDBModificationArray& changes) const;

    // The server ends each response with an answer, in the order of sending; a refusal comes before it.
    void NoteSent(const std::vector<EnteredValue>& values);
    void NoteRefusal();
    void NoteAnswer();

    void ResetAllEntries();
    // The creation box of the button and, deliberately, those built after it. False when it is in none.
    bool ResetMakeContractBoxes(const QIVContractButton& button, CMultiVarTable& tables);

private:
    struct SentResponse {
        std::vector<QIVInfoItemInfo*> entries;
        bool refused = false;
    };

    template <class Function>
    void ForEachOfExistingRecords(Function function);

    std::deque<SentResponse> m_unanswered;
};

}  // namespace murvel
