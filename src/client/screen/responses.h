// Turns what the subject has done into a message to the server. Each response that checks entries throws
// EntryRefusal for the first that fails, and has then sent nothing.
#pragma once

#include <string_view>

#include "client/screen/entries/screen_items.h"
#include "messaging/events/responses.h"

namespace murvel {

class ContractList;
class QIVChatterbox;
class ScreenContext;

// Whose entry a radio button, check box or slider with checkers or programs sends.
struct ActiveItem {
    QIVInfoItemInfo& info;
    int windowId;
    // Null for the subject's own record.
    const QIVInfoItemGroupInfo* group;
};

class ScreenResponses {
public:
    ScreenResponses(ScreenContext& screen, ControlList& controls, ScreenItems& items)
        : m_screen(screen), m_controls(controls), m_items(items) {}

    // These send the entries of the whole screen.
    void OnEditOK(const QIVWindow& box, const QIVContractButton& button);
    void OnItemButton(ClickedOption option);

    void OnActiveItemClick(const ActiveItem& item);

    void OnOKMakeContract(const QIVMakeContractWindowInfo& info, const QIVContractButton& button);
    void OnCancelMakeContract(const QIVWindow& box, const QIVContractButton& button);
    void OnSelectContract(ContractList& list, const QIVContractButton& button);
    void OnNoSelectContract(const QIVWindow& box, const QIVContractButton& button);

    void OnChatMessage(const QIVChatterbox& box, std::string line);
    void OnBancruptAnswer(bool showUpFeeQuestion, bool yes);

private:
    void SendEntries(int windowId, int buttonId, std::string_view text, ClickedOption option);
    void SendStageDone(int windowId, int buttonId, QIVDBModificationArray changes);
    void SendContract(const QIVWindow& box, const QIVContractButton& button, ContractAction action,
                      CVarTable values, CLongArray records);
    void SendCancel(const QIVWindow& box, const QIVContractButton& button, ContractAction action);
    void FocusFirstEntry(const ItemInfoList& items);

    ScreenContext& m_screen;
    ControlList& m_controls;
    ScreenItems& m_items;
};

}  // namespace murvel
