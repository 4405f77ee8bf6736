#include "client/ui/replacer_frame.h"

#include <utility>

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QScreen>
#include <QShortcut>

#include "client/document/client_doc.h"
#include "client/ui/look.h"
#include "client/ui/screen_widget.h"
#include "client/ui/view_extensions.h"
#include "client/ui/wait_view.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr int kBorderWidth = 1;

// A view that opened a dialog, say about a refused entry, is still at work until that is gone.
void DeleteWhenIdle(QWidget* view) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(window) != nullptr) {
            QObject::connect(window, &QObject::destroyed, view, [view] { DeleteWhenIdle(view); });
            return;
        }
    }
    view->deleteLater();
}

}  // namespace

CReplacerFrame::CReplacerFrame(const ClientOptions& options, ViewExtensions* extensions)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      m_fonts(options.fonts),
      m_extensions(extensions),
      m_measurer(options.fonts),
      m_clientArea(new QWidget(this)) {
    setWindowTitle("Mirrel");
    setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
    const std::optional<Size>& size = options.windowSize;
    setGeometry(
        {ToQPoint(options.windowPosition), size ? QSize(size->width, size->height) : screen()->size()});
    m_clientArea->setGeometry(contentsRect());
    // Most window managers see to this themselves, but a lab may run none.
    new QShortcut(Qt::ALT | Qt::Key_F4, this, this, &QWidget::close);
}

// The views go while the frame is still whole.
CReplacerFrame::~CReplacerFrame() {
    delete m_clientArea;
}

void CReplacerFrame::Open() {
    if (geometry() == screen()->geometry()) {
        // Only then does the desktop's panel stay below.
        showFullScreen();
    } else {
        setFixedSize(size());
        show();
    }
    activateWindow();
}

ScreenSetup CReplacerFrame::GetScreenSetup() {
    return {.measurer = m_measurer,
            .size = {m_clientArea->width(), m_clientArea->height()},
            .fontSize = m_fonts.size,
            .customBoxes = m_extensions};
}

// Nothing is painted in between, so one view follows the other without a blank.
void CReplacerFrame::ReplaceView(ViewKind kind, CClientDoc& document) {
    if (QWidget* old = std::exchange(m_view, MakeView(kind, document))) {
        old->hide();
        DeleteWhenIdle(old);
    }
    m_view->setGeometry(m_clientArea->rect());
    m_view->show();
    if (auto* screen = qobject_cast<ScreenWidget*>(m_view)) {
        screen->Start();
    }
    Q_EMIT ViewReplaced();
}

void CReplacerFrame::SetTitle(std::string_view title) {
    setWindowTitle(ToQString(title));
}

void CReplacerFrame::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    DrawOutline(painter, rect(), kLineColor);
}

void CReplacerFrame::resizeEvent(QResizeEvent* /*event*/) {
    m_clientArea->setGeometry(contentsRect());
    if (m_view != nullptr) {
        m_view->setGeometry(m_clientArea->rect());
    }
}

QWidget* CReplacerFrame::MakeView(ViewKind kind, CClientDoc& document) {
    if (kind == ViewKind::Wait) {
        return new CWaitView(m_clientArea);
    }
    if (kind == ViewKind::Screen) {
        auto* screen = new ScreenWidget(document.GetScreen(), m_fonts, m_extensions, m_clientArea);
        connect(screen, &ScreenWidget::CalculatorWanted, this, [this] { m_calculator.StartCalculator(); });
        return screen;
    }
    if (kind == ViewKind::Questionnaire && m_extensions != nullptr) {
        return m_extensions->MakeQuestionnaireView(document, m_clientArea);
    }
    auto* empty = new QWidget(m_clientArea);
    empty->setObjectName("emptyView");
    return empty;
}

}  // namespace murvel
