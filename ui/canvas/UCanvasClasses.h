#pragma once

// Every class the layout planner's layout file may name beyond the class library's standard
// ones: the toolkit's and the canvas's (canvas, overlay, rulers, height profile, element
// browser, layer list, contextual-menu attachment). The program calls it once at start-up,
// after the standard classes; so do tests that read the bundle's layout file.
class UCanvasClasses
{
public:
    static void RegisterClasses();
};
