#pragma once

#include "platform/system/MacTypes.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBasicItemGeometry;
class CCompositeItemGeometry;
class CPolyBIG;
class CRailSet;

// The library editor's clipboard records and the operations on them that need no window.
// 'RCig' is one element raw block, the flavour the layout planner copies too; 'RBig' is one
// component raw block (its type code first), the editor's own. Both are in the processor's
// byte order with nothing before or after the block. Clipboard bytes may come from any
// program: a record is taken only when it reads whole and its length is exactly the block's.
class UKBEClipboard
{
public:
    static constexpr FourCharCode kElementFlavour = MakeFourCharCode("RCig");
    static constexpr FourCharCode kComponentFlavour = MakeFourCharCode("RBig");

    static std::vector<std::uint8_t> ElementRecord(const CCompositeItemGeometry& element);
    static std::vector<std::uint8_t> ComponentRecord(const CBasicItemGeometry& component);
    // Null, after an internal-error alert, for a record that is damaged, cut short or longer
    // than its block.
    static std::unique_ptr<CCompositeItemGeometry> ElementFromRecord(const std::vector<std::uint8_t>& bytes);
    // The same for a component; only straights, curves, polygons, circles and flex tracks are
    // taken (another type code is refused with its own alert). type receives the code read.
    static std::unique_ptr<CBasicItemGeometry> ComponentFromRecord(const std::vector<std::uint8_t>& bytes,
                                                                   SInt32* type = nullptr);

    // Whether Paste can run: a library is open, and the clipboard holds an element, or a
    // component while an element is active.
    static bool HasAppropriateClipboardContents();
    // Cut and copy: the clipboard then holds just this record.
    static void CopyElement(const CCompositeItemGeometry& element);
    static void CopyComponent(const CBasicItemGeometry& component);
    // An element pasted into the library: refused (null, after an alert) when it holds a
    // track component while its model scale is not the library's, or a text. Otherwise it
    // gets a unique name, the origin, angle 0, the library's name and scale, and is appended.
    static CCompositeItemGeometry* PasteElement(CRailSet& library, const std::vector<std::uint8_t>& record);
    // A component pasted into the element: a track component must have the library's gauge
    // (in tenths of a millimetre); refused with an alert otherwise. Null when refused.
    static CBasicItemGeometry* PasteComponent(const CRailSet& library, CCompositeItemGeometry& element,
                                              const std::vector<std::uint8_t>& record);
    // Paste (command 14) into the open library: an element on the clipboard becomes the
    // active element, else a component joins the active element and becomes the active
    // component; the active element is then aligned left-top. Whether anything was pasted;
    // the caller marks the library modified and shows it either way.
    static bool PasteOperation();
    // Polygon tool 4: appends the points of the polygon on the clipboard to the target.
    // False, after an alert, when Paste cannot run or the clipboard holds no polygon.
    static bool PolyMerge(CPolyBIG& target);
};
