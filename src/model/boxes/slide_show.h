// The slide show box with its slides, each a set of plot boxes, and the sequences that repeat them.
#pragma once

#include <string>
#include <vector>

#include "calc/tables/var_table_cursor.h"
#include "model/boxes/window.h"
#include "model/tree/node_list.h"

namespace murvel {

// Keeps what lies below a node from counting as input or as a button of the screen.
template <class Base>
class WithoutResponses : public Base {
public:
    bool HasInput() const override { return false; }
    int CountVisibleEndingButtons() const override { return 0; }
};

// A slide or a sequence.
class SlideNode : public WithoutResponses<QIVStageTreeItem> {
public:
    std::string name;
    // Empty: always shown.
    ConditionText displayCondition;

protected:
    SlideNode() = default;
};

class QIVSlide : public SlideNode {
public:
    MURVEL_PERSISTENT("QIVSlide")
    QIVSlide();

    ExpressionText duration;
    // The editor adds only plot boxes, but a loaded slide may hold any box.
    NodeList<QIVWindow> boxes;

    bool CanContain(const QIVStageTreeItem& node) const override;
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&boxes}; }
};

// Plays its children a number of times, or for the records of a table.
class QIVSlideSequence : public SlideNode {
public:
    MURVEL_PERSISTENT("QIVSlideSequence")
    QIVSlideSequence();

    std::string table;
    std::string condition;
    std::string sorting;
    ExpressionText repetition;
    NodeList<SlideNode> slides;

    CVarTableCursor MakeCursor() const { return {table, condition, sorting}; }

    void DeclareVariables(CMultiVarTable& context, NodePath& path) override;
    void DeclareUsedVariables(CMultiVarTable& target, const CMultiVarTable& source,
                              NodePath& path) const override;
    void DeclareInputArrays(CMultiVarTable& target, NodePath& path) const override;
    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&slides}; }
};

class QIVSlideShowWindow : public WithoutResponses<QIVWindow> {
public:
    MURVEL_PERSISTENT("QIVSlideShowWindow")
    QIVSlideShowWindow();

    // Cleared whenever the box is read or written.
    bool vsync = false;
    bool skipDelayed = false;
    NodeList<SlideNode> slides;

    void Serialize(CVersionArchive& archive) override;

protected:
    std::vector<QIVStageTreeItemArray*> OwnChildLists() override { return {&slides}; }
};

}  // namespace murvel
