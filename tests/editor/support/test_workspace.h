// A workspace on a test session, with scripted dialogs and without windows.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/documents/workspace.h"
#include "tests/server/support/test_session.h"

namespace murvel::test {

// A dialog without a script is cancelled.
class ScriptedNodeDialogs : public NodeDialogs {
public:
    std::function<bool(QIVStageTreeItem&, const EditContext&)> onNode;
    std::function<bool(CGenParam&, const AdmitParameters&)> onGeneralParameters;
    int opened = 0;

    // From now on every node's dialog makes that change and is confirmed.
    template <class Node = QIVStageTreeItem>
    void WillConfirm(std::function<void(Node&)> change = [](Node&) {}) {
        onNode = [change = std::move(change)](QIVStageTreeItem& node, const EditContext&) {
            change(dynamic_cast<Node&>(node));
            return true;
        };
    }

    bool EditNode(QIVStageTreeItem& node, const EditContext& context) override;
    bool EditGeneralParameters(CGenParam& parameters, const AdmitParameters& admit) override;
};

// A question that finds no answer waiting is cancelled.
class RecordedWindows : public DocumentWindows {
public:
    std::deque<SaveChoice> answers;
    // As in "show a.smx", "show a.smx table", "close a.smx" and "ask a.smx".
    std::vector<std::string> calls;
    std::vector<std::filesystem::path> recentFiles;

    void ShowWindow(const std::shared_ptr<Document>& document, WindowKind kind) override;
    void CloseWindows(Document& document) override;
    SaveChoice AskToSave(const Document& document) override;
    void AddRecentFile(const std::filesystem::path& path) override { recentFiles.push_back(path); }
};

// A test fixture derives from testing::Test and from this.
struct TestWorkspace : TestSession {
    // Each saves the document under a name of its own and opens that file. A text is in the export format.
    std::shared_ptr<CPGXServerDoc> OpenTreatment(CPGXGameParam& treatment);
    std::shared_ptr<CPGXServerDoc> OpenTreatment(std::string_view text);
    std::shared_ptr<QIVQuesterDoc> OpenQuestionnaire(QIVQuester questionnaire);
    std::shared_ptr<QIVQuesterDoc> OpenQuestionnaire(std::string_view text);

    ScriptedNodeDialogs nodeDialogs;
    RecordedWindows windows;
    Workspace workspace{*session, nodeDialogs, windows};
};

// The node at the end of a path such as "Offer/Active/Form", in which each step is the start of a child's
// text. Throws when there is none.
TreeNode& NodeAt(const TreeEditor& tree, std::string_view path);

// The texts of a node's children, with "|" between them.
std::string ChildTexts(const TreeNode& node);

}  // namespace murvel::test
