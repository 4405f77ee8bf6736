/*
 * Maps the rows and columns of a grid to the session's slots and connections, and turns selections
 * and drags into commands on the session. Rows are worked out from the matcher's present lists at
 * each call, so a row below the slots means a certain client only until connections come, go or
 * take a slot. The actions on several rows therefore settle whom they concern before they change
 * anything.
 */
#include "server/clients/clients_table.h"

#include <memory>
#include <vector>

#include <fmt/format.h>

#include "foundation/app/dialogs.h"
#include "server/session.h"

namespace murvel {
namespace {

constexpr int kHeadingRows = 1;

std::weak_ptr<CGEServerSocket> Remember(CGEServerSocket* connection) {
    // A row without a waiting client gives null, on which weak_from_this() cannot be called. The
    // empty result locks to null later, and MoveNames skips it.
    return connection != nullptr ? connection->weak_from_this() : std::weak_ptr<CGEServerSocket>();
}

}  // namespace

GridExtent CConnectionsDoc::Size() const {
    const CClientMatcher& clients = m_session.Clients();
    // A connected slot is counted through its connection, the others as free slots: four slots,
    // two of them connected, and one waiting client make 1 + 2 + 3 = 6 rows.
    return {kHeadingRows + clients.GetNumberOfFreeSlots() + clients.GetConnectionCount(), ColumnCount};
}

std::string CConnectionsDoc::CellText(GridCell cell) const {
    if (cell.row == 0) {
        return HeadingText(cell.column);
    }
    if (const CPlayer* player = GetPlayerAtRow(cell.row)) {
        return SlotText(*player, cell.column);
    }
    const CGEServerSocket* connection = cell.column == NameColumn ? GetUnassignedAtRow(cell.row) : nullptr;
    return connection != nullptr ? connection->GetClientName() : "";
}

std::string CConnectionsDoc::HeadingText(int column) const {
    const int count = m_session.Clients().GetConnectionCount();
    switch (column) {
    case NameColumn: return fmt::format("{} {}", count, count == 1 ? "client" : "clients");
    case StateColumn: return "state";
    case TimeColumn: return "time";
    default: return "";
    }
}

std::string CConnectionsDoc::SlotText(const CPlayer& player, int column) const {
    // A slot keeps the name of its last client, so "PC7" shows as "(PC7)" while that client is
    // away. The test for a name keeps an unused slot blank instead of "()".
    const bool isAway = player.GetConnection() == nullptr && !player.GetName().empty();
    switch (column) {
    case NameColumn: return isAway ? fmt::format("({})", player.GetName()) : player.GetName();
    case StateColumn: return m_session.State().StateNames().GetStateName(player.GetState());
    case TimeColumn: return m_session.Clocks().GetClockText(player);
    default: return "";
    }
}

void CConnectionsDoc::LeaveStage(const GridSelection& selection) {
    std::vector<std::pair<CPlayer*, int>> selected;
    for (CPlayer& player : m_session.Clients().Players()) {
        if (selection.Contains({kHeadingRows + player.GetIndex(), StateColumn})) {
            // The state is noted so that the second loop can tell whether an earlier LeaveStage
            // has already moved this subject on. If two are selected and the first one's leaving
            // changes the second one's state, the second is left alone.
            selected.emplace_back(&player, player.GetState());
        }
    }
    if (selected.empty()) {
        ShowMessage("If you want a client to proceed, first select an active state in the table.");
    }
    // One subject's leaving may let the others into a stage, which is not the one that they were to leave.
    const int period = m_session.State().GetCurrentPeriod();
    for (const auto& [player, state] : selected) {
        if (player->GetState() == state && m_session.State().GetCurrentPeriod() == period) {
            m_session.Runs().LeaveStage(*player);
        }
    }
}

void CConnectionsDoc::DiscardClients(const GridSelection& selection) {
    std::vector<CGEServerSocket*> clients;
    for (int row = kHeadingRows, rows = Size().rows; row < rows; ++row) {
        // A slot whose client is away has no connection and drops out here, so selecting only such
        // rows counts as selecting nothing.
        CGEServerSocket* client = selection.Contains({row, NameColumn}) ? GetConnectionAtRow(row) : nullptr;
        if (client != nullptr) {
            clients.push_back(client);
        }
    }
    if (clients.empty()) {
        ShowMessage("To disconnect a client, select it first in the table.");
        return;
    }
    m_session.Commands().DiscardClients(clients);
}

void CConnectionsDoc::MoveNames(std::span<const CellMove> moves) {
    // A client that takes a slot leaves its row and the later ones move up, so find out first who is meant.
    std::vector<std::pair<std::weak_ptr<CGEServerSocket>, int>> dragged;
    for (const auto& [from, to] : moves) {
        if (from.column == NameColumn && to.column == NameColumn) {
            dragged.emplace_back(Remember(GetUnassignedAtRow(from.row)), to.row);
        }
    }
    for (const auto& [remembered, row] : dragged) {
        CGEServerSocket* client = remembered.lock().get();
        if (client == nullptr) {
            continue;
        }
        // The target row is read anew for each move, so it stands for whoever is there after the
        // moves before it.
        if (CPlayer* slot = GetPlayerAtRow(row)) {
            m_session.Commands().AssignClient(*client, *slot);
        } else if (const CGEServerSocket* target = GetUnassignedAtRow(row)) {
            m_session.Commands().MoveClient(*client, *target);
        }
    }
}

void CConnectionsDoc::DecideBankruptcy(GridCell cell, const AskBankruptcy& ask) {
    CPlayer* player = cell.column == StateColumn ? GetPlayerAtRow(cell.row) : nullptr;
    if (player == nullptr || !IsBancruptAnswerState(player->GetState())) {
        return;
    }
    RunControl& runs = m_session.Runs();
    if (const std::optional<BankruptcyDecision> decision = ask(runs.DescribeSubject(*player))) {
        runs.DecideBankruptcy(*player, *decision);
    }
}

CPlayer* CConnectionsDoc::GetPlayerAtRow(int row) const {
    return m_session.Clients().GetPlayer(row - kHeadingRows);
}

CGEServerSocket* CConnectionsDoc::GetConnectionAtRow(int row) const {
    const CPlayer* player = GetPlayerAtRow(row);
    return player != nullptr ? player->GetConnection() : GetUnassignedAtRow(row);
}

CGEServerSocket* CConnectionsDoc::GetUnassignedAtRow(int row) const {
    const std::vector<CGEServerSocket*> unassigned = m_session.Clients().GetUnassignedConnections();
    // With four slots, row 5 gives 5 - 1 - 4 = 0, the first waiting client. Heading and slot rows
    // give negative numbers and so null.
    const int index = row - kHeadingRows - m_session.Clients().GetNumberOfSubjects();
    return index >= 0 && index < std::ssize(unassigned) ? unassigned[index] : nullptr;
}

}  // namespace murvel
