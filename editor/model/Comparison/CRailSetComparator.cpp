/*
 * Builds the list of differences between two libraries as records with formatted texts. Control
 * goes down from the library headers and the element lists to pairs of elements matched by name,
 * then to pairs of components matched by position, and last to the function for the component
 * type. One vector of texts is handed down this path and only appended to, so an element pair
 * counts as identical when nothing below it added a text.
 */
#include "editor/model/Comparison/CRailSetComparator.h"

#include "Source/BuildingBlocks/BasicGeometries/CCurveBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/COvalBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CPolyBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CTextBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "editor/model/KitbenchModelIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/VKUStr.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace
{
// Offsets are compared to three decimals: 1.2341 and 1.2349 both become 1234 and count as equal.
constexpr double kOffsetScale = 1000.0;
// This cuts off decimals and is not a tolerance: 12.341 and 12.349 both become 1234 and are equal,
// while 12.349 and 12.351 become 1234 and 1235 and differ, although they lie closer together.
constexpr double kScale = 100.0;

// The format is chosen by key, so the number, order and types of the arguments must match the text
// behind that key; strings are therefore passed with c_str().
template <typename... Args> void Add(CRailSetComparator::Texts& texts, STextKey item, Args... args)
{
    texts.push_back(VKUStr::FormatIndString(item, args...));
}

void AddIfScaledDiffers(CRailSetComparator::Texts& texts, STextKey item, int n, double a, double b,
                        double scale = kScale)
{
    if (!CRailSetComparator::EqualScaled(a, b, scale)) {
        Add(texts, item, n);
    }
}

template <typename T> void AddIfDiffers(CRailSetComparator::Texts& texts, STextKey item, int n, const T& a, const T& b)
{
    if (a != b) {
        Add(texts, item, n);
    }
}

const char* JointWord(bool allowed)
{
    return allowed ? "enabled" : "disabled";
}

// Runs compare on both components as the class of their type code; a component whose class
// is not that of its code is of a type the comparison does not know.
template <typename T, typename Compare>
void CompareAs(CRailSetComparator::Texts& texts, const CBasicItemGeometry* current, const CBasicItemGeometry* compared,
               Compare compare)
{
    // A pointer cast that does not fit gives null instead of throwing, so a mismatch on either
    // side ends in the text below. That text also keeps the element from counting as identical.
    const T* a = dynamic_cast<const T*>(current);
    const T* b = dynamic_cast<const T*>(compared);
    if (a && b) {
        compare(*a, *b);
    } else {
        texts.emplace_back(CRailSetComparator::kUnknownTypeText);
    }
}
} // namespace

CRailSetComparator::CRailSetComparator(const CRailSet* current, const CRailSet* compared)
    : mCurrent(current), mCompared(compared)
{
}

std::unique_ptr<CRailSet> CRailSetComparator::LoadComparedRailset(const std::filesystem::path& file)
{
    auto library = std::make_unique<CRailSet>(file);
    switch (library->Load()) {
    case CRailSet::kLoadOK:
    case CRailSet::kLoadDamaged:
        return library;
    case CRailSet::kLoadCannotOpen:
        VKUAlerts::ShowAlertStr(txt_CantOpenTitle, txt_CantOpenFile, library->GetName().c_str());
        break;
    case CRailSet::kLoadNotALibrary:
        VKUAlerts::ShowAlertStr(txt_CantOpenTitle, txt_NotALibrary);
        break;
    case CRailSet::kLoadUnknownVersion:
        VKUAlerts::ShowAlertStr(txt_CantOpenTitle, txt_UnknownVersion);
        break;
    // Every other load result is reported as a short header, so a result code added to Load needs
    // its own case here to get another message.
    default:
        VKUAlerts::ShowAlertStr(txt_CantOpenTitle, txt_ShortHeader);
        break;
    }
    return nullptr;
}

bool CRailSetComparator::EqualScaled(double a, double b, double scale)
{
    // NaN never equals itself, so without this test two components that both hold NaN would be
    // listed as different. For ordinary numbers the cut goes toward zero: at scale 100, -0.004 and
    // 0.004 both become zero and are equal.
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    // std::trunc keeps the integer part in a double, which holds it exactly at any size.
    return std::trunc(a * scale) == std::trunc(b * scale);
}

