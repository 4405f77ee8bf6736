/*
 * Holds back Qt's messages while a QApplication is constructed. If that succeeds, they go to the
 * handler that was installed before; on a fatal message, one line is drawn from them and the
 * process exits. Qt's message handler is a plain function that cannot carry state, so the held
 * messages and the program's texts are globals, and the texts must be set before the handler is
 * installed.
 */
#include "platform/application_start.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include <QRegularExpression>

namespace murvel {
namespace {

// Owns its strings, because the pointers in a QMessageLogContext need not outlive the handler
// call.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

std::string Copy(const char* text) {
    // Qt may give null for the file or function, and a std::string cannot be made from null.
    return text != nullptr ? text : "";
}

// Set while an application starts. The plugin's own threads may report then too.
std::mutex g_mutex;
std::vector<HeldMessage> g_held;
std::string g_program;
std::string g_withoutDisplay;

// Qt names the plugin that it could not find or load in quotes.
std::optional<std::string> FailedPlugin(const std::vector<HeldMessage>& held) {
    static const QRegularExpression pluginName(R"re(platform plugin "([^"]*)")re");
    for (const HeldMessage& message : held) {
        if (const QRegularExpressionMatch match = pluginName.match(message.text); match.hasMatch()) {
            // The first message that matches decides: one with platform plugin "xcb" gives xcb.
            return match.captured(1).toStdString();
        }
    }
    return std::nullopt;
}

bool DisplayFailed(const std::vector<HeldMessage>& held) {
    return std::any_of(held.begin(), held.end(), [](const HeldMessage& message) {
        return message.text.contains("could not connect to display", Qt::CaseInsensitive);
    });
}

std::string FailureLine() {
    const std::scoped_lock lock(g_mutex);
    const std::optional<std::string> plugin = FailedPlugin(g_held);
    // A display failure goes first even if a plugin is named too, and when no plugin is named the
    // advice is also about the display.
    if (!plugin || DisplayFailed(g_held)) {
        return fmt::format("{}: no display could be opened; set DISPLAY, or {}.\n", g_program,
                           g_withoutDisplay);
    }
    return fmt::format(
        "{}: the platform plugin \"{}\" could not be started; choose another with "
        "QT_QPA_PLATFORM, such as xcb for the display in DISPLAY, or offscreen for a run without "
        "windows.\n",
        g_program, *plugin);
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Nothing else in the making of an application is fatal. The application is half made, so nothing may
    // run that would tidy it up.
    if (type == QtFatalMsg) {
        // FailureLine locks g_mutex, which is not recursive, so this branch must come before the
        // lock below. The fatal text itself is not held; the line rests on the messages before it.
        // _Exit runs no destructors or exit handlers and may leave streams unflushed, hence the
        // flush.
        std::fputs(FailureLine().c_str(), stderr);
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    const std::scoped_lock lock(g_mutex);
    g_held.push_back(
        {type, Copy(context.file), context.line, Copy(context.function), Copy(context.category), text});
}

void PassOn(QtMessageHandler handler, const std::vector<HeldMessage>& messages) {
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(message.file.c_str(), message.line, message.function.c_str(),
                                         message.category.c_str());
        handler(message.type, context, message.text);
    }
}

}  // namespace

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, std::string_view program,
                                               std::string_view withoutDisplay) {
    g_program = program;
    g_withoutDisplay = withoutDisplay;
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> held;
    {
        const std::scoped_lock lock(g_mutex);
        // The swap empties g_held for the next start and lets the previous handler run without the
        // lock.
        held.swap(g_held);
    }
    if (previous != nullptr) {
        PassOn(previous, held);
    }
    return application;
}

}  // namespace murvel
