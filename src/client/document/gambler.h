// A client's part in one treatment: it holds the background that the screens are built from, and answers the
// messages that name a node of it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "model/treatment/background.h"

namespace murvel {

class CClientDoc;
class CGEMS_PGX_CheckerMessage;
class QIVChecker;

class CPGXGambler {
public:
    explicit CPGXGambler(CClientDoc& document) : m_document(document) {}

    // Never null. A screen shares it, since it may stay up after the next treatment has arrived.
    const std::shared_ptr<const CPGXGenParam>& GetPGXParameters() const { return m_background; }

    // "Enter" or "Done" and the stage's name. Nothing for a state that belongs to none of the stages.
    std::optional<std::string> GetStateText(int state) const;

    void OnParameters(std::unique_ptr<CPGXGenParam> background);
    void OnGEMS_PGX_CheckerMessage(CGEMS_PGX_CheckerMessage& message);

private:
    void ShowVerdict(const QIVChecker& checker, CGEMS_PGX_CheckerMessage& message);

    CClientDoc& m_document;
    std::shared_ptr<const CPGXGenParam> m_background = std::make_shared<CPGXGenParam>();
};

}  // namespace murvel
