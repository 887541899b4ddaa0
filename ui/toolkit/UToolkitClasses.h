#pragma once

// The toolkit's classes layout files may name: its windows ('MsWn', 'ABdg'), fields and
// lists ('DblT', 'SmLs'), colour controls ('ColC', 'CoCh'), custom panes ('GrVw', 'SyIc'),
// buttons ('sURL', 'RArw', 'ICbt'), the help balloon ('ABal') and the round arrow's
// implementation id ('iRAw'). The programs call it once at start-up, after the class
// library's standard classes.
class UToolkitClasses
{
public:
    static void RegisterClasses();
};
