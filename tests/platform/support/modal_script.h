// Plays the user of a modal dialog, which blocks the test that opens it.
#pragma once

#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace murvel::test {

// Calls `use` on the next modal dialog that opens. The test fails if none does, or if `use` leaves it open.
class [[nodiscard]] WhenDialogOpens {
public:
    explicit WhenDialogOpens(std::function<void(QDialog&)> use) {
        const QWidget* alreadyOpen = QApplication::activeModalWidget();
        QObject::connect(&m_poll, &QTimer::timeout, [this, alreadyOpen, use = std::move(use)] {
            const QPointer dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog.isNull() || dialog == alreadyOpen) {
                return;
            }
            m_poll.stop();
            use(*dialog);
            if (!dialog.isNull() && dialog->isVisible()) {
                ADD_FAILURE() << "The dialog stayed open.";
                dialog->reject();
            }
        });
        m_poll.start(0);
    }

    ~WhenDialogOpens() { EXPECT_FALSE(m_poll.isActive()) << "No dialog opened."; }

private:
    QTimer m_poll;
};

}  // namespace murvel::test
