/*
 * Builds the whole view in its constructor, as a column of centred labels with the icon on top.
 * The stretches above and below share the spare height and so keep the column in the middle. The
 * layout and the labels belong to the view through Qt's parent links.
 */
#include "client/ui/wait_view.h"

#include <QApplication>
#include <QBoxLayout>
#include <QIcon>
#include <QLabel>

#include "client/ui/look.h"
#include "client/ui/text/screen_fonts.h"
#include "platform/qt_conversions.h"

namespace murvel {
namespace {

constexpr int kIconSize = 96;
constexpr int kTextSize = 15;
constexpr int kNameSize = 30;
constexpr int kGap = 14;
constexpr QColor kInkColor(45, 55, 70);

}  // namespace

CWaitView::CWaitView(QWidget* parent) : QWidget(parent) {
    setObjectName("waitView");
    auto* layout = new QVBoxLayout(this);
    const auto addLine = [&](const QString& text, int size, const QColor& color) {
        QLabel* label = NewPlainLabel(text, this);
        label->setAlignment(Qt::AlignCenter);
        // The size also decides the weight: a line of kNameSize is bold. The face is the default
        // one of FontOptions.
        label->setFont(MakeFont(FontOptions().face.c_str(), size, size == kNameSize));
        SetColor(*label, QPalette::WindowText, color);
        layout->addWidget(label);
        return label;
    };

    layout->addStretch();
    // This label is there for the icon, so it has no text, and its text size and colour do not
    // show.
    addLine({}, kTextSize, kInkColor)->setPixmap(QApplication::windowIcon().pixmap(kIconSize));
    layout->addSpacing(kGap);
    addLine("Welcome to", kTextSize, kInkColor);
    addLine("Mirrel " + QApplication::applicationVersion(), kNameSize, kInkColor);
    addLine("The client software of Sorvane", kTextSize, kInkColor);
    layout->addSpacing(kGap);
    addLine("Experiments with human subjects in a computer lab", kTextSize, kLineColor);
    layout->addStretch();
}

}  // namespace murvel
