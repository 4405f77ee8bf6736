// The trees together with the real dialogs, which check a node against the context that its tree makes.
#include <gmock/gmock.h>

#include "editor/ui/dialogs/edit_dialogs.h"
#include "tests/editor/support/test_workspace.h"
#include "tests/platform/support/modal_script.h"
#include "tests/plotquest/support/full_documents.h"
#include "tests/support/build_paths.h"

namespace murvel::test {
namespace {

class RealDialogsTest : public testing::Test, public TestWorkspace {
protected:
    // Replaces the scripted node dialogs of the workspace with the real ones. The script is in
    // place before EditNode opens its dialog, and it accepts without changing anything.
    RealDialogsTest() {
        nodeDialogs.onNode = [](QIVStageTreeItem& node, const EditContext& context) {
            const WhenDialogOpens user([](QDialog& dialog) { dialog.accept(); });
            return EditDialogs().EditNode(node, context);
        };
    }

    // Walks the tree depth first. Editing works on the selection, so each child is selected
    // beforehand; a child without an object is not edited, but its own children still are visited.
    void ConfirmEveryNode(TreeEditor& tree, const TreeNode& parent) {
        for (int index = 0; index < parent.ChildCount(); ++index) {
            tree.Select(parent.Child(index));
            if (tree.Selection()->Object() != nullptr) {
                EXPECT_TRUE(tree.EditSelectedNode()) << tree.Selection()->Text();
            }
            ConfirmEveryNode(tree, *parent.Child(index));
        }
    }
};

TEST_F(RealDialogsTest, EveryNodeOfAValidDocumentCanBeConfirmedAsItIs) {
    OpenTreatment(*MakeFullTreatment());
    OpenQuestionnaire(MakeFullQuestionnaire());
    for (const char* example : {"double_auction.txt", "slide_task.txt", "closing_questionnaire.txt"}) {
        // The chooser must know the file before OnImport asks for one.
        world.fileChooser.WillChoose(SourceFolder() / "examples" / example);
        ASSERT_NE(workspace.OnImport(), nullptr);
    }
    for (const auto& document : workspace.GetDocuments()) {
        SCOPED_TRACE(document->GetTitle());
        ConfirmEveryNode(document->GetTree(), document->GetTree().Root());
        // The check of the whole document runs after its nodes were confirmed, so it also covers
        // what the dialogs wrote back. Neither step may leave a message.
        EXPECT_TRUE(document->OnCheck());
        EXPECT_THAT(TakeMessages(), testing::IsEmpty());
    }
}

}  // namespace
}  // namespace murvel::test
