#pragma once

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"

#include <memory>

class CRawBlockReader;

// Makes components by type code: the one place that knows which class each code stands for
// (element copies, records and raw blocks all go through it).
class UBIGFactory
{
public:
    // A default component of the type; null for a code without a component class.
    static std::unique_ptr<CBasicItemGeometry> NewDefault(SInt32 type);
    // A copy through the copy constructor of the source's type; null for an unknown type.
    static std::unique_ptr<CBasicItemGeometry> NewCopy(const CBasicItemGeometry& source);
    // Reads a component raw block (type code first) and leaves the reader after it. Null for
    // an unknown type code or a block that is damaged or cut short (the reader is then
    // failed). type receives the code read.
    static std::unique_ptr<CBasicItemGeometry> NewFromRaw(CRawBlockReader& raw, SInt32* type = nullptr);
};
