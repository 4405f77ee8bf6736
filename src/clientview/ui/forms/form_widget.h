// Shows the document's questionnaire form, scrolling if it is long. The widget of control 7 has the object
// name "control7".
#pragma once

#include <memory>
#include <vector>

#include <QScrollArea>

class QAbstractSlider;

#include "clientview/forms/quester_view.h"

namespace murvel {

class CClientDoc;

class FormWidget final : public QScrollArea {
public:
    FormWidget(CClientDoc& document, QWidget* parent);

    const CQuesterView& Form() const { return *m_form; }

private:
    void showEvent(QShowEvent* event) override;

    QWidget* MakeWidget(ControlId id);
    QWidget* MakeEntry(ControlId id);
    QWidget* MakeButton(ControlId id);
    QWidget* SetUpScale(ControlId id, QAbstractSlider* scale);
    void Click(ControlId id);

    std::unique_ptr<CQuesterView> m_form;
    std::vector<QWidget*> m_widgets;
};

}  // namespace murvel
