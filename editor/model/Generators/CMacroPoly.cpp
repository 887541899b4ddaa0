/*
 * Appends one closed rectangle, with plain or rounded corners, to the given element. Build refuses
 * bad sizes and a full element before it appends, and stores the entries only after success.
 */
#include "editor/model/Generators/CMacroPoly.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "editor/model/Generators/UGeneratorSupport.h"
#include "editor/model/Generators/UPolyFactory.h"
#include "editor/model/KitbenchModelIds.h"

#include <algorithm>

namespace
{
constexpr SInt32 kLineThickness = 1;
} // namespace

bool CMacroPoly::Build(const tValues& entered, CCompositeItemGeometry& element)
{
    // The corner radius counts only with rounded corners, so its default of 0 does not block a
    // plain rectangle.
    if (!UGeneratorSupport::IsPositive(entered.width) || !UGeneratorSupport::IsPositive(entered.height) ||
        (entered.roundedCorners && !UGeneratorSupport::IsPositive(entered.cornerRadius))) {
        return UGeneratorSupport::Refuse(txt_GeneratorNotPositive);
    }
    // Corners of a larger radius would overlap and cross the sides.
    if (entered.roundedCorners && !(2.0 * entered.cornerRadius <= std::min(entered.width, entered.height))) {
        return UGeneratorSupport::Refuse(txt_GeneratorCornerRadius);
    }
    if (!UGeneratorSupport::HasRoomFor(element, 1)) {
        return false;
    }
    UGeneratorSupport::Append(
        element, entered.roundedCorners
                     ? UPolyFactory::RoundedRect(entered.width, entered.height, entered.cornerRadius, kLineThickness)
                     : UPolyFactory::Rect(entered.width, entered.height, kLineThickness));
    if (UGeneratorSupport::KeepValues()) {
        mValues = entered;
    }
    return true;
}
