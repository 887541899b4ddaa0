#pragma once

#include "editor/model/Comparison/CCIGCompRes.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CBasicItemGeometry;
class CCompositeItemGeometry;
class CRailSet;

// Compares the library open in the editor (the current library) with another one (the
// compared library) and lists what differs, for the comparison dialog. It only reads both
// libraries, owns neither and shows nothing; one comparator serves one comparison.
//
// Difference texts (txt_Cmp... in KitbenchModelIds.h) are printf formats; where a text takes
// values, the current library's value comes before the compared library's, and component and
// joint numbers count from 1. Numbers count as equal when their integer parts after scaling
// are (x 1000 for component offsets, x 100 for every other length or angle).
class CRailSetComparator
{
public:
    using Texts = std::vector<std::string>;

    CRailSetComparator(const CRailSet* current, const CRailSet* compared);

    // Reads the library to compare with. A file that cannot be read as a library is reported
    // (the alert of opening a library) and gives null: compared as empty, it would only show
    // every element as missing. A damaged library keeps what could be read, after its own
    // alert.
    static std::unique_ptr<CRailSet> LoadComparedRailset(const std::filesystem::path& file);

    // Empties the list, then: a header record when the headers differ; one record for every
    // element of the current library, in its order, compared with the last element of the
    // compared library of the same name (byte for byte); one record for every element of the
    // compared library whose name the current library lacks.
    void GetComparisonResults(std::vector<CCIGCompRes>& results) const;

    // Appends the header record when the libraries' headers differ.
    void CompareRailsetAttributes(std::vector<CCIGCompRes>& results) const;
    // Appends the two elements' differences; kIdentical when there were none, else kDifferent.
    SInt32 CompareElements(Texts& texts, const CCompositeItemGeometry* current,
                           const CCompositeItemGeometry* compared) const;
    // The properties every component has, then those of the components' type. n counts from 1.
    void CompareComponents(Texts& texts, int n, const CBasicItemGeometry* current,
                           const CBasicItemGeometry* compared) const;
    void CompareStraights(Texts& texts, int n, const CBasicItemGeometry* current,
                          const CBasicItemGeometry* compared) const;
    void CompareCurves(Texts& texts, int n, const CBasicItemGeometry* current,
                       const CBasicItemGeometry* compared) const;
    void ComparePolygons(Texts& texts, int n, const CBasicItemGeometry* current,
                         const CBasicItemGeometry* compared) const;
    void CompareTexts(Texts& texts, int n, const CBasicItemGeometry* current, const CBasicItemGeometry* compared) const;
    void CompareOvals(Texts& texts, int n, const CBasicItemGeometry* current, const CBasicItemGeometry* compared) const;
    void CompareFlexTracks(Texts& texts, int n, const CBasicItemGeometry* current,
                           const CBasicItemGeometry* compared) const;

    // Whether the integer parts of a x scale and b x scale are equal. Exact for every double
    // a damaged file can hold: infinities equal themselves, two NaNs count as equal, and
    // nothing is converted to a narrower integer.
    static bool EqualScaled(double a, double b, double scale);

    // The text of a component type the comparison does not know.
    static constexpr const char* kUnknownTypeText = "Failed to compare component: Unknown type";

private:
    const CRailSet* mCurrent;
    const CRailSet* mCompared;
};
