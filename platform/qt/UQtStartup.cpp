/*
 * Surrounds the making of a QApplication: checks beforehand that there is a display to show
 * windows on, holds Qt's messages back meanwhile and lets them out afterwards. RequireDisplay
 * installs the holding message handler and AfterApplicationCreated takes it out again, so they
 * belong before and after the constructor in that order; RunProgram does this for a whole program.
 * The held messages and the former handler are file-wide state, because a Qt message handler is a
 * plain function that gets no object. UseLanguage and the FileArguments without parameters ask the
 * application object, so they come later.
 */
#include "platform/qt/UQtStartup.h"

#include "platform/system/Program.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QString>
#include <QTranslator>
#include <QtGlobal>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace
{
// A message with its own copy of the category, since the context handed to a message handler need
// not outlive the call.
struct SHeldMessage
{
    QtMsgType type;
    std::string category;
    QString text;
};

// Only while the QApplication is being made; its threads may report as well.
std::string gProgramName;
bool gHolding = false;
QtMessageHandler gPreviousHandler = nullptr;
std::mutex gHeldMutex;
std::vector<SHeldMessage> gHeld;
// Qt's translations in use (owned by the application); none for English.
QPointer<QTranslator> gQtTranslations;

// May run inside the QApplication constructor, so it leaves by _Exit, which runs no destructors or
// exit handlers. That call need not flush the streams, hence the fflush.
[[noreturn]] void ExitWithoutDisplay(const std::string& why)
{
    std::fprintf(stderr,
                 "%s needs a graphical desktop, %s: start it in a desktop session, or without one under a "
                 "virtual display (xvfb-run ./run.sh).\n",
                 gProgramName.c_str(), why.c_str());
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

bool IsUnset(const char* variable)
{
    const char* value = std::getenv(variable);
    return value == nullptr || *value == '\0';
}

// The platform plug-ins Qt tries, as it picks them: "-platform" (or "--platform"), else
// QT_QPA_PLATFORM, else this system's default, xcb, with Wayland first in a Wayland session.
std::vector<std::string> PlatformsAsked(int argc, char** argv)
{
    std::string asked;
    // Stops one short of the end, as the option needs a value after it; a later one replaces an
    // earlier one.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--")) {
            argument.remove_prefix(1);
        }
        if (argument == "-platform") {
            asked = argv[i + 1];
        }
    }
    if (asked.empty() && !IsUnset("QT_QPA_PLATFORM")) {
        asked = std::getenv("QT_QPA_PLATFORM");
    }
    if (asked.empty()) {
        const char* session = std::getenv("XDG_SESSION_TYPE");
        asked = session != nullptr && std::string_view(session) == "wayland" ? "wayland;xcb" : "xcb";
    }
    std::vector<std::string> platforms;
    std::size_t from = 0;
    while (from <= asked.size()) {
        // Behind the last ';' find gives npos, which min turns into the length; from then ends one
        // past it and the loop stops.
        const std::size_t end = std::min(asked.find(';', from), asked.size());
        const std::string entry = asked.substr(from, end - from);
        // Drops a plug-in's parameters: "xcb:a=1;wayland" gives "xcb" and "wayland".
        platforms.push_back(entry.substr(0, entry.find(':')));
        from = end + 1;
    }
    return platforms;
}

void ReleaseHeldMessages()
{
    if (!gHolding) {
        return;
    }
    gHolding = false;
    // The former handler goes back in before the held messages are passed on, otherwise they would
    // be held again.
    qInstallMessageHandler(gPreviousHandler);
    std::vector<SHeldMessage> held;
    {
        // Swapped out so that the mutex is not held while the messages are delivered.
        std::lock_guard lock(gHeldMutex);
        held.swap(gHeld);
    }
    for (const SHeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
}

// Ordinary messages are stored. A fatal one is judged by those before it, since the unreachable
// display is reported in a message of its own ahead of the fatal one.
void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    std::unique_lock lock(gHeldMutex);
    if (type != QtFatalMsg) {
        gHeld.push_back({type, context.category != nullptr ? context.category : "", text});
        return;
    }
    for (const SHeldMessage& message : gHeld) {
        if (message.category == "qt.qpa.xcb" &&
            message.text.startsWith(QStringLiteral("could not connect to display"))) {
            const char* display = std::getenv("DISPLAY");
            ExitWithoutDisplay("and the display \"" + std::string(display ? display : "") + "\" cannot be reached");
        }
    }
    // Some other failure: told as Qt tells it.
    lock.unlock();
    ReleaseHeldMessages();
    qt_message_output(type, context, text);
}
} // namespace

void UQtStartup::RequireDisplay(const char* programName, int argc, char** argv)
{
    gProgramName = programName;
    bool windowSystem = true;
    for (const std::string& platform : PlatformsAsked(argc, argv)) {
        // One platform other than xcb and Wayland is enough to skip the check: "offscreen;xcb"
        // starts without any display set.
        windowSystem = windowSystem && (platform == "xcb" || platform.starts_with("wayland"));
    }
    if (windowSystem && IsUnset("DISPLAY") && IsUnset("WAYLAND_DISPLAY")) {
        ExitWithoutDisplay("and no display is set (DISPLAY is empty)");
    }
    gHolding = true;
    gPreviousHandler = qInstallMessageHandler(HoldStartMessage);
}

void UQtStartup::AfterApplicationCreated()
{
    ReleaseHeldMessages();
    // QApplication set the C library to the user's locale; "16.5" must stay "16.5".
    std::setlocale(LC_NUMERIC, "C");
}

int UQtStartup::RunProgram(int argc, char** argv, const char* desktopFileName,
                           const std::function<void()>& beforeApplication, const std::function<int(QApplication&)>& run)
{
    const std::string& name = Program::Identity().name;
    try {
        RequireDisplay(name.c_str(), argc, argv);
        if (beforeApplication) {
            beforeApplication();
        }
        QApplication qtApplication(argc, argv);
        QApplication::setApplicationName(QString::fromStdString(name));
        QApplication::setApplicationVersion(QString::fromStdString(Program::Identity().version));
        QApplication::setDesktopFileName(desktopFileName);
        QApplication::setQuitOnLastWindowClosed(false);
        AfterApplicationCreated();
        return run(qtApplication);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error.what());
    } catch (...) {
        std::fprintf(stderr, "%s: unexpected exception\n", name.c_str());
    }
    return 1;
}

void UQtStartup::UseLanguage(const std::string& language)
{
    // The QPointer turns null by itself once the application has deleted its translator, so no
    // dangling pointer is used here.
    if (gQtTranslations != nullptr) {
        QCoreApplication::removeTranslator(gQtTranslations);
        delete gQtTranslations;
    }
    if (language.empty() || language == "en" || QCoreApplication::instance() == nullptr) {
        return;
    }
    auto translations = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (translations->load(QStringLiteral("qtbase_") + QString::fromStdString(language),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translations.get())) {
        // On success the translator is left to its parent, the application; on failure the
        // unique_ptr deletes it.
        gQtTranslations = translations.release();
    }
}

std::vector<std::filesystem::path> UQtStartup::FileArguments()
{
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1)) {
        arguments.push_back(argument.toStdString());
    }
    return FileArguments(arguments);
}

std::vector<std::filesystem::path> UQtStartup::FileArguments(const std::vector<std::string>& arguments)
{
    std::vector<std::filesystem::path> files;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        // The first "--" is dropped and ends the options: "a -x -- -b" gives the files "a" and
        // "-b". A second "--" counts as a file.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!argument.empty() && (optionsEnded || argument.front() != '-')) {
            files.emplace_back(argument);
        }
    }
    return files;
}
