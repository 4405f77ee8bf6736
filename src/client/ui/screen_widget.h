// Shows a subject's screen: one widget for each of its controls, which passes on what the subject does and
// follows what the screen reports. The widget of control 7 has the object name "control7".
#pragma once

#include <memory>
#include <vector>

#include <QWidget>

#include "client/screen/pgx_view.h"
#include "client/startup/client_options.h"

namespace murvel {

class TextField;
class ViewExtensions;

class ScreenWidget final : public QWidget, private ScreenObserver {
    Q_OBJECT

public:
    // The extensions are those that made the screen's custom boxes, or null.
    ScreenWidget(std::shared_ptr<CPGXView> screen, const FontOptions& fonts, ViewExtensions* extensions,
                 QWidget* parent);
    ~ScreenWidget() override;

    // Call it once, when the widget has been shown.
    void Start();

    const CPGXView& Screen() const { return *m_screen; }
    QWidget& WidgetOf(ControlId id) const { return *m_widgets.at(id); }

Q_SIGNALS:
    void CalculatorWanted();

private:
    void OnControlChanged(ControlId id, ControlProperty property) override;
    void OnRowsChanged(ControlId id, RowSplice splice) override;
    void OnFocusWanted(ControlId id) override;

    const Control& ControlOf(ControlId id) const { return m_screen->Controls()[id]; }
    void AddWidget(ControlId id);
    QWidget* MakeWidget(ControlId id);
    QWidget* MakeRichLabel(const Control& control);
    QWidget* MakeAlertBar(const Control& control);
    QWidget* MakeChatEntry(ControlId id);
    QWidget* MakeButton(ControlId id);
    QWidget* MakeCalculatorButton();
    QWidget* MakeTable(ControlId id);
    QWidget* SetUpLineEntry(ControlId id, TextField* entry);
    template <typename Bar>
    QWidget* SetUpScale(ControlId id, Bar* scale);

    void ShowText(ControlId id);
    void ShowValue(ControlId id);
    void FocusFirstInput();

    std::shared_ptr<CPGXView> m_screen;
    FontOptions m_fonts;
    ViewExtensions* m_extensions;
    std::vector<QWidget*> m_widgets;
};

}  // namespace murvel
