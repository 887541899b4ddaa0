#pragma once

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
};
