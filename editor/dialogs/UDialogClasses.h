#pragma once

// The panes of the editor's dialogs that layouts may name: the alignment rows' component
// picture ('BigP') and row number ('TxRR').
class UDialogClasses
{
public:
    static void RegisterClasses();
};
