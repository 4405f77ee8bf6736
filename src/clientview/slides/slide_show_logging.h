// What went wrong with a slide show, for the treatment's table "logfile". Without that table it is silent.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/objects/arrays.h"

namespace murvel {

class ScreenContext;

// The numbers are what the table's "ErrorCode" holds.
enum class SlideLogCode : std::int32_t {
    InitFailed = 3001,
    NoScanLine = 3002,
    Late = 3011,
    Skipped = 3012,
    Failed = 3013,
};

class QIVSlideShowLogging {
public:
    QIVSlideShowLogging(int boxId, ScreenContext& screen);

    // Sent at once.
    void LogStartFailure(SlideLogCode code);

    // Kept until SendLogs, so that sending cannot disturb the timing. The index counts the slides as played.
    void AddLate(int slideId, int slideIndex, int framesLate);
    void AddSkipped(int slideId, int slideIndex);
    void AddFailed(int slideId, int slideIndex);

    // The late slides, then the skipped, then the failed ones.
    void SendLogs();

private:
    struct Record {
        SlideLogCode code;
        CLongArray parameters;
    };

    void Send(Record record);

    int m_boxId;
    ScreenContext& m_screen;
    bool m_enabled;
    std::vector<Record> m_records;
};

}  // namespace murvel
