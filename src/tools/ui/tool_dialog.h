// What the tools' dialogs share: a grid of controls above OK and Cancel, and an OK that asks the tool first.
#pragma once

#include <filesystem>
#include <functional>

#include <QDialog>

class QGridLayout;
class QLineEdit;
class QPushButton;

namespace murvel {

class ToolDialog : public QDialog {
public:
    void accept() override;

protected:
    enum class FileUse { Open, Save };

    explicit ToolDialog(QWidget* parent);

    // False, after a message, keeps the dialog open.
    virtual bool CheckEntries() const = 0;

    // Call it once the controls are in the grid, so that the buttons come last in the tab order.
    void AddOkAndCancel();

    QGridLayout& Grid() const { return *m_grid; }
    // The Enter key stays with OK.
    QPushButton* NewButton(const QString& caption, std::function<void()> action);
    // A button that puts the chosen file into the field.
    QPushButton* NewChooseButton(const QString& caption, QLineEdit* field, FileUse use);
    static std::filesystem::path PathIn(const QLineEdit* field);

private:
    QGridLayout* m_grid;
};

}  // namespace murvel
