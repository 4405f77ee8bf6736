// The small treatment, open in a workspace, with a window that only counts the beeps.
#pragma once

#include <algorithm>
#include <stdexcept>

#include <gmock/gmock.h>

#include "editor/trees/new_commands.h"
#include "plotquest/node_classes.h"
#include "tests/editor/support/small_documents.h"
#include "tests/editor/support/test_workspace.h"

namespace murvel::test {

// The fixture is itself the observer of the tree it shows, which is how refused commands reach the
// counter. A test that switches to another document goes through Show again, because the observer
// is registered with one tree at a time.
class TreeTest : public testing::Test, public TestWorkspace, private TreeObserver {
protected:
    TreeTest() { Show(OpenTreatment(kSmallTreatment)); }

    void Show(std::shared_ptr<Document> shown) {
        // The document is stored before its tree is taken: `tree` is a plain pointer into it and
        // stays valid only as long as `document` holds that same object.
        document = std::move(shown);
        tree = &document->GetTree();
        tree->SetObserver(this);
    }

    // The cast to a reference throws std::bad_cast while a questionnaire is shown, so a wrong
    // setup ends the test here.
    CPGXServerDoc& Treatment() const { return dynamic_cast<CPGXServerDoc&>(*document); }
    CPGXGenParam& SyncedBackground() const {
        document->SyncViews();
        return Treatment().GetTreatment().GetBackground();
    }

    TreeNode& At(std::string_view path) const { return NodeAt(*tree, path); }
    std::string Below(std::string_view path) const { return ChildTexts(At(path)); }
    // The empty path selects nothing.
    void Select(std::string_view path) const { tree->Select(path.empty() ? nullptr : &At(path)); }

    void CopyAndPaste(std::string_view from, std::string_view to) const {
        Select(from);
        tree->Copy();
        Select(to);
        tree->Paste();
    }

    void New(std::string_view text) const {
        // Document types are told apart by the address of their type object. Whatever is not a
        // treatment gets the questionnaire commands.
        const auto commands =
            &document->GetType() == &kTreatmentType ? TreatmentNewCommands() : QuestionnaireNewCommands();
        // The first command with exactly this text wins.
        const auto command = std::ranges::find(commands, text, &NewNodeCommand::text);
        if (command == commands.end()) {
            throw std::invalid_argument("no such command");
        }
        tree->AddNew(*command->make(), command->prefer);
    }

    // Since the last call.
    int TakeBeeps() { return std::exchange(m_beeps, 0); }

    std::shared_ptr<Document> document;
    TreeEditor* tree = nullptr;

private:
    // The counter only grows here and goes back to zero in TakeBeeps.
    void OnRefused() override { ++m_beeps; }

    int m_beeps = 0;
};

}  // namespace murvel::test
