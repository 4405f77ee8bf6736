/*
 * Lets tests open documents from text or from objects, answers the dialogs and window questions by
 * script, and finds nodes in a tree. A text is first imported, then saved to a fresh file in the
 * test's folder, and finally opened through the workspace, so a document takes the same way in as
 * one from disk. The scripted dialogs and windows count or record their calls for the tests to
 * compare.
 */
#include "tests/editor/support/test_workspace.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "foundation/text/text.h"
#include "plotquest/text_format/document_text.h"

namespace murvel::test {
namespace {

// The number of files in the folder makes the name: with three there, the next is document3. Each
// path has to be saved before another is asked for, or both get the same number.
std::filesystem::path FreshPath(const TempFolder& folder, const DocumentType& type) {
    return folder / fmt::format("document{}.{}", folder.Names().size(), type.extension);
}

ImportedDocument Import(std::string_view text, TestApp& lab) {
    ImportedDocument imported = ImportDocumentText(text);
    if (imported.failed) {
        // The messages of the import become the text of the exception, so a failing test shows
        // what is wrong with its document.
        throw std::invalid_argument(Join(lab.TakeMessages(), "; "));
    }
    return imported;
}

}  // namespace

bool ScriptedNodeDialogs::EditNode(QIVStageTreeItem& node, const EditContext& context) {
    ++opened;
    // Without a handler the answer is false, and the opening is still counted.
    return onNode && onNode(node, context);
}

bool ScriptedNodeDialogs::EditGeneralParameters(CGenParam& parameters, const AdmitParameters& admit) {
    ++opened;
    return onGeneralParameters && onGeneralParameters(parameters, admit);
}

void RecordedWindows::ShowWindow(const std::shared_ptr<Document>& document, WindowKind kind) {
    calls.push_back("show " + document->GetTitle() + (kind == WindowKind::Tree ? "" : " table"));
}

void RecordedWindows::CloseWindows(Document& document) {
    calls.push_back("close " + document.GetTitle());
}

SaveChoice RecordedWindows::AskToSave(const Document& document) {
    calls.push_back("ask " + document.GetTitle());
    // Answers are used up in order. With none left, the question is cancelled.
    if (answers.empty()) {
        return SaveChoice::Cancel;
    }
    const SaveChoice answer = answers.front();
    answers.pop_front();
    return answer;
}

std::shared_ptr<CPGXServerDoc> TestWorkspace::OpenTreatment(CPGXGameParam& treatment) {
    const std::filesystem::path path = FreshPath(folder, kTreatmentType);
    SaveTreatment(path, treatment);
    // The cast is not checked. It relies on the extension from FreshPath making the workspace open
    // a document of this type.
    return std::static_pointer_cast<CPGXServerDoc>(workspace.Open(path));
}

std::shared_ptr<CPGXServerDoc> TestWorkspace::OpenTreatment(std::string_view text) {
    // The imported document is a temporary that lives until the call returns, long enough to be
    // saved.
    return OpenTreatment(*Import(text, *this).treatment);
}

std::shared_ptr<QIVQuesterDoc> TestWorkspace::OpenQuestionnaire(QIVQuester questionnaire) {
    const std::filesystem::path path = FreshPath(folder, kQuestionnaireType);
    SaveQuestionnaire(path, questionnaire);
    return std::static_pointer_cast<QIVQuesterDoc>(workspace.Open(path));
}

std::shared_ptr<QIVQuesterDoc> TestWorkspace::OpenQuestionnaire(std::string_view text) {
    // Throws if the text holds no questionnaire.
    return OpenQuestionnaire(Import(text, *this).questionnaire.value());
}

// Each step of the path names a child by the beginning of its text, and the first match wins. A
// step must therefore be long enough to tell siblings apart.
TreeNode& NodeAt(const TreeEditor& tree, std::string_view path) {
    TreeNode* node = &tree.Root();
    for (const std::string_view step : Split(path, '/')) {
        const auto& children = node->Children();
        const auto found = std::ranges::find_if(
            children, [&](const auto& child) { return child->Text().starts_with(step); });
        if (found == children.end()) {
            throw std::invalid_argument(fmt::format("No \"{}\" among {}", step, ChildTexts(*node)));
        }
        node = found->get();
    }
    return *node;
}

std::string ChildTexts(const TreeNode& node) {
    std::vector<std::string> texts;
    for (const auto& child : node.Children()) {
        texts.push_back(child->Text());
    }
    return Join(texts, "|");
}

}  // namespace murvel::test
