// An open treatment. Its stage tree is edited in the mirror; the general parameters and the parameter table
// exist only once, in the model, and are changed there.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "editor/documents/document.h"
#include "editor/trees/stage_tree.h"
#include "model/treatment_file.h"

namespace murvel {

class CGame;

inline constexpr std::string_view kTableTooLargeMessage =
    "The parameter table cannot hold that many subjects and periods.";

class CPGXServerDoc final : public Document {
public:
    CPGXServerDoc(Workspace& workspace, TreatmentFile file);

    StageTree& GetTree() override { return m_tree; }

    // Call SyncViews before reading the tables, programs, screens or stages of its background.
    CPGXGameParam& GetTreatment() { return *m_treatment; }

    // Call it after every change of the parameter table. Marks the document and tells its observers.
    void NoteParametersChanged();

    // False, after a message, while the treatment runs.
    bool AdmitsNewCounts() const;

    // The layout of the parameter table's window. It is saved with the document, but is no change of it.
    CLongArray& RowHeights() { return m_editorState.rowHeights; }
    CLongArray& ColumnWidths() { return m_editorState.columnWidths; }

    void SetModifiedFlag() override;
    bool IsRunning() const override;
    void SyncViews() override;
    // Builds the tree afresh from the model.
    void RebuildViews();
    // A check that has passed is remembered until the next change, in the file too.
    bool Check(CLevelCounter& path) override;
    void Start() override;

    // Commands

    // Whether the dialog was confirmed and its values taken.
    bool OnGeneralParameters();
    void MakeStageNamesUnique();
    void OnStageTree();
    void OnParameterTable();

private:
    void Write(ByteSink& sink) override;
    std::string MakeExportText() const override;
    bool AdmitsParameters(const CGenParam& parameters);

    std::shared_ptr<CPGXGameParam> m_treatment;
    TreatmentEditorState m_editorState;
    StageTree m_tree{*this};
    // Made by the first start.
    std::shared_ptr<CGame> m_game;
};

}  // namespace murvel
