// What the parts of one screen share: the tables, the clock, the lock, and the steps that every response
// takes.
//
//     if (screen.BeginResponse("PlotInputNewPoint")) {
//         screen.Send(std::make_unique<CGESM_PGX_StageDone>(screen.Period(), screen.State(), ...));
//         screen.Lock();
//     }
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "calc/changes/modification.h"
#include "client/screen/screen_host.h"

namespace murvel {

class ControlList;
class CPGXGenParam;
class CVarTable;

enum class WhileLocked { Ignore, Respond };

class ScreenContext {
public:
    // The remaining seconds until the first clock message.
    static constexpr int kNoClockYet = 99999;

    ScreenContext(ScreenHost& host, std::shared_ptr<const CPGXGenParam> background, ControlList& controls);

    const CPGXGenParam& Background() const { return *m_background; }
    // Empty on a bankruptcy screen.
    const std::string& StageName() const { return m_stageName; }
    int Period() const { return m_host.GetPeriodIndex(); }
    int State() const { return m_host.GetState(); }
    int Subject() const { return m_host.GetSubjectIndex(); }

    // The current tables. Ask anew for each piece of work, and hold the pointer until that is done.
    std::shared_ptr<CMultiVarTable> Tables() const { return m_host.GetTables(); }

    // The texts for the subject and the timers of the screen's boxes.
    QIVApp& App() const { return m_host.GetApp(); }

    int RemainingSeconds() const { return m_remainingSeconds; }
    void SetRemainingSeconds(int seconds) { m_remainingSeconds = seconds; }

    // Responses

    // Writes the time-log entry, unless the screen is closed or locked. True when the response is to be sent,
    // which it is only while the subject is active in a stage.
    bool BeginResponse(std::string_view event, std::string_view detail = {},
                       WhileLocked whileLocked = WhileLocked::Ignore);

    // The remaining seconds, for the variable "Time<text><stage>OK" of a record.
    QIVDBModification OkTime(std::string_view text, std::string table, int record) const;

    // Stores the remaining seconds in the variable that is named after "Time " and the words.
    void StoreTime(CVarTable& values, int record, std::string_view words) const;

    // Appends a record with its "Period", and returns its number.
    int AddRecord(CVarTable& values) const;

    // To the server, and to the client's own handler. Neither does anything once the screen is closed.
    void Send(std::unique_ptr<CGameEvent> event);
    void Post(std::unique_ptr<CGameEvent> event);

    // The lock disables the push buttons until the server has answered.
    bool IsLocked() const { return m_locked; }
    void Lock() { SetLocked(true); }
    void Unlock() { SetLocked(false); }

    bool IsClosed() const { return m_closed; }
    void Close() { m_closed = true; }

private:
    void SetLocked(bool locked);

    ScreenHost& m_host;
    std::shared_ptr<const CPGXGenParam> m_background;
    ControlList& m_controls;
    std::string m_stageName;
    int m_remainingSeconds = kNoClockYet;
    bool m_locked = false;
    bool m_closed = false;
};

}  // namespace murvel
