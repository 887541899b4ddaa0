#pragma once

#include <string>
#include <vector>

class CCompositeItemGeometry;

// Classifies elements by the kinds of their components (class tests on the components, not
// their type codes): what the interchange writers, the palette's sorting and the
// connect-with-tracks search go by.
class UComponentCounts
{
public:
    // Straights and flexible tracks.
    static int GetNumberOfStraightComponents(const CCompositeItemGeometry* e);
    static int GetNumberOfCurveComponents(const CCompositeItemGeometry* e);
    // The allowed joints, connected or not, as they are (not computed again).
    static int GetNumberOfJoints(CCompositeItemGeometry* e);
    // Sorts the input by name, moves every element whose counts match (-1: any) out of it,
    // and appends them to the output longest track first. Returns how many it moved.
    static int ExtractByComponentCounts(std::vector<CCompositeItemGeometry*>& input,
                                        std::vector<CCompositeItemGeometry*>& output, int straights, int curves,
                                        int joints);

    // An element with what the extraction goes by, worked out once: repeated extractions
    // from a big library then never read the elements again.
    struct tCountedElement
    {
        CCompositeItemGeometry* element = nullptr;
        std::u16string nameKey;
        int straights = 0;
        int curves = 0;
        int joints = 0;
        double trackLength = 0.0;
    };
    static tCountedElement Count(CCompositeItemGeometry* e);
    // ExtractByComponentCounts on counted elements.
    static int ExtractByComponentCounts(std::vector<tCountedElement>& input, std::vector<tCountedElement>& output,
                                        int straights, int curves, int joints);
};
