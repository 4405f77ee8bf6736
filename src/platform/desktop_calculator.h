// The desktop's calculator, of which a subject has at most one open. It ends with this object.
#pragma once

#include <QProcess>

namespace murvel {

class DesktopCalculator {
public:
    DesktopCalculator();
    ~DesktopCalculator();

    // Brings the running calculator to the front, or else starts a new one. A failure shows nothing.
    void StartCalculator();

private:
    void Stop();

    QProcess m_process;
};

}  // namespace murvel