void CRailSetComparator::GetComparisonResults(std::vector<CCIGCompRes>& results) const
{
    results.clear();
    CompareRailsetAttributes(results);

    // Names are looked up in indexes, so that big libraries compare in linear time: the last
    // compared element of each name (the one the library's own lookup finds), and the names
    // the current library holds.
    const auto& compared = mCompared->GetElements();
    // The keys are views of the element names, not copies, so no element may be renamed or removed
    // until this method returns.
    std::unordered_map<std::string_view, CCompositeItemGeometry*> lastOfName;
    lastOfName.reserve(compared.size());
    for (const auto& element : compared) {
        CErr::CheckNull(element.get(), __PRETTY_FUNCTION__, "Failed to fetch srcCIG");
        // Assignment lets a later duplicate replace an earlier one: for the names A, B, A the
        // entry for A ends as the third element. Each current element named A is then compared
        // with that one, and the first A gets no record of its own.
        lastOfName[element->GetName()] = element.get();
    }
    std::unordered_set<std::string_view> currentNames;
    currentNames.reserve(mCurrent->GetElements().size());

    for (const auto& element : mCurrent->GetElements()) {
        CErr::CheckNull(element.get(), __PRETTY_FUNCTION__, "Failed to fetch srcCIG");
        // The set has to be complete before the last loop, which takes every name not found in it
        // as missing from the current library.
        currentNames.insert(element->GetName());
        CCIGCompRes record;
        record.currentCIG = element.get();
        const auto hit = lastOfName.find(element->GetName());
        if (hit != lastOfName.end()) {
            record.comparedCIG = hit->second;
            // The call fills the record's own text list and returns the verdict. Identical pairs
            // are recorded too, with an empty list.
            record.result = CompareElements(record.differences, record.currentCIG, record.comparedCIG);
        } else {
            record.result = CCIGCompRes::kOnlyInCurrent;
            Add(record.differences, txt_CmpOnlyInCurrent);
        }
        results.push_back(std::move(record));
    }

    for (const auto& element : compared) {
        if (!currentNames.contains(element->GetName())) {
            CCIGCompRes record;
            record.comparedCIG = element.get();
            record.result = CCIGCompRes::kOnlyInCompared;
            Add(record.differences, txt_CmpOnlyInCompared);
            results.push_back(std::move(record));
        }
    }
}

void CRailSetComparator::CompareRailsetAttributes(std::vector<CCIGCompRes>& results) const
{
    Texts texts;
    const CRailSet& a = *mCurrent;
    const CRailSet& b = *mCompared;
    if (a.GetCurrency() != b.GetCurrency()) {
        Add(texts, txt_CmpCurrency);
    }
    if (a.GetContentType() != b.GetContentType()) {
        Add(texts, txt_CmpContentType);
    }
    // Each row pairs a text with the getter it reports on. Another string attribute needs only a
    // row here, provided its format takes two strings, current value first.
    const std::pair<STextKey, const std::string& (CRailSet::*)() const> textFields[] = {
        {txt_CmpAuthor, &CRailSet::GetAuthor},
        {txt_CmpPrefix, &CRailSet::GetPrefix},
        {txt_CmpManufacturer, &CRailSet::GetManufacturer},
        {txt_CmpURL1, &CRailSet::GetURL1},
        {txt_CmpURL2, &CRailSet::GetURL2},
    };
    for (const auto& [item, get] : textFields) {
        if ((a.*get)() != (b.*get)()) {
            Add(texts, item, (a.*get)().c_str(), (b.*get)().c_str());
        }
    }
    if (a.GetDescription() != b.GetDescription()) {
        Add(texts, txt_CmpDescription);
    }
    if (!texts.empty()) {
        CCIGCompRes header;
        header.differences = std::move(texts);
        // The result must be set because a new record starts as kOnlyInCurrent. Both element
        // pointers stay null, which marks the record as the one for the headers.
        header.result = CCIGCompRes::kDifferent;
        results.push_back(std::move(header));
    }
}

