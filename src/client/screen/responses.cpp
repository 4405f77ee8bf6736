/*
 * Turns presses, chat lines and answers into events for the server. The usual path is that
 * BeginResponse logs the event and decides whether to go on, the entries are read and checked, the
 * event is sent, and the lock comes last. A refused entry throws before the sending and the lock,
 * so the push buttons stay enabled and the subject can correct the entry and press again. The
 * responses keep no state of their own between calls.
 */
#include "client/screen/responses.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "calc/context/guards.h"
#include "client/screen/boxes/contract_list.h"
#include "client/screen/entries/entry_targets.h"
#include "client/screen/screen_context.h"
#include "foundation/app/app.h"
#include "messaging/events/session_events.h"
#include "model/boxes/chatterbox.h"

namespace murvel {
namespace {

// Targets are looked up in the tables at the time of the call, so a caller that needs a record in
// scope must open it first and keep it open.
std::vector<Assignment> AssignmentsOf(const std::vector<EnteredValue>& entered, CMultiVarTable& tables) {
    std::vector<Assignment> assignments;
    for (const auto& [info, value] : entered) {
        assignments.push_back({EntryTarget(info->Item().variable, tables), value});
    }
    return assignments;
}

}  // namespace

void ScreenResponses::OnEditOK(const QIVWindow& box, const QIVContractButton& button) {
    SendEntries(box.id, button.id, button.caption, {});
}

void ScreenResponses::OnItemButton(ClickedOption option) {
    const QIVInfoItem& item = option.info->Item();
    // The button is an item of its own and not part of a box's buttons, so no window id goes
    // along, and the item's variable serves as the button's text.
    SendEntries(kNoElement, item.id, item.variable, option);
}

void ScreenResponses::SendEntries(int windowId, int buttonId, std::string_view text, ClickedOption option) {
    if (!m_screen.BeginResponse("ButtonEditOK", text)) {
        return;
    }
    const auto tables = m_screen.Tables();
    // The time of the press goes in first, under the subject's own record; the entries of the
    // whole screen are collected into the same array. A refusal while collecting leaves NoteSent,
    // the sending and the lock undone.
    QIVDBModificationArray changes = {m_screen.OkTime(text, strSubjects, m_screen.Subject())};
    m_items.NoteSent(m_items.CollectEntryModifications(*tables, m_screen.Subject(), option, changes));
    SendStageDone(windowId, buttonId, std::move(changes));
    m_screen.Lock();
}

// Sends a single entry as soon as it changes. Unlike a button's response it doesn't lock the
// screen, so the subject can go on changing entries without waiting for an answer.
void ScreenResponses::OnActiveItemClick(const ActiveItem& item) {
    if (!m_screen.BeginResponse("ActiveItemClick", item.info.Item().variable)) {
        return;
    }
    const EntryReading reading = item.info.Read(MayBeEmpty::Yes);
    // An empty or unreadable entry ends the response quietly, with no refusal message, though
    // BeginResponse has already written its log entry.
    if (!reading.filled || !reading.value) {
        return;
    }
    const auto tables = m_screen.Tables();
    const EnteredValue entered{&item.info, *reading.value};
    QIVDBModification change = MakeModification(entered, item.group, m_screen.Subject(), *tables);
    m_items.NoteSent({entered});
    SendStageDone(item.windowId, item.info.Item().id, {std::move(change)});
}

void ScreenResponses::SendStageDone(int windowId, int buttonId, QIVDBModificationArray changes) {
    m_screen.Send(std::make_unique<CGESM_PGX_StageDone>(m_screen.Period(), m_screen.State(), windowId,
                                                        buttonId, std::move(changes)));
}

void ScreenResponses::OnOKMakeContract(const QIVMakeContractWindowInfo& info,
                                       const QIVContractButton& button) {
    if (!m_screen.BeginResponse("ButtonOKMakeContract", button.caption)) {
        return;
    }
    const QIVMakeContractWindow& box = info.box;
    const auto tables = m_screen.Tables();
    CVarTable values;
    std::vector<std::vector<Assignment>> records;
    for (const ItemInfoList& row : info.rows) {
        // A row without a result is skipped. The two lists grow together, so record n of the
        // values belongs to element n of the assignments, even when an earlier row was left out:
        // rows 0 and 2 become records 0 and 1.
        if (const auto entered = ReadRow(row, box.emptyAllowed ? MayBeEmpty::Yes : MayBeEmpty::No)) {
            m_screen.AddRecord(values);
            records.push_back(AssignmentsOf(*entered, *tables));
        }
    }
    // A box without a single filled row passes only if both flags are set; the event then goes out
    // with no records. With either flag missing the subject is refused.
    if (records.empty() && !(box.emptyAllowed && box.allEmptyAllowed)) {
        throw EntryRefusal{m_screen.App().GetText(TextId::ChoiceMissing)};
    }
    StoreInNewRecords(records, tables->FindTable(box.table), values);
    for (int record = 0; record < values.GetRecordCount(); ++record) {
        m_screen.StoreTime(values, record,
                           fmt::format("{} {} {}Make", button.caption, m_screen.StageName(), box.name));
    }
    // A box with one row is made ready for the next contract. With several rows the focus stays
    // where it is.
    if (info.rows.size() == 1) {
        FocusFirstEntry(info.rows.front());
    }
    SendContract(box, button, ContractAction::Make, std::move(values), {});
}

void ScreenResponses::OnSelectContract(ContractList& list, const QIVContractButton& button) {
    if (!m_screen.BeginResponse("ButtonSelectContract", button.caption)) {
        return;
    }
    const std::optional<int> record = list.GetSelectedRecord();
    if (!record) {
        throw EntryRefusal{m_screen.App().GetText(TextId::NoLineSelected)};
    }
    const QIVShowContractWindow& box = list.Box();
    const auto tables = m_screen.Tables();
    // Stays open until the function returns, since the update of the entries, their reading and
    // the lookup of their targets all belong to the selected record.
    const CScopeCloser contract(*tables, box.table, *record);
    for (QIVInfoItemInfo& info : list.Entries()) {
        // The values are brought up to date with the selected record before they are read and
        // checked below.
        info.UpdateValue(*tables);
    }
    const auto assignments = AssignmentsOf(ReadEach(list.Entries()), *tables);
    CVarTable values = MakeRecordUpdate(assignments, tables->FindTable(box.table), *record);
    m_screen.StoreTime(values, 0,
                       fmt::format("{} {} {}Select", button.caption, m_screen.StageName(), box.name));
    FocusFirstEntry(list.Entries());
    SendContract(box, button, ContractAction::Select, std::move(values), {*record});
}

// Does nothing if the items hold no entry, as in a box that only shows values.
void ScreenResponses::FocusFirstEntry(const ItemInfoList& items) {
    const auto entry = std::ranges::find_if(items, &QIVInfoItemInfo::IsEntry);
    if (entry != items.end()) {
        m_controls.Focus(entry->FirstControl());
    }
}

void ScreenResponses::SendContract(const QIVWindow& box, const QIVContractButton& button,
                                   ContractAction action, CVarTable values, CLongArray records) {
    m_screen.Send(std::make_unique<CGESM_PGX_Contract>(m_screen.Period(), m_screen.State(), box.id, button.id,
                                                       action, std::move(values), std::move(records)));
    // Locks only after sending, so that one press makes one event and further presses wait for the
    // server's answer.
    m_screen.Lock();
}

void ScreenResponses::OnCancelMakeContract(const QIVWindow& box, const QIVContractButton& button) {
    if (m_screen.BeginResponse("ButtonCancelMakeContract", button.caption)) {
        SendCancel(box, button, ContractAction::NoMake);
    }
}

void ScreenResponses::OnNoSelectContract(const QIVWindow& box, const QIVContractButton& button) {
    if (m_screen.BeginResponse("ButtonNoSelectContract", button.caption)) {
        SendCancel(box, button, ContractAction::NoSelect);
    }
}

// A cancellation has no record in which a time could be stored, so the remaining seconds go into
// the event itself.
void ScreenResponses::SendCancel(const QIVWindow& box, const QIVContractButton& button,
                                 ContractAction action) {
    m_screen.Send(std::make_unique<CGESM_PGX_Contract>(
        m_screen.Period(), m_screen.State(), m_screen.RemainingSeconds(), box.id, button.id, action));
    m_screen.Lock();
}

void ScreenResponses::OnChatMessage(const QIVChatterbox& box, std::string line) {
    // Chat goes on while the screen waits for an answer to another response, and it doesn't lock
    // the screen itself.
    if (!m_screen.BeginResponse("Chat message", {}, WhileLocked::Respond)) {
        return;
    }
    const auto tables = m_screen.Tables();
    CVarTable values;
    const int record = m_screen.AddRecord(values);
    const Assignment assignment{EntryTarget(box.inputVariable, *tables), CValueString(std::move(line))};
    // One line makes one record with one assignment, matching the record just added.
    StoreInNewRecords({{assignment}}, tables->FindTable(box.table), values);
    m_screen.StoreTime(values, record, m_screen.StageName() + " Chat message");
    m_screen.Send(
        std::make_unique<CGESM_PGX_Chat>(m_screen.Period(), m_screen.State(), box.id, std::move(values)));
}

// Skips BeginResponse, which agrees only in an active stage and would hold back this answer.
// Nothing is logged or locked; Send still drops the event once the screen is closed.
void ScreenResponses::OnBancruptAnswer(bool showUpFeeQuestion, bool yes) {
    m_screen.Send(std::make_unique<CGESMAnswerBancrupt>(showUpFeeQuestion, yes));
}

}  // namespace murvel
