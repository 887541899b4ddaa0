#include "app/AppQuorvel.h"

// The element commands of the menus and keys.

bool AppQuorvel::CanPaste()
{
    return false;
}

void AppQuorvel::ClearSelection()
{
}

void AppQuorvel::CloneSelectedElement()
{
}

void AppQuorvel::ColorizeSelection()
{
}

void AppQuorvel::PickSelectionColor()
{
}

void AppQuorvel::SetSelectionLineWidth()
{
}

void AppQuorvel::CutCopySelection(int /*mode*/)
{
}

void AppQuorvel::CutCopyElement(CDDItem* /*element*/, int /*mode*/)
{
}

void AppQuorvel::DeleteElement(CDDItem* /*element*/)
{
}

void AppQuorvel::PasteElements(bool /*inPlace*/)
{
}

void AppQuorvel::EditElement(CDDItem* /*element*/)
{
}

void AppQuorvel::ShowElementInfo(CDDItem* /*element*/, bool /*onWorksheet*/)
{
}

void AppQuorvel::ShowSelectionInfo()
{
}

void AppQuorvel::NewTextElement()
{
}

void AppQuorvel::InsertGenericFlexTrack()
{
}

void AppQuorvel::MoveSelection(int /*direction*/, std::uint32_t /*modifiers*/)
{
}

void AppQuorvel::RotateSelection(double /*angle*/, int /*mode*/, bool /*noAngleTag*/)
{
}

void AppQuorvel::RotateSelectionStep(double /*angle*/)
{
}

void AppQuorvel::RotateSingleElement(double /*angle*/, int /*mode*/, bool /*noAngleTag*/)
{
}

void AppQuorvel::RotateElementVector(double /*angle*/, const std::vector<CDDItem*>& /*elements*/)
{
}

void AppQuorvel::RotateElementAroundConnectedJoint()
{
}
