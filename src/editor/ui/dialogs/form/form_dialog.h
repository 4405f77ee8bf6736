// The one window class of all edit dialogs: rows of parts above OK and Cancel.
#pragma once

#include <QDialog>
#include <QString>

#include "editor/edits/edit.h"
#include "editor/ui/dialogs/form/part.h"
#include "platform/modal.h"

namespace murvel::form {

struct Form {
    QString title;
    Parts rows;
};

class FormDialog : public QDialog {
public:
    // OK finishes the entries and then calls `commit`. False, after a message, keeps the dialog open. Without
    // a parent the dialog opens over the front window. Run it with RunModal.
    FormDialog(const Form& form, Condition commit, QWidget* parent = nullptr);

    // Restores the size and position kept under that section of the settings, and keeps them on closing, in
    // the value "WP" (window_placement.h).
    void RememberPlacement(const QString& section);

    void accept() override;
    void done(int result) override;

private:
    void Update() const;
    void TakeNaturalSize();

    Part m_form;
    Condition m_commit;
    QString m_placementKey;
};

// For a form with a field named "program": when OK is refused for a line of the program, the caret goes to
// that line. Whether it was confirmed.
bool RunProgramForm(const Form& form, const Condition& commit, const QString& placementSection = {});

// Whether it was confirmed.
template <class Value>
bool RunForm(const Form& form, Edit<Value>& edit, QWidget* parent = nullptr) {
    return RunModal(new FormDialog(
        form, [&edit] { return edit.Commit(); }, parent));
}

}  // namespace murvel::form
