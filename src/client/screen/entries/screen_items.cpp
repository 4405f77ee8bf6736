/*
 * Reads the entries of a screen, turns them into modifications, and keeps the controls in step
 * with the variables and the server's answers. Readings pass through ReadAll, which ReadEach and
 * ReadRow interpret differently: the first takes entries singly, the second wants a row complete
 * or empty. NoteSent queues the entries of a response, and NoteAnswer takes the oldest response
 * off again. The queue holds pointers to items, so these must stay in place while an answer is
 * due.
 */
#include "client/screen/entries/screen_items.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "calc/context/guards.h"
#include "client/screen/entries/entry_targets.h"
#include "foundation/app/app.h"

namespace murvel {
namespace {

struct Readings {
    std::vector<EnteredValue> values;
    bool anyFilled = false;
    const QIVInfoItemInfo* firstEmpty = nullptr;
};

// Several "button" items may share a variable. The default of the others must not undo the click.
bool IsOutvoted(const QIVInfoItemInfo& info, const ItemInfoList& items, ClickedOption option) {
    const auto isClicked = [&](const QIVInfoItemInfo& other) { return &other == option.info; };
    // Only the list that holds the clicked item is affected, so a button for the same variable in
    // another record keeps its default. The clicked item matches too, which is why ReadAll deals
    // with it before asking.
    return option.info && info.Layout().Kind() == LayoutKind::Button &&
           info.Item().variable == option.info->Item().variable && std::ranges::any_of(items, isClicked);
}

Readings ReadAll(const ItemInfoList& items, MayBeEmpty mayBeEmpty, ClickedOption option) {
    Readings readings;
    for (const QIVInfoItemInfo& info : items) {
        if (!info.IsEntry()) {
            continue;
        }
        // The clicked item is read like the others, so its check can still throw, but its value is
        // then replaced by that of the option.
        const EntryReading reading = info.Read(mayBeEmpty);
        if (reading.filled) {
            readings.anyFilled = true;
        } else if (!readings.firstEmpty) {
            readings.firstEmpty = &info;
        }
        if (&info == option.info) {
            readings.values.push_back({&info, CValueReal(info.Layout().ValueAt(option.position))});
        } else if (reading.value && !IsOutvoted(info, items, option)) {
            // Entries without a value, such as hidden ones, add nothing to the result.
            readings.values.push_back({&info, *reading.value});
        }
    }
    return readings;
}

template <class Function>
void ForEachItem(QIVMakeContractWindowInfo& box, Function function) {
    for (ItemInfoList& row : box.rows) {
        std::ranges::for_each(row, function);
    }
}

// The update has to come first, as it loads the value that FollowVariable compares with the
// earlier one.
void UpdateAndFollow(ItemInfoList& items, CMultiVarTable& tables) {
    for (QIVInfoItemInfo& info : items) {
        info.UpdateValue(tables);
        info.FollowVariable();
    }
}

}  // namespace

std::vector<EnteredValue> ReadEach(const ItemInfoList& items, ClickedOption option) {
    return ReadAll(items, MayBeEmpty::No, option).values;
}

std::optional<std::vector<EnteredValue>> ReadRow(const ItemInfoList& items, MayBeEmpty mayBeEmpty,
                                                 ClickedOption option) {
    // Of three entries, two filled ones lead to a refusal that marks the third, and three empty
    // ones to no row at all, even if they have defaults. A list without entries counts as complete
    // and gives an empty vector.
    Readings readings = ReadAll(items, mayBeEmpty, option);
    if (!readings.firstEmpty) {
        return std::move(readings.values);
    }
    if (readings.anyFilled) {
        throw EntryRefusal{readings.firstEmpty->Texts().GetText(TextId::NotAllFieldsFilled),
                           readings.firstEmpty->FirstControl()};
    }
    return std::nullopt;
}

QIVDBModification MakeModification(const EnteredValue& entered, const QIVInfoItemGroupInfo* group,
                                   int subject, CMultiVarTable& tables) {
    // The optional opens a scope for a group only, yet keeps it open until the index in the
    // variable has been evaluated below.
    std::optional<CScopeCloser> scope;
    if (group) {
        scope.emplace(tables, group->box.table, group->record);
    }
    return {group ? group->box.table : strSubjects,
            EntryTarget(entered.info->Item().variable, tables).GetVariableText(),
            group ? group->record : subject, entered.value};
}

template <class Function>
void ScreenItems::ForEachOfExistingRecords(Function function) {
    // Creation boxes are left out, since their rows stand for records that are still to be made.
    std::ranges::for_each(own, function);
    for (QIVInfoItemGroupInfo& group : groups) {
        std::ranges::for_each(group.items, function);
    }
}

void ScreenItems::Refresh(CMultiVarTable& tables) {
    UpdateAndFollow(own, tables);
    for (QIVInfoItemGroupInfo& group : groups) {
        // Closed at the end of each pass, so that the next group is not evaluated inside this
        // record.
        const CScopeCloser record(tables, group.box.table, group.record);
        UpdateAndFollow(group.items, tables);
    }
    // A record that does not exist yet has no variables to follow.
    for (QIVMakeContractWindowInfo& box : creationBoxes) {
        ForEachItem(box, [&](QIVInfoItemInfo& info) { info.UpdateValue(tables); });
    }
}

std::vector<EnteredValue> ScreenItems::CollectEntryModifications(CMultiVarTable& tables, int subject,
                                                                 ClickedOption option,
                                                                 QIVDBModificationArray& changes) const {
    std::vector<EnteredValue> all;
    const auto collect = [&](const std::vector<EnteredValue>& values, const QIVInfoItemGroupInfo* group) {
        for (const EnteredValue& entered : values) {
            // Appended list by list while later ones are still unread. If one of those throws,
            // `changes` keeps what was added before.
            changes.push_back(MakeModification(entered, group, subject, tables));
            all.push_back(entered);
        }
    };
    collect(ReadEach(own, option), nullptr);
    for (const QIVInfoItemGroupInfo& group : groups) {
        const MayBeEmpty mayBeEmpty = group.box.emptyAllowed ? MayBeEmpty::Yes : MayBeEmpty::No;
        if (const auto values = ReadRow(group.items, mayBeEmpty, option)) {
            collect(*values, &group);
        }
    }
    // These are checked too, although only their own buttons send them.
    for (const QIVMakeContractWindowInfo& box : creationBoxes) {
        for (const ItemInfoList& row : box.rows) {
            // The values are dropped; the call matters only for the EntryRefusal it may throw.
            ReadEach(row);
        }
    }
    return all;
}

void ScreenItems::NoteSent(const std::vector<EnteredValue>& values) {
    std::unordered_map<const QIVInfoItemInfo*, double> numbers;
    // The values hold const pointers. They serve as keys here, and the walk below finds the same
    // items in a form that can be changed.
    for (const auto& [info, value] : values) {
        numbers[info] = value.GetNumber();
    }
    // Queued even when there are no values, because this response gets an answer too and the queue
    // would otherwise fall out of step.
    SentResponse& response = m_unanswered.emplace_back();
    ForEachOfExistingRecords([&](QIVInfoItemInfo& info) {
        if (const auto sent = numbers.find(&info); sent != numbers.end()) {
            info.NoteSent(sent->second);
            response.entries.push_back(&info);
        }
    });
}

void ScreenItems::NoteRefusal() {
    if (!m_unanswered.empty()) {
        // Marks the oldest response only; its entries hear of it when the answer arrives. If A and
        // B were sent, a refusal and two answers tell A's entries false and B's true.
        m_unanswered.front().refused = true;
    }
}

void ScreenItems::NoteAnswer() {
    if (m_unanswered.empty()) {
        return;
    }
    const SentResponse& response = m_unanswered.front();
    for (QIVInfoItemInfo* info : response.entries) {
        info->NoteAnswer(!response.refused);
    }
    // Comes last, as `response` refers to the element that is removed.
    m_unanswered.pop_front();
}

void ScreenItems::ResetAllEntries() {
    ForEachOfExistingRecords([](QIVInfoItemInfo& info) { info.ClearEntry(); });
}

bool ScreenItems::ResetMakeContractBoxes(const QIVContractButton& button, CMultiVarTable& tables) {
    bool found = false;
    for (QIVMakeContractWindowInfo& box : creationBoxes) {
        // Once true it stays true: with the button in the second of three boxes, the second and
        // third are reset.
        found = found || box.box.buttons.IndexOf(button) >= 0;
        if (found) {
            ForEachItem(box, [&](QIVInfoItemInfo& info) { info.ResetForNextContract(tables); });
        }
    }
    return found;
}

}  // namespace murvel
