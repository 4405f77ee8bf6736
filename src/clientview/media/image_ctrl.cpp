/*
 * Reloads the picture when the tables change the file name to that of another picture, and then
 * tells the observer.
 */
#include "clientview/media/image_ctrl.h"

#include "foundation/io/paths.h"

namespace murvel {

void QIVImageCtrl::Refresh() {
    const std::string fileName = CurrentFileName(m_box, m_screen);
    if (fileName == m_fileName || MediaKindOf(fileName) != MediaKind::Picture) {
        return;
    }
    // Kept even if loading gives no picture, so a missing file is not tried again until the name
    // changes.
    m_fileName = fileName;
    m_picture = m_resources.LoadPicture(PathFromText(m_fileName));
    if (m_onChanged) {
        m_onChanged();
    }
}

}  // namespace murvel
