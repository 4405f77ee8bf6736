// What a subject's screen needs of the client's document.
#pragma once

#include <memory>
#include <string_view>

namespace murvel {

class CGameEvent;
class CMultiVarTable;
class QIVApp;

class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // As they are now. The state may have moved on to one that leaves the screen standing.
    virtual int GetState() const = 0;
    virtual int GetPeriodIndex() const = 0;
    virtual int GetSubjectIndex() const = 0;

    // The current tables, never null, with "globals" and the subject's record of "subjects" open. Replace
    // them by a new object, never by assignment: a screen may still be working on the old ones.
    virtual std::shared_ptr<CMultiVarTable> GetTables() const = 0;

    // The client's application: the texts and code page of the subject's language, and the loop that runs
    // the screen's timers.
    virtual QIVApp& GetApp() const = 0;

    // Neither may handle events or show a message before it returns.
    virtual void SendEvent(std::unique_ptr<CGameEvent> event) = 0;
    virtual void WriteTimeLog(std::string_view event, std::string_view detail) = 0;

    // For the client's own handler, behind the events that are waiting.
    virtual void PostEvent(std::unique_ptr<CGameEvent> event) = 0;
};

}  // namespace murvel
