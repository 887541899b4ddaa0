#include "editor/app/CKBELibraryDropTarget.h"

#include "platform/framework/LDragTask.h"

CKBELibraryDropTarget::CKBELibraryDropTarget(LPane* pane, TOpener opener)
    : LDragAndDrop(pane), mOpener(std::move(opener))
{
}

bool CKBELibraryDropTarget::FirstLibrary(const LDragTask& drag, std::filesystem::path& outFile)
{
    SDragFile file;
    if (drag.CountItems() == 0 || !drag.GetFileItem(drag.GetItemReference(1), file) ||
        file.fileType != kFileTypeLibrary) {
        return false;
    }
    outFile = file.path;
    return true;
}

bool CKBELibraryDropTarget::DragIsAcceptable(LDragTask& drag)
{
    std::filesystem::path file;
    return FirstLibrary(drag, file);
}

bool CKBELibraryDropTarget::DoDragReceive(LDragTask& drag)
{
    UnhiliteDropArea(drag);
    std::filesystem::path file;
    if (!FirstLibrary(drag, file)) {
        return false;
    }
    if (mOpener) {
        mOpener(file);
    }
    return true;
}
