// The window content that shows a treatment's parameter table and offers its commands.
#pragma once

#include <memory>
#include <optional>

#include "editor/parameter_table/parameter_grid.h"
#include "platform/view_commands.h"
#include "server/ui/table_view.h"

namespace murvel {

// It keeps the document alive.
class CPGXTableView final : public CTableView, public CommandSource, private DocumentObserver {
public:
    // Registers the view as an observer of the document; the destructor takes it off again.
    explicit CPGXTableView(const std::shared_ptr<CPGXServerDoc>& document, QWidget* parent = nullptr);
    ~CPGXTableView() override;

    // The reference stays valid as long as the view. The commands are filled in once, by the
    // constructor.
    const ViewCommands& Commands() const override { return m_commands; }
    QString CellText(GridCell cell) const override;

protected:
    void DrawCell(QPainter& painter, const QRect& rect, GridCell cell) const override;
    bool IsHeading(GridCell cell) const override;
    void OnCellDoubleClick(GridCell cell) override;
    bool CanDropSelection(GridExtent shift) const override;
    void OnCellsMoved(std::span<const CellMove> moves) override;
    void OnSelectionChanged() override;

private:
    // Private like the observer base, so that it is reached through the document's notifications
    // and not by users of the view.
    void OnParametersChanged() override;

    void AddEditCommands();
    void AddTreatmentCommands(const std::shared_ptr<CPGXServerDoc>& document);
    std::optional<GridCell> SelectedEntry() const;
    void OpenCellDialog(GridCell cell);
    // Takes the range a paste has filled, or nothing if there was none.
    void SelectPasted(const std::optional<GridRange>& pasted);
    void InsertCells();
    void RemoveCells();
    // Runs after each resized header section and each change of the parameters.
    void StoreLayout();

    // Also the way to the document, which the destructor needs for removing the observer.
    ParameterGrid m_grid;
    ViewCommands m_commands;
    // Set by AddTreatmentCommands and then enabled or disabled with each change of the selection.
    QAction* m_info = nullptr;
};

}  // namespace murvel
