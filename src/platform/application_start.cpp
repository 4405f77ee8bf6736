#include "platform/application_start.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace murvel {
namespace {

struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

std::string Copy(const char* text) {
    return text != nullptr ? text : "";
}

// Set while an application starts. The plugin's own threads may report then too.
std::mutex g_mutex;
std::vector<HeldMessage> g_held;
std::string g_failureLine;

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Nothing else in the making of an application is fatal. The application is half made, so nothing may
    // run that would tidy it up.
    if (type == QtFatalMsg) {
        std::fputs(g_failureLine.c_str(), stderr);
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

std::unique_ptr<QApplication> StartApplication(int& argc, char** argv, std::string_view program) {
    g_failureLine = fmt::format("{}: no display could be opened; set DISPLAY, or QT_QPA_PLATFORM=offscreen "
                                "for a run without windows.\n",
                                program);
    const QtMessageHandler previous = qInstallMessageHandler(HoldMessage);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> held;
    {
        const std::scoped_lock lock(g_mutex);
        held.swap(g_held);
    }
    if (previous != nullptr) {
        PassOn(previous, held);
    }
    return application;
}

}  // namespace murvel
