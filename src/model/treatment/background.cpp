/*
 * Builds, copies, loads and numbers the background's tree. Every way of replacing the whole tree,
 * by copying, assigning or loading, ends in AdoptNewTree, which drops the run-time contexts and
 * renumbers the nodes. The index holds plain pointers into the member lists and screens, so it is
 * valid only for the tree it was last built from. The contexts stay null after that until
 * BuildRunTimeTables.
 */
#include "model/treatment/background.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/text/standard_names.h"
#include "model/items/info_item.h"
#include "model/subject_state.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithSubjectsTable = 5;
constexpr int kFirstVersionWithTableDeclarations = 15;

}  // namespace

CPGXGenParam::CPGXGenParam() {
    CreateDefaults();
}

// The contexts and the node index are left out of the list on purpose: the index of `other` points
// at the nodes of `other`.
CPGXGenParam::CPGXGenParam(const CPGXGenParam& other)
    : CGenParam(other),
      tables(other.tables),
      programs(other.programs),
      activeScreen(other.activeScreen),
      waitingScreen(other.waitingScreen),
      stages(other.stages) {
    AdoptNewTree();
}

CPGXGenParam& CPGXGenParam::operator=(const CPGXGenParam& other) {
    CGenParam::operator=(other);
    tables = other.tables;
    programs = other.programs;
    activeScreen = other.activeScreen;
    waitingScreen = other.waitingScreen;
    stages = other.stages;
    AdoptNewTree();
    return *this;
}

void CPGXGenParam::CreateDefaults() {
    for (const char* name : {strGlobals, strSubjects, strSummary, strContracts, strSession, strLogfile}) {
        tables.AddNew(name);
    }
    activeScreen.ResetToHeaderBox();
    waitingScreen.ResetToTextBox();
}

void CPGXGenParam::AdoptNewTree() {
    m_declaredContext.reset();
    m_fullContext.reset();
    m_clientContext.reset();
    Number();
}

// The constructor has already added the built-in tables, so they are cleared again; programs and
// stages are empty from the start.
std::unique_ptr<QIVObject> CPGXGenParam::CloneEmpty() const {
    auto copy = std::make_unique<CPGXGenParam>();
    copy->CGenParam::operator=(*this);
    copy->tables.Clear();
    copy->activeScreen = *CloneEmptyObject(activeScreen);
    copy->waitingScreen = *CloneEmptyObject(waitingScreen);
    return copy;
}

std::vector<QIVStageTreeItem*> CPGXGenParam::Children() {
    std::vector<QIVStageTreeItem*> children;
    for (QIVDatabaseInfo& table : tables) {
        children.push_back(&table);
    }
    for (QIVAnyProgram& program : programs) {
        children.push_back(&program);
    }
    children.push_back(&activeScreen);
    children.push_back(&waitingScreen);
    return children;
}

// The cast is harmless, since the other overload only collects addresses.
std::vector<const QIVStageTreeItem*> CPGXGenParam::Children() const {
    const auto children = const_cast<CPGXGenParam*>(this)->Children();
    return {children.begin(), children.end()};
}

const QIVDatabaseInfo* CPGXGenParam::FindTable(std::string_view name) const {
    const auto found = std::ranges::find(tables, name, &QIVDatabaseInfo::name);
    return found != tables.end() ? &*found : nullptr;
}

// StageIndexOf may give an index outside the list, for which the answer is null.
const QIVStage* CPGXGenParam::GetStageOfState(int state) const {
    const int index = StageIndexOf(state);
    return index >= 0 && index < stages.Count() ? &stages[index] : nullptr;
}

const QIVStage* CPGXGenParam::GetLastStage() const {
    return stages.IsEmpty() ? nullptr : &stages[stages.Count() - 1];
}

// The order of these steps decides the ids: programs, active screen, waiting screen, then stages.
// Changing it would shift the ids in recorded sessions.
void CPGXGenParam::Number() {
    m_nodeIndex.clear();
    for (QIVAnyProgram& program : programs) {
        program.Number(m_nodeIndex);
    }
    activeScreen.Number(m_nodeIndex);
    waitingScreen.Number(m_nodeIndex);
    for (QIVStage& stage : stages) {
        stage.Number(m_nodeIndex);
    }

    // The children of items come last, so that the ids in recorded sessions do not depend on them.
    const NodeIndex others = m_nodeIndex;
    // Walks a copy, because numbering the children adds to m_nodeIndex during the loop.
    for (QIVStageTreeItem* node : others) {
        if (NodeAs<QIVInfoItem>(node)) {
            for (QIVStageTreeItem* child : node->Children()) {
                child->Number(m_nodeIndex);
            }
        }
    }
}

// The order of the parts is the file format. Version 14 still has bare table names, version 15
// whole table nodes.
void CPGXGenParam::Serialize(CVersionArchive& archive) {
    CGenParam::Serialize(archive);
    if (archive.GetVersion() >= kFirstVersionWithTableDeclarations) {
        tables.Serialize(archive);
    } else {
        ReadTableNames(archive);
    }
    programs.Serialize(archive);
    SerializeScreens(archive, activeScreen, waitingScreen);
    stages.Serialize(archive);

    if (archive.IsLoading()) {
        archive.Require(stages.Count() <= kMaxStages);
        AdoptNewTree();
    }
}

// Before version 5, a list of exactly two names is replaced by four standard ones; a longer one
// only has "subject" renamed.
void CPGXGenParam::ReadTableNames(CVersionArchive& archive) {
    std::vector<std::string> names;
    archive.TextList(names);
    if (archive.GetVersion() < kFirstVersionWithSubjectsTable) {
        if (names.size() == 2) {
            names = {strGlobals, strSubjects, strContracts, strSummary};
        }
        std::ranges::replace(names, std::string("subject"), std::string(strSubjects));
    }
    // Removes the constructor's tables, which would otherwise stand beside the loaded ones.
    tables.Clear();
    for (std::string& name : names) {
        tables.AddNew(std::move(name));
    }
}

}  // namespace murvel
