#pragma once

// What every program and the GUI test main do once their QApplication exists: numbers in
// files and fields are read and written in the C locale, whatever locale Qt switched the C
// library to.
class UQtStartup
{
public:
    static void AfterApplicationCreated();
};
