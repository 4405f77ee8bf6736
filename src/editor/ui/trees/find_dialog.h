// Asks what to find in a tree, and how.
#pragma once

#include <QDialog>

#include "editor/trees/tree_search.h"

class QCheckBox;
class QRadioButton;

namespace murvel {

class TextField;

class CFindDialog final : public QDialog {
public:
    CFindDialog(const CFindInfo& info, QWidget* parent);

    CFindInfo Info() const;

private:
    TextField* m_text;
    QRadioButton* m_down;
    QCheckBox* m_wordOnly;
    QCheckBox* m_matchCase;
};

}  // namespace murvel
