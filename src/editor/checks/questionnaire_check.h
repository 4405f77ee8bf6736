// The check of a whole questionnaire, and of the one node that an edit dialog is about to store. A check
// stops at the first fault and shows a message.
#pragma once

#include "calc/context/multi_var_table.h"
#include "foundation/level_counter.h"
#include "plotquest/questionnaire/quester.h"

namespace murvel {

// What the forms can read: a copy of the table "session" of `database`, with its built-in variables and
// "Participate" even before the first treatment, and a scope on its first record.
CMultiVarTable MakeQuestionnaireContext(const CMultiVarTable& database);

// `database` holds the session's run-time tables, if there are any yet. After a failure `path` holds the
// index of the form and, if an element is at fault, that of the element.
bool CheckQuestionnaire(const QIVQuester& questionnaire, const CMultiVarTable& database, CLevelCounter& path);

// Checks a form with its elements, or one element by the rules that only its dialog applies. A question keeps
// its parsed options and a ruler its layout. `context` keeps what a form's program assigns.
bool CheckQuesterNode(QIVStageTreeItem& node, CMultiVarTable& context);

}  // namespace murvel
