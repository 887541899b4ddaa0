#include "editor/model/CElementSimplify.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"

CElementSimplify& CElementSimplify::Instance()
{
    static CElementSimplify instance;
    return instance;
}

bool CElementSimplify::End(bool ok, CCompositeItemGeometry& element)
{
    if (!ok) {
        return false;
    }
    if (mMergeLines) {
        element.Simplify();
    }
    return true;
}
