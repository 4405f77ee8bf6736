// Opens edit dialogs and plays their user.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QDialog>

#include "editor/ui/dialogs/edit_dialogs.h"
#include "plotquest/node_classes.h"
#include "tests/support/app_test.h"
#include "tests/support/temp_folder.h"

namespace murvel::test {

// Controls are found by their object names.
class User {
public:
    explicit User(QDialog& openDialog) : dialog(openDialog) {}

    QDialog& dialog;

    // Throws when there is none.
    QWidget& Control(const QString& name) const;
    // In the tab order, without OK and Cancel.
    std::vector<QWidget*> Controls() const;

    // Replaces the text of a field, or picks from a list.
    void Enter(const QString& name, const QString& text) const;
    QString TextOf(const QString& name) const;
    void Click(const QString& name) const;
    bool IsChecked(const QString& name) const;
    bool IsShown(const QString& name) const { return Control(name).isVisible(); }
    bool IsEnabled(const QString& name) const { return Control(name).isEnabled(); }

    // Whether the dialog closed.
    bool PressOk() const;
    void PressCancel() const;
};

using Script = std::function<void(const User&)>;

// Runs `open` and lets the script use the dialog. One that the script leaves open is cancelled.
bool Play(const std::function<bool()>& open, const Script& script);

class DialogTest : public AppTest {
protected:
    DialogTest();

    // What the programs of the dialogs read the time from and draw from.
    const ClockAndGenerator programs{world.loop, app.Random()};
    // On a screen of a treatment that has the standard tables and "offers". "globals" has a variable "Known".
    EditContext place;
    EditDialogs dialogs;

    bool Open(QIVStageTreeItem& node, const Script& script);
    // Expects OK to close the dialog after the script.
    void Confirm(
        QIVStageTreeItem& node, const Script& script = [](const User&) {});

private:
    TempFolder m_settings;
};

}  // namespace murvel::test
