// The caption and the rows of every dialog that a tree can ask for, bound to a draft. A class without a form
// here has no dialog.
#pragma once

#include <functional>

#include "editor/edits/plot_input_edit.h"
#include "editor/edits/stage_edit.h"
#include "editor/edits/table_edit.h"
#include "editor/ui/dialogs/form/controls.h"
#include "editor/ui/dialogs/form/form_dialog.h"
#include "editor/ui/dialogs/form/layouts.h"
#include "plotquest/node_classes.h"

namespace murvel::form {

// background_forms.cpp
Form MakeForm(CGenParam& parameters, const std::function<void(QWidget* parent)>& editBancruptRules);
// No place is passed, so these rows cannot depend on one.
Form MakeForm(QIVBancruptRules& rules);

// program_forms.cpp
Form MakeForm(TableEdit& edit, const EditContext& place);
// The place supplies the tables that the form offers. The rows refer to the fields of the program
// itself, so it has to live as long as the form.
Form MakeForm(QIVProgram& program, const EditContext& place);
// The form makes no use of the place. The parameter lets this node be called for in the same way
// as its neighbours.
Form MakeForm(QIVExternalProgram& program, const EditContext& place);
Form MakeForm(QIVTableLoader& loader, const EditContext& place);
Form MakeForm(QIVTableDumper& dumper, const EditContext& place);

// stage_forms.cpp
Form MakeForm(StageEdit& edit, const EditContext& place);
Form MakeForm(QIVScreen& screen, const EditContext& place);
Form MakeForm(QIVSlideSequence& sequence, const EditContext& place);
Form MakeForm(QIVSlide& slide, const EditContext& place);

// box_forms.cpp
Form MakeForm(QIVContainerWindow& box, const EditContext& place);
// Overload resolution picks the form by the static type of the node, so a caller that holds a base
// class has to find the concrete class first.
Form MakeForm(QIVButtonWindow& box, const EditContext& place);
Form MakeForm(QIVDialogWindow& box, const EditContext& place);
Form MakeForm(QIVHeaderWindow& box, const EditContext& place);
Form MakeForm(QIVHelpWindow& box, const EditContext& place);
Form MakeForm(QIVHistoryWindow& box, const EditContext& place);
Form MakeForm(QIVGridWindow& box, const EditContext& place);
Form MakeForm(QIVMessageWindow& box, const EditContext& place);
Form MakeForm(QIVMakeContractWindow& box, const EditContext& place);
Form MakeForm(QIVShowContractWindow& box, const EditContext& place);
Form MakeForm(QIVChatterbox& box, const EditContext& place);
Form MakeForm(QIVMultimediaWindow& box, const EditContext& place);
Form MakeForm(QIVSlideShowWindow& box, const EditContext& place);
Form MakeForm(QIVPlotWindow& box, const EditContext& place);

// item_forms.cpp
Form MakeForm(QIVInfoItem& item, const EditContext& place);
// The form keeps the colour that the button has at the time of this call, so call it before the
// draft is changed.
Form MakeForm(QIVContractButton& button, const EditContext& place);
Form MakeForm(QIVChecker& checker, const EditContext& place);

// plot_forms.cpp
Form MakeForm(QIVPlotPoint& point, const EditContext& place);
// The colour fields keep a reference to the place, so here it must outlive the form, not just the
// call.
Form MakeForm(QIVPlotPie& pie, const EditContext& place);
Form MakeForm(QIVPlotLine& line, const EditContext& place);
Form MakeForm(QIVPlotRect& rect, const EditContext& place);
Form MakeForm(QIVPlotText& text, const EditContext& place);
Form MakeForm(QIVPlotAxis& axis, const EditContext& place);
Form MakeForm(QIVPlotGraph& graph, const EditContext& place);
// Takes the edit and not the bare node, because the key text and the modifiers are held by the
// edit, beside its draft.
Form MakeForm(PlotInputEdit& edit, const EditContext& place);

// questionnaire_forms.cpp
Form MakeForm(QIVQuesterRuler& ruler, const EditContext& place);
Form MakeForm(QIVQuesterButton& button, const EditContext& place);
Form MakeForm(QIVQuesterAdress& address, const EditContext& place);
Form MakeForm(QIVQuesterQuestionnaire& questions, const EditContext& place);
// Which rows are shown depends on the type of the question and is asked again through the
// reference, so the question must not be moved or destroyed while the form is in use.
Form MakeForm(QIVQuesterItem& question, const EditContext& place);

}  // namespace murvel::form
