#pragma once

class COpenGLPane;
class LCommander;
class LWindow;

// The terrain options of the 3D view (dialog 19500): slope and roughness pop-ups and the
// fine-terrain box. Each change goes into the worksheet and rebuilds the terrain at once;
// Cancel keeps what was changed.
class CTerrainOptionsDialog
{
public:
    static CTerrainOptionsDialog* Instance();

    // True when the dialog closed (OK or Cancel alike).
    bool Execute(LCommander* application, LWindow* parent, COpenGLPane* pane);

    // The dialog while Execute runs, else null.
    LWindow* GetDialog() const { return mDialog; }

private:
    CTerrainOptionsDialog() = default;
    template <class T> friend class TNeverDestroyed;

    LWindow* mDialog = nullptr;
};
