/*
 * Turns a component type code into an object of the matching class in three ways: built with
 * defaults, copied from an existing component, or read from a raw block. The three switches cover
 * the same six codes, so a new component type needs a case in each of them. The caller owns the
 * result and has to expect null, the answer to a code without a case.
 */
#include "Source/BuildingBlocks/BasicGeometries/UBIGFactory.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CRawBlockReader.h"

std::unique_ptr<CBasicItemGeometry> UBIGFactory::NewDefault(SInt32 type)
{
    switch (type) {
    case CBasicItemGeometry::kStraight:
        return std::make_unique<CStraightBIG>();
    case CBasicItemGeometry::kCurve:
        return std::make_unique<CCurveBIG>();
    case CBasicItemGeometry::kPoly:
        return std::make_unique<CPolyBIG>();
    case CBasicItemGeometry::kText:
        return std::make_unique<CTextBIG>();
    case CBasicItemGeometry::kOval:
        return std::make_unique<COvalBIG>();
    case CBasicItemGeometry::kFlexTrack:
        return std::make_unique<CFlexTrackBIG>();
    default:
        return nullptr;
    }
}

std::unique_ptr<CBasicItemGeometry> UBIGFactory::NewCopy(const CBasicItemGeometry& source)
{
    // The cast gives the copy constructor the whole derived object, so GetType has to agree with
    // the real class of source.
    switch (source.GetType()) {
    case CBasicItemGeometry::kStraight:
        return std::make_unique<CStraightBIG>(dynamic_cast<const CStraightBIG*>(&source));
    case CBasicItemGeometry::kCurve:
        return std::make_unique<CCurveBIG>(dynamic_cast<const CCurveBIG*>(&source));
    case CBasicItemGeometry::kPoly:
        return std::make_unique<CPolyBIG>(dynamic_cast<const CPolyBIG*>(&source));
    case CBasicItemGeometry::kText:
        return std::make_unique<CTextBIG>(dynamic_cast<const CTextBIG*>(&source));
    case CBasicItemGeometry::kOval:
        return std::make_unique<COvalBIG>(dynamic_cast<const COvalBIG*>(&source));
    case CBasicItemGeometry::kFlexTrack:
        return std::make_unique<CFlexTrackBIG>(dynamic_cast<const CFlexTrackBIG*>(&source));
    default:
        return nullptr;
    }
}

std::unique_ptr<CBasicItemGeometry> UBIGFactory::NewFromRaw(CRawBlockReader& raw, SInt32* type)
{
    const SInt32 code = raw.ReadInt32();
    // Handed out before the switch, so that a caller who gets null can still name the code in a
    // message.
    if (type) {
        *type = code;
    }
    std::unique_ptr<CBasicItemGeometry> component;
    switch (code) {
    case CBasicItemGeometry::kStraight:
        component = std::make_unique<CStraightBIG>(raw);
        break;
    case CBasicItemGeometry::kCurve:
        component = std::make_unique<CCurveBIG>(raw);
        break;
    case CBasicItemGeometry::kPoly:
        component = std::make_unique<CPolyBIG>(raw);
        break;
    case CBasicItemGeometry::kText:
        component = std::make_unique<CTextBIG>(raw);
        break;
    case CBasicItemGeometry::kOval:
        component = std::make_unique<COvalBIG>(raw);
        break;
    case CBasicItemGeometry::kFlexTrack:
        component = std::make_unique<CFlexTrackBIG>(raw);
        break;
    default:
        // Without a class for the code the length of its block is unknown, so nothing after it
        // could be read either.
        raw.Fail();
        return nullptr;
    }
    // A constructor cannot return failure, so the reader is asked afterwards; returning null
    // destroys the half-read component.
    if (raw.Failed()) {
        return nullptr;
    }
    return component;
}
