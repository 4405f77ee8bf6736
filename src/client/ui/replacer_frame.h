// Mirrel's one window. It has no caption, covers the screen unless the options say otherwise, and holds one
// view at a time.
#pragma once

#include <QWidget>

#include "client/document/client_frame.h"
#include "client/startup/client_options.h"
#include "client/ui/text/measure_rtf.h"
#include "platform/desktop_calculator.h"

namespace murvel {

class ViewExtensions;

class CReplacerFrame final : public QWidget, public ClientFrame {
    Q_OBJECT

public:
    // Without extensions, plots, slide shows, media and questionnaire forms stay empty. They must outlive the
    // frame.
    explicit CReplacerFrame(const ClientOptions& options, ViewExtensions* extensions = nullptr);
    ~CReplacerFrame() override;

    void Open();

    // Null before the first one.
    QWidget* View() const { return m_view; }

    ScreenSetup GetScreenSetup() override;
    void ReplaceView(ViewKind kind, CClientDoc& document) override;
    void SetTitle(std::string_view title) override;

Q_SIGNALS:
    void ViewReplaced();

private:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QWidget* MakeView(ViewKind kind, CClientDoc& document);

    const FontOptions m_fonts;
    ViewExtensions* m_extensions;
    QIVMeasureRTF m_measurer;
    DesktopCalculator m_calculator;
    // Holds the views, inside the border.
    QWidget* m_clientArea;
    QWidget* m_view = nullptr;
};

}  // namespace murvel