SInt32 CRailSetComparator::CompareElements(Texts& texts, const CCompositeItemGeometry* current,
                                           const CCompositeItemGeometry* compared) const
{
    // The size is remembered, rather than testing for an empty list at the end, because the caller
    // may pass a list that already holds texts.
    const size_t before = texts.size();
    const CCompositeItemGeometry& a = *current;
    const CCompositeItemGeometry& b = *compared;
    if (a.GetDescription() != b.GetDescription()) {
        Add(texts, txt_CmpElementDescription, a.GetDescription().c_str(), b.GetDescription().c_str());
    }
    if (a.GetManufacturer() != b.GetManufacturer()) {
        Add(texts, txt_CmpElementManufacturer, a.GetManufacturer().c_str(), b.GetManufacturer().c_str());
    }
    if (a.GetAvailability() != b.GetAvailability()) {
        Add(texts, txt_CmpAvailability);
    }
    if (a.GetPrice() != b.GetPrice()) {
        // Hundredths; the division truncates toward zero for negative prices as well.
        const SInt32 pa = a.GetPrice();
        // Whole units and hundredths are passed separately: 1995 gives 19 and 95, and -1995 gives
        // -19 and -95, since the remainder takes the sign of the price.
        const SInt32 pb = b.GetPrice();
        Add(texts, txt_CmpPrice, int(pa / 100), int(pa % 100), int(pb / 100), int(pb % 100));
    }
    if (a.GetCurrency() != b.GetCurrency()) {
        Add(texts, txt_CmpElementCurrency);
    }
    if (a.GetLibraryFlag() != b.GetLibraryFlag()) {
        Add(texts, txt_CmpLibraryFlag);
    }
    const int countA = a.GetNumberOfBIGs();
    const int countB = b.GetNumberOfBIGs();
    if (countA != countB) {
        Add(texts, txt_CmpComponentCount, countA, countB);
    }
    // Components are paired by position up to the shorter count; the surplus shows only in the
    // count text above. A component inserted at the front therefore shifts all pairs: straight,
    // curve against straight, straight, curve reports the count and a type difference at component
    // 2, and the third is not looked at.
    for (int i = 0; i < countA && i < countB; ++i) {
        const CBasicItemGeometry* ca = a.GetBIGAtIndex(i);
        const CBasicItemGeometry* cb = b.GetBIGAtIndex(i);
        // Components of different types get this one text and no comparison of their common
        // properties. Numbers shown to the user start at 1, hence i + 1.
        if (ca->GetType() != cb->GetType()) {
            Add(texts, txt_CmpComponentType, i + 1);
        } else {
            CompareComponents(texts, i + 1, ca, cb);
        }
    }
    return texts.size() == before ? CCIGCompRes::kIdentical : CCIGCompRes::kDifferent;
}

void CRailSetComparator::CompareComponents(Texts& texts, int n, const CBasicItemGeometry* current,
                                           const CBasicItemGeometry* compared) const
{
    const CBasicItemGeometry& a = *current;
    const CBasicItemGeometry& b = *compared;
    AddIfScaledDiffers(texts, txt_CmpXOffset, n, a.GetItemXOffset(), b.GetItemXOffset(), kOffsetScale);
    AddIfScaledDiffers(texts, txt_CmpYOffset, n, a.GetItemYOffset(), b.GetItemYOffset(), kOffsetScale);
    AddIfScaledDiffers(texts, txt_CmpAngle, n, a.GetAngle(), b.GetAngle());
    for (int joint = 0; joint < 2; ++joint) {
        const bool allowedA = a.IsJointAllowed(joint);
        const bool allowedB = b.IsJointAllowed(joint);
        if (allowedA != allowedB) {
            // The component number stands between the two joint words here, unlike in the other
            // texts, where it comes first or last.
            Add(texts, txt_CmpJoint, joint + 1, JointWord(allowedA), n, JointWord(allowedB));
        }
    }
    AddIfScaledDiffers(texts, txt_CmpTrackbed, n, a.GetTrackbedWidth(), b.GetTrackbedWidth());
    AddIfScaledDiffers(texts, txt_CmpRailWidth, n, a.GetRailWidth(), b.GetRailWidth());
    AddIfDiffers(texts, txt_CmpMidRail, n, a.GetMidRailFlag(), b.GetMidRailFlag());
    RGBColor colourA{};
    RGBColor colourB{};
    a.GetFixedColor(colourA);
    b.GetFixedColor(colourB);
    if (colourA.red != colourB.red || colourA.green != colourB.green || colourA.blue != colourB.blue) {
        Add(texts, txt_CmpFixedColor, n);
    }

    // Testing one side's type is enough because CompareElements passes on only pairs with equal
    // type codes; CompareAs still checks the class of both objects.
    switch (a.GetType()) {
    case CBasicItemGeometry::kStraight:
        CompareStraights(texts, n, current, compared);
        break;
    case CBasicItemGeometry::kCurve:
        CompareCurves(texts, n, current, compared);
        break;
    case CBasicItemGeometry::kFlexTrack:
        CompareFlexTracks(texts, n, current, compared);
        break;
    case CBasicItemGeometry::kPoly:
        ComparePolygons(texts, n, current, compared);
        break;
    case CBasicItemGeometry::kOval:
        CompareOvals(texts, n, current, compared);
        break;
    case CBasicItemGeometry::kText:
        CompareTexts(texts, n, current, compared);
        break;
    default:
        // This text is added even when the common properties agree, so an element with a component
        // of such a type is reported as different.
        texts.emplace_back(kUnknownTypeText);
        break;
    }
}

void CRailSetComparator::CompareStraights(Texts& texts, int n, const CBasicItemGeometry* current,
                                          const CBasicItemGeometry* compared) const
{
    // Capturing by reference is sound because CompareAs runs the lambda before it returns and does
    // not keep it.
    CompareAs<CStraightBIG>(texts, current, compared, [&](const CStraightBIG& a, const CStraightBIG& b) {
        AddIfScaledDiffers(texts, txt_CmpLength, n, a.GetLength(), b.GetLength());
    });
}

