// Every class of node that a treatment or a questionnaire can hold, for visitors and for the class registry.
#pragma once

#include "model/node_classes.h"
#include "plotquest/plot/plot_axis.h"
#include "plotquest/plot/plot_graph.h"
#include "plotquest/plot/plot_input.h"
#include "plotquest/plot/plot_shapes.h"
#include "plotquest/plot/plot_window.h"
#include "plotquest/questionnaire/quester_forms.h"

namespace murvel {

using TreatmentNodeClasses =
    ModelNodeClasses::With<QIVPlotPoint, QIVPlotLine, QIVPlotRect, QIVPlotText, QIVPlotPie, QIVPlotAxis,
                           QIVPlotGraph, QIVPlotInput, QIVPlotItem, QIVPlotWindow>;

using AllNodeClasses =
    TreatmentNodeClasses::With<QIVQuesterItem, QIVQuesterRuler, QIVQuesterButton, QIVQuesterQuestionnaire,
                               QIVQuesterAdress, QIVQuesterScreen>;

// Registers every class that a document can hold, those of the layers below included.
void RegisterPlotQuestClasses();

}  // namespace murvel
