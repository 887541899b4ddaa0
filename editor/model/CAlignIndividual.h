#pragma once

#include <map>
#include <vector>

class CCompositeItemGeometry;

// What the individual-alignment dialog (command 4024) applies: one straight or curve of the
// element is the reference; each other straight or curve puts its joint 0 or joint 1 on the
// chosen joint of the reference, or stays where it is.
class CAlignIndividual
{
public:
    enum class EChoice
    {
        Joint0,
        Joint1,
        Leave
    };
    struct tAlignment
    {
        // Component index of the reference.
        int reference = 0;
        // The joint of the reference the others go to: 0 or 1.
        int referenceJoint = 0;
        // By component index; a component not named stays.
        std::map<int, EChoice> choices;
    };

    // The indices of the straights and curves, the rows of the dialog.
    static std::vector<int> AlignableComponents(const CCompositeItemGeometry& element);
    // Moves the components as chosen, then aligns the element left-top. The reference never
    // moves (its choice is disabled in the dialog, though the old dialog still applied it).
    // False, and nothing moves, when the reference is not a straight or curve of the element
    // or its joint is neither 0 nor 1.
    static bool AlignOnReference(CCompositeItemGeometry& element, const tAlignment& alignment);
};
