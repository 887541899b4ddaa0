#pragma once

// Every class Kitbench's layout file may name: the class library's standard ones, the
// toolkit's, and the editor's own panes, views and dialogs. The program calls it once at
// start-up, before it reads the layout file; so do tests that build its windows.
class UKBEClasses
{
public:
    static void RegisterClasses();
};
