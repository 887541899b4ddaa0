#pragma once

#include "platform/system/MacTypes.h"

#include <cstddef>
#include <cstdio>

class CCompositeItemGeometry;

// Reads the element part of an untagged element record (versions 1 and 2, after the magic
// and the version, which the element reader has read): the attribute block, position, angle,
// colours, outline and fill flags and the number of components. The components follow; the
// element reader reads them. Constructed on its element (borrowed), used once.
//
// The element's height is 0, it has no grade and no layer, and its second colour is black.
// A version-1 element is drawn outlined and filled whatever its block says.
class CCIGLegacyImporter
{
public:
    // The attribute blocks: names, catalogue numbers, and in version 2 the product prefix
    // and the library flag.
    static constexpr std::size_t kAttributeSizeV1 = 272;
    static constexpr std::size_t kAttributeSizeV2 = 284;

    explicit CCIGLegacyImporter(CCompositeItemGeometry& target) : mTarget(target) {}
    virtual ~CCIGLegacyImporter() = default;
    CCIGLegacyImporter(const CCIGLegacyImporter&) = delete;
    CCIGLegacyImporter& operator=(const CCIGLegacyImporter&) = delete;

    // Version 1 or 2; componentCount receives the number of components that follow. False,
    // after one alert, for another version or when the stream ends inside the fields.
    bool Load(std::FILE* file, SInt32 version, int& componentCount);
    // The attribute block and what follows it up to the fill flag; false after one alert
    // when the stream ends inside them.
    bool ReadHeaderV1(std::FILE* file);
    bool ReadHeaderV2(std::FILE* file);

private:
    // The attribute block whole, or false after its alert.
    bool ReadAttributes(std::FILE* file, UInt8* block, std::size_t size);
    // Names and the four numbers (availability, price, currency, model scale) at numbersAt.
    void TakeAttributes(const UInt8* block, std::size_t numbersAt);
    // Position, angle, both colours and both flags, the same in both versions.
    bool ReadPlacement(std::FILE* file);

    CCompositeItemGeometry& mTarget;
};
