/*
 * Compares the application's count of shown messages before and after a check, so that a failed
 * check is explained without a second message.
 */
#include "editor/edits/edit.h"

#include "foundation/app/app.h"

namespace murvel {

bool CheckOrExplain(const std::function<bool()>& check, std::string_view message) {
    QIVApp& app = GetTheApp();
    const auto shownBefore = app.CountShownMessages();
    if (check()) {
        return true;
    }
    if (app.CountShownMessages() == shownBefore) {
        app.ShowMessage(message);
    }
    return false;
}

}  // namespace murvel
