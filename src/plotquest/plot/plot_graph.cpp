/*
 * Stores a graph and declares the variables for it and the items below it. The methods that go
 * down to the items first open a scope of the graph's table, so that names in the items are looked
 * up in its record. The cursor's texts and those of the connecting line and the fill are declared
 * before that scope opens, in the surrounding scopes.
 */
#include "plotquest/plot/plot_graph.h"

#include "calc/context/guards.h"
#include "model/programs/program.h"
#include "plotquest/text_fields.h"

namespace murvel {
namespace {

constexpr int kFirstVersionWithConnectFlag = 20;

}  // namespace

void QIVPlotGraph::DeclareVariables(CMultiVarTable& context, NodePath& path) {
    const CScopeCloser record(context, table, 0);
    QIVPlotItem::DeclareVariables(context, path);
}

void QIVPlotGraph::DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                                        NodePath& path) const {
    MakeCursor().DeclareVariables(target, source);
    // The display condition is checked inside the table, but the client evaluates it outside: declare both.
    DeclareTextVariables(target, source, connectionColor, connectionWidth, fillColor, displayCondition);
    const CScopeCloser record(target, table, 0);
    // Declares the display condition a second time, now with the table's scope open, and then the
    // items.
    QIVPlotItem::DeclareUsedVariables(target, source, path);
}

void QIVPlotGraph::DeclareInputArrays(CMultiVarTable& target, NodePath& path) const {
    const CScopeCloser record(target, table, 0);
    QIVPlotItem::DeclareInputArrays(target, path);
}

void QIVPlotGraph::EncloseProgram(ProgramScopes& scopes) const {
    scopes.EnterRecordOf(table);
}

void QIVPlotGraph::Serialize(CVersionArchive& archive) {
    QIVPlotItem::Serialize(archive);
    SerializeTexts(archive, table, condition, sorting, connectionColor, connectionWidth, fillColor);
    SerializeWord(archive, fillToXAxis);
    // Files of version 19 end after fillToXAxis. Reading the flag from them would take bytes of
    // whatever follows, so it keeps its value instead.
    if (archive.GetVersion() >= kFirstVersionWithConnectFlag) {
        SerializeWord(archive, connectToPreviousPoint);
    }
}

}  // namespace murvel
