/*
 * Asks for the input of the matching commands and keeps the window responsive during a long
 * search. RunSearch starts the search on a second thread and first waits briefly for it. If that
 * is not enough, a modal dialog polls the search by timer until it ends or the user cancels. The
 * two threads share only a counter of matched periods and a future for the result.
 */
#include "editor/ui/parameter_table/matching_dialogs.h"

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <utility>

#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "editor/ui/dialogs/form/controls.h"
#include "editor/ui/dialogs/form/form_dialog.h"
#include "editor/ui/dialogs/form/layouts.h"
#include "platform/modal.h"

namespace murvel {
namespace {

using namespace form;
using namespace std::chrono_literals;

// A search that ends within this time shows no dialog.
constexpr auto kQuickSearch = 50ms;
constexpr auto kProgressInterval = 100ms;
constexpr int kProgressWidth = 340;

// A search on a thread of its own. Destroying it stops the search and waits for the thread.
class BackgroundSearch {
public:
    // The search is copied into the task, so the thread does not depend on the caller's reference.
    // The task also captures this object, which must stay where it is while the thread runs. The
    // jthread passes its own stop token as the task's argument.
    explicit BackgroundSearch(const MatchingDialogs::Search& search) {
        std::packaged_task<StrangerSearchResult(std::stop_token)> task([this, search](std::stop_token stop) {
            return search({std::move(stop), [this](int periods) { m_matchedPeriods = periods; }});
        });
        // The future has to be taken before the task is moved into the thread.
        m_result = task.get_future();
        m_thread = std::jthread(std::move(task));
    }

    int MatchedPeriods() const { return m_matchedPeriods; }
    bool EndsWithin(std::chrono::milliseconds time) const {
        return m_result.wait_for(time) == std::future_status::ready;
    }
    // Waits if the search is still running and rethrows what it threw. It can be called once only,
    // since get() empties the future.
    StrangerSearchResult TakeResult() { return m_result.get(); }

private:
    // Written by the search thread and read by the dialog's timer.
    std::atomic<int> m_matchedPeriods = 0;
    std::future<StrangerSearchResult> m_result;
    // Must stay the last member: it is destroyed first, which stops and joins the thread while the
    // counter it writes to still exists.
    std::jthread m_thread;
};

// Accepts itself when the search has ended.
class SearchProgressDialog : public QDialog {
public:
    SearchProgressDialog(const BackgroundSearch& search, int periods)
        : QDialog(FrontWindow()), m_search(search) {
        setWindowTitle("Matching");
        m_bar->setRange(0, periods);
        m_bar->setFormat("%v of %m periods matched");
        m_bar->setMinimumWidth(kProgressWidth);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

        auto* layout = new QVBoxLayout(this);
        // The dialog follows its size hint, so it grows with the label and cannot be resized by
        // hand.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(m_label);
        layout->addWidget(m_bar);
        layout->addWidget(buttons);

        m_elapsed.start();
        // Fills the label and the bar at once, as the first timeout comes only after a full
        // interval.
        ShowProgress();
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            ShowProgress();
            if (m_search.EndsWithin(0ms)) {
                accept();
            }
        });
        timer->start(kProgressInterval);
    }

private:
    // The bar may stand still for hours, so the time shows that the search is alive.
    void ShowProgress() {
        const std::chrono::milliseconds elapsed(m_elapsed.elapsed());
        // Dividing by 1s gives whole seconds, rounded down: 2700 ms are shown as 2 s.
        m_label->setText(QString("Searching for a matching (%1 s)").arg(elapsed / 1s));
        m_bar->setValue(m_search.MatchedPeriods());
    }

    const BackgroundSearch& m_search;
    QLabel* m_label = new QLabel(this);
    QProgressBar* m_bar = new QProgressBar(this);
    QElapsedTimer m_elapsed;
};

}  // namespace

std::optional<std::vector<int>> QtMatchingDialogs::AskTypeCounts(int groupSize) {
    std::string text;
    std::optional<std::vector<int>> counts;
    const Parts rows = {
        Value("Group size", "groupsize", std::to_string(groupSize)),
        Text("Types", "types", text),
        Note("Enter the number of subjects of each type, joined by \"+\". In groups of 10, \"2+3+5\" means "
             "two "
             "subjects of type A, three of type B and five of type C in each group."),
    };
    // Runs on confirmation and returns false if the text does not parse for this group size. The
    // counts are handed out only if the dialog was accepted.
    const auto commit = [&] {
        counts = ParseTypeCounts(text, groupSize);
        return counts.has_value();
    };
    return RunModal(new FormDialog({"Group Type", rows}, commit)) ? counts : std::nullopt;
}

std::optional<Transformation> QtMatchingDialogs::AskTransformation() {
    Transformation transformation;
    const Parts rows = {
        Inline("Action", Radios("action", transformation.action, {"Add", "Multiply", "Shuffle"})),
        Integer("Value", "value", transformation.value),
    };
    // There is nothing to check, so each confirmation is accepted as it stands.
    if (!RunModal(new FormDialog({"Matching Transformation", rows}, [] { return true; }))) {
        return std::nullopt;
    }
    return transformation;
}

std::optional<StrangerSearchResult> QtMatchingDialogs::RunSearch(int periods, const Search& search) {
    BackgroundSearch running(search);
    // The dialog is made only if the search outlasts the short wait. After a cancel, the
    // destructor of the search asks it to stop and waits, so this returns only once the search has
    // reacted.
    if (!running.EndsWithin(kQuickSearch) && !RunModal(new SearchProgressDialog(running, periods))) {
        return std::nullopt;
    }
    // Does not block: either the short wait saw the end of the search, or the dialog accepted
    // itself because of it.
    return running.TakeResult();
}

}  // namespace murvel
