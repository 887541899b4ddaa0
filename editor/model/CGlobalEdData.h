#pragma once

#include "platform/system/MacTypes.h"

class CBasicItemGeometry;
class CCompositeItemGeometry;
class CKBEPrefs;
class CRailSet;
class LWindow;

// The library editor's shared editing state, read by every pane and operation of the editor.
// All pointers are borrowed. The active component belongs to the active element, the active
// element to the open library; without an open library both are null.
struct CGlobalEdData
{
    // Zoom of the element view, 0.25 to 5.0 in steps of 0.25.
    static inline double gdItVwZoom = 0.0;
    // The element list draws elements at the scale 1 / gdListZoom.
    static inline SInt32 gdListZoom = 0;
    // Index, from 0, of the selected point of the active polygon component.
    static inline SInt32 gdSelectedPoint = 0;
    static inline CBasicItemGeometry* gdActiveBIG = nullptr;
    static inline CCompositeItemGeometry* gdActiveCIG = nullptr;
    static inline CKBEPrefs* gdPrefs = nullptr;
    // Owned by the application: created when a library is created or opened, destroyed when
    // it is closed.
    static inline CRailSet* gdRailSet = nullptr;
    static inline LWindow* gdMainWindow = nullptr;
    // New elements take the last manufacturer.
    static inline bool gdOptUseLMF = false;
    // The open library has unsaved changes.
    static inline bool gdModified = false;

    // Everything back to zero, as at the start of the program (tests).
    static void Reset();
};
