// The experimenter's view of the room, and what can be done in it. Below the heading row there is one row for
// each subject slot, and then one for each connection without a slot. It keeps nothing of its own.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "server/grid/grid_selection.h"
#include "server/session_run.h"

namespace murvel {

class CGEServerSocket;
class CPlayer;
class Session;

class CConnectionsDoc {
public:
    enum Column { NameColumn, StateColumn, TimeColumn, ColumnCount };

    // Asks how the subject of that description goes on. Nothing leaves it waiting.
    using AskBankruptcy = std::function<std::optional<BankruptcyDecision>(const std::string& subject)>;

    explicit CConnectionsDoc(Session& session) : m_session(session) {}

    GridExtent Size() const;
    // Empty outside the table.
    std::string CellText(GridCell cell) const;

    // For the subjects whose states are selected, and only from those states.
    void LeaveStage(const GridSelection& selection);
    // For the clients whose names are selected.
    void DiscardClients(const GridSelection& selection);
    // The name of a client without a slot moves among its like, or takes a free slot. All else is ignored.
    void MoveNames(std::span<const CellMove> moves);
    // Does nothing unless the cell is the state of a subject who has answered a bankruptcy question.
    void DecideBankruptcy(GridCell cell, const AskBankruptcy& ask);

private:
    // Null where the row has none.
    CPlayer* GetPlayerAtRow(int row) const;
    CGEServerSocket* GetConnectionAtRow(int row) const;
    CGEServerSocket* GetUnassignedAtRow(int row) const;

    std::string HeadingText(int column) const;
    std::string SlotText(const CPlayer& player, int column) const;

    Session& m_session;
};

}  // namespace murvel
