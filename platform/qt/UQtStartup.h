#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QApplication;

// What every program and the GUI test main do around the creation of their QApplication.
class UQtStartup
{
public:
    // Before the QApplication exists. Without a window system to show windows on, Qt ends a
    // program with an abort after a page of plug-in messages; instead this says in one line
    // that the program (named for the line) needs a graphical desktop and ends it with
    // EXIT_FAILURE: at once when no display is set, else when the one set cannot be reached
    // while the QApplication is made. Its messages wait until AfterApplicationCreated.
    static void RequireDisplay(const char* programName, int argc, char** argv);

    // Numbers in files and fields are read and written in the C locale, whatever locale Qt
    // switched the C library to; the messages held by RequireDisplay go out.
    static void AfterApplicationCreated();

    // A program's main around its QApplication, for the identity set (Program::Identity):
    // the display required, beforeApplication (what must precede the QApplication), the
    // application named after the identity and the desktop file, kept alive when its last
    // window closes (the programs end through their quit command, which asks to save first),
    // then run. An exception that ends the run is told on stderr with the program's name.
    // The exit status: run's, or 1 after an exception.
    static int RunProgram(int argc, char** argv, const char* desktopFileName,
                          const std::function<void()>& beforeApplication, const std::function<int(QApplication&)>& run);

    // Qt's own texts (the buttons of its dialogs, its file dialog, the names of keys in the
    // menus' shortcuts) in the program's language, as its language file names it ("de",
    // "en"): Qt's translations of that language are loaded (qtbase_<language>.qm from Qt's
    // translations folder) and replace those of an earlier call. English needs none; a
    // language Qt has no translations of leaves Qt's texts English.
    static void UseLanguage(const std::string& language);

    // The files of the command line (Qt's own options already taken out): every argument
    // that is not an option (options start with '-' until "--").
    static std::vector<std::filesystem::path> FileArguments();
    static std::vector<std::filesystem::path> FileArguments(const std::vector<std::string>& arguments);
};
