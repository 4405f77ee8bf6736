/*
 * Plays a user on a modal dialog. Play sets up a handler and then calls the opening function,
 * which blocks until the script, or the cancelling after it, has closed the dialog. Scripts reach
 * the controls by object name through User, and a wrong name throws. DialogTest supplies the
 * surroundings, a settings folder of its own and a place with tables and variables, and builds
 * Open and Confirm on top of Play.
 */
#include "tests/editor/ui/dialogs/dialog_test.h"

#include <stdexcept>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>

#include "model/treatment/background.h"
#include "platform/qt_conversions.h"
#include "tests/platform/support/modal_script.h"

namespace murvel::test {

QWidget& User::Control(const QString& name) const {
    auto* control = dialog.findChild<QWidget*>(name);
    if (control == nullptr) {
        throw std::out_of_range("No control " + name.toStdString());
    }
    return *control;
}

std::vector<QWidget*> User::Controls() const {
    std::vector<QWidget*> controls;
    // The focus chain is a ring that leads back to the dialog, which ends the loop. Widgets
    // without a name, and inner ones whose names start with "qt_", are left out.
    for (QWidget* next = dialog.nextInFocusChain(); next != &dialog; next = next->nextInFocusChain()) {
        const QString name = next->objectName();
        if (next->focusPolicy() != Qt::NoFocus && !name.isEmpty() && !name.startsWith("qt_")) {
            controls.push_back(next);
        }
    }
    return controls;
}

void User::Enter(const QString& name, const QString& text) const {
    QWidget* control = &Control(name);
    if (auto* list = qobject_cast<QComboBox*>(control)) {
        list->setCurrentText(text);
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(control)) {
        lines->setPlainText(text);
    } else {
        dynamic_cast<QLineEdit&>(*control).setText(text);
    }
}

QString User::TextOf(const QString& name) const {
    const QWidget& control = Control(name);
    // Qt marks one property of each input widget as the user's, such as the text of a line edit,
    // so no case per class is needed.
    return control.property(control.metaObject()->userProperty().name()).toString();
}

void User::Click(const QString& name) const {
    dynamic_cast<QAbstractButton&>(Control(name)).click();
}

bool User::IsChecked(const QString& name) const {
    return dynamic_cast<QAbstractButton&>(Control(name)).isChecked();
}

bool User::PressOk() const {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // A refused OK leaves the dialog visible, which makes this false.
    return !dialog.isVisible();
}

void User::PressCancel() const {
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
}

bool Play(const std::function<bool()>& open, const Script& script) {
    const WhenDialogOpens user([&](QDialog& dialog) {
        // An exception must not travel through Qt's event loop. It becomes a test failure here,
        // and the dialog is still closed below so that `open` can return.
        EXPECT_NO_THROW(script(User(dialog)));
        if (dialog.isVisible()) {
            User(dialog).PressCancel();
        }
    });
    return open();
}

DialogTest::DialogTest() {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, PathToQString(m_settings.Path()));
    QCoreApplication::setOrganizationName("test");

    place.variables.SetClockAndGenerator(programs);
    CPGXGenParam background;
    background.tables.AddNew("offers");
    background.InitTables(place.variables);
    // "Known" is set while the globals are the current scope; the subjects are pushed only
    // afterwards.
    place.variables.SetScope(strGlobals, 0);
    place.variables.SetValue("Known", CValueReal(1));
    place.variables.PushScope(strSubjects, 0);
    place.tables = background.tables;
}

bool DialogTest::Open(QIVStageTreeItem& node, const Script& script) {
    return Play([&] { return dialogs.EditNode(node, place); }, script);
}

void DialogTest::Confirm(QIVStageTreeItem& node, const Script& script) {
    const bool confirmed = Open(node, [&](const User& user) {
        script(user);
        user.PressOk();
    });
    // If OK was refused, the messages shown to the user explain the failure.
    EXPECT_TRUE(confirmed) << testing::PrintToString(TakeMessages());
}

}  // namespace murvel::test
