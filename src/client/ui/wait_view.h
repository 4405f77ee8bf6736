// What a subject sees before the first stage: the application's icon, name and version.
#pragma once

#include <QWidget>

namespace murvel {

class CWaitView final : public QWidget {
    Q_OBJECT

public:
    explicit CWaitView(QWidget* parent);
};

}  // namespace murvel
