#pragma once

#include "platform/framework/LDragAndDrop.h"

#include <filesystem>
#include <functional>

// Track libraries dropped on the main window from another program: a drag whose first file
// is a library (by its magic "RSet") is taken, and that file alone opened, as the editor holds
// one library at a time. Other drags are left to the window's other targets.
class CKBELibraryDropTarget : public LDragAndDrop
{
public:
    using TOpener = std::function<void(const std::filesystem::path&)>;

    CKBELibraryDropTarget(LPane* pane, TOpener opener);

    bool DragIsAcceptable(LDragTask& drag) override;
    bool DoDragReceive(LDragTask& drag) override;

private:
    // The first file of the drag when it is a library.
    static bool FirstLibrary(const LDragTask& drag, std::filesystem::path& outFile);

    TOpener mOpener;
};
