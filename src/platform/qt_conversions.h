// The widget edge: 8-bit texts, paths and geometry to Qt's types and back. Texts use the code page of
// GetTheApp()'s language. For entry fields, see text_fields.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <QColor>
#include <QRect>
#include <QString>

#include "foundation/geometry.h"

class QLabel;
class QWidget;

namespace murvel {

// CR LF becomes LF.
QString ToQString(std::string_view text);
QString ToQString(std::string_view text, int codePage);

// Each line end becomes CR LF. Nothing when the code page lacks a character.
std::optional<std::string> FromQString(const QString& text);
std::optional<std::string> FromQString(const QString& text, int codePage);

// For a button, a tab or a menu entry, which would take "&" as the mark of a shortcut.
QString ToCaption(std::string_view text);
// A label that never takes its text for HTML.
QLabel* NewPlainLabel(const QString& text, QWidget* parent = nullptr);

QString PathToQString(const std::filesystem::path& path);
std::filesystem::path PathFromQString(const QString& path);

inline QPoint ToQPoint(Point point) {
    return {point.x, point.y};
}

inline Point FromQPoint(QPoint point) {
    return {point.x(), point.y()};
}

inline QRect ToQRect(const Rect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

inline Rect FromQRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

inline QColor ToQColor(Color color) {
    return {color.red, color.green, color.blue};
}

}  // namespace murvel
