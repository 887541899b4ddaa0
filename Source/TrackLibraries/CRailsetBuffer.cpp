/*
 * Caches libraries by name, finding their files through CRailsetFolder; pointers handed out stay
 * valid until CloseAllRailsets or the buffer's end.
 */
#include "Source/TrackLibraries/CRailsetBuffer.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"

CRailsetBuffer::CRailsetBuffer() = default;

CRailsetBuffer::~CRailsetBuffer()
{
    CloseAllRailsets();
}

CRailSet* CRailsetBuffer::GetRailset(const std::string& name)
{
    if (auto it = mRailsets.find(name); it != mRailsets.end()) {
        return it->second.get();
    }
    const tRSDiskEntry* entry = CRailsetFolder::Instance()->GetRailsetEntry(name);
    if (!entry) {
        return nullptr;
    }
    auto library = std::make_unique<CRailSet>(entry->file);
    // The result is ignored, so a failed library is cached too and not read again at each request.
    library->Load();
    return mRailsets.emplace(name, std::move(library)).first->second.get();
}

void CRailsetBuffer::CloseAllRailsets()
{
    mRailsets.clear();
}
