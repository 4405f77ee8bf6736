/*
 * Collects timing records during a show and sends them as logging messages afterwards, while a
 * start failure goes out immediately. Both ways end in Send, the one place that checks whether
 * logging is enabled.
 */
#include "clientview/slides/slide_show_logging.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "client/screen/screen_context.h"
#include "foundation/text/standard_names.h"
#include "messaging/events/session_events.h"
#include "model/treatment/background.h"

namespace murvel {

// Looks for the table once, so m_enabled stays fixed for the life of the object.
QIVSlideShowLogging::QIVSlideShowLogging(int boxId, ScreenContext& screen)
    : m_boxId(boxId),
      m_screen(screen),
      m_enabled(std::ranges::any_of(screen.Background().tables,
                                    [](const QIVDatabaseInfo& table) { return table.name == strLogfile; })) {}

void QIVSlideShowLogging::LogStartFailure(SlideLogCode code) {
    Send({code, {m_boxId}});
}

// Slide 7 of box 3, played at index 4 and two frames late, gives the parameters 3, 7, 4, 2.
void QIVSlideShowLogging::AddLate(int slideId, int slideIndex, int framesLate) {
    m_records.push_back({SlideLogCode::Late, {m_boxId, slideId, slideIndex, framesLate}});
}

void QIVSlideShowLogging::AddSkipped(int slideId, int slideIndex) {
    m_records.push_back({SlideLogCode::Skipped, {m_boxId, slideId, slideIndex}});
}

void QIVSlideShowLogging::AddFailed(int slideId, int slideIndex) {
    m_records.push_back({SlideLogCode::Failed, {m_boxId, slideId, slideIndex}});
}

void QIVSlideShowLogging::SendLogs() {
    // Sorting by code gives 3011, 3012, 3013; being stable, it keeps the playing order within each
    // code.
    std::ranges::stable_sort(m_records, {}, &Record::code);
    // The exchange leaves m_records empty, so the next show does not send these again.
    for (Record& record : std::exchange(m_records, {})) {
        Send(std::move(record));
    }
}

void QIVSlideShowLogging::Send(Record record) {
    if (m_enabled) {
        m_screen.Send(std::make_unique<CGESM_Logging>(m_screen.Period(), static_cast<int>(record.code),
                                                      std::move(record.parameters)));
    }
}

}  // namespace murvel