void CRailSetComparator::CompareCurves(Texts& texts, int n, const CBasicItemGeometry* current,
                                       const CBasicItemGeometry* compared) const
{
    CompareAs<CCurveBIG>(texts, current, compared, [&](const CCurveBIG& a, const CCurveBIG& b) {
        AddIfScaledDiffers(texts, txt_CmpRadius, n, a.GetRadius(), b.GetRadius());
        AddIfScaledDiffers(texts, txt_CmpArcAngle, n, a.GetArcAngle(), b.GetArcAngle());
    });
}

void CRailSetComparator::CompareFlexTracks(Texts& texts, int n, const CBasicItemGeometry* current,
                                           const CBasicItemGeometry* compared) const
{
    CompareAs<CFlexTrackBIG>(texts, current, compared, [&](const CFlexTrackBIG& a, const CFlexTrackBIG& b) {
        AddIfScaledDiffers(texts, txt_CmpMaxLength, n, a.GetMaxLength(), b.GetMaxLength());
    });
}

void CRailSetComparator::ComparePolygons(Texts& texts, int n, const CBasicItemGeometry* current,
                                         const CBasicItemGeometry* compared) const
{
    CompareAs<CPolyBIG>(texts, current, compared, [&](const CPolyBIG& a, const CPolyBIG& b) {
        const int countA = a.GetNumberOfPoints();
        const int countB = b.GetNumberOfPoints();
        if (countA != countB) {
            // The wording is chosen by the current library's count alone, although both counts are
            // shown.
            Add(texts, VKUStr::ForCount(txt_CmpPointCount, txt_CmpPointCountOne, countA), countA, countB, n);
        }
        const std::vector<CPoint>& pointsA = a.GetPoints();
        const std::vector<CPoint>& pointsB = b.GetPoints();
        // The limit comes from the vectors themselves, so no index can pass the end of the shorter
        // one. Points beyond it are not counted as differing.
        const size_t common = std::min(pointsA.size(), pointsB.size());
        int differing = 0;
        for (size_t j = 0; j < common; ++j) {
            const CPoint& p = pointsA[j];
            const CPoint& q = pointsB[j];
            // A point counts once however many of its coordinates differ: two moved points out of
            // five give a single text with the number 2.
            if (!EqualScaled(p.x, q.x, kScale) || !EqualScaled(p.y, q.y, kScale) || !EqualScaled(p.z, q.z, kScale)) {
                ++differing;
            }
        }
        if (differing > 0) {
            Add(texts, VKUStr::ForCount(txt_CmpPoints, txt_CmpPointsOne, differing), differing, n);
        }
        AddIfDiffers(texts, txt_CmpPolyThickness, n, a.GetLineThickness(), b.GetLineThickness());
        AddIfDiffers(texts, txt_CmpClosed, n, a.GetPolyCloseFlag(), b.GetPolyCloseFlag());
    });
}

void CRailSetComparator::CompareOvals(Texts& texts, int n, const CBasicItemGeometry* current,
                                      const CBasicItemGeometry* compared) const
{
    CompareAs<COvalBIG>(texts, current, compared, [&](const COvalBIG& a, const COvalBIG& b) {
        // The axes are compared separately, so an oval with radii 30 and 20 against one with 20
        // and 30 gives two texts.
        AddIfScaledDiffers(texts, txt_CmpRadiusX, n, a.GetRadX(), b.GetRadX());
        AddIfScaledDiffers(texts, txt_CmpRadiusY, n, a.GetRadY(), b.GetRadY());
        AddIfDiffers(texts, txt_CmpOvalThickness, n, a.GetLineThickness(), b.GetLineThickness());
    });
}

void CRailSetComparator::CompareTexts(Texts& texts, int n, const CBasicItemGeometry* current,
                                      const CBasicItemGeometry* compared) const
{
    CompareAs<CTextBIG>(texts, current, compared, [&](const CTextBIG& a, const CTextBIG& b) {
        AddIfDiffers(texts, txt_CmpTextSize, n, a.GetTextSize(), b.GetTextSize());
        AddIfDiffers(texts, txt_CmpTextStyle, n, a.GetTextStyle(), b.GetTextStyle());
        // Font names by the system's text comparison, not byte for byte.
        if (VKUStr::CompareStrings(a.GetFontName(), b.GetFontName()) != 0) {
            Add(texts, txt_CmpFont, n);
        }
        // The text itself goes through !=, not through the system comparison used for the font
        // name.
        AddIfDiffers(texts, txt_CmpText, n, a.GetText(), b.GetText());
    });
}
