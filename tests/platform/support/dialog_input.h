// Clicks and types in a dialog.
#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QTest>

#include "tests/support/patience.h"

namespace murvel::test {

inline void Click(QDialog& dialog, const QString& caption) {
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->text().remove('&') == caption) {
            button->click();
            return;
        }
    }
    ADD_FAILURE() << "No button " << caption.toStdString();
}

// Types into whatever has the focus, so "\t" also tests the tab order.
inline void Type(QDialog& dialog, std::string_view keys) {
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, kGuiPatienceMs));
    for (const char key : keys) {
        QTest::keyClick(dialog.focusWidget(), key);
    }
}

}  // namespace murvel::test
