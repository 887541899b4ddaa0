#pragma once

#include "Source/TrackLibraries/CRailSet.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class CCompositeItemGeometry;

// Queries over one loaded library for the dialogs that pick a radius, a curved track or a
// flex track, and for the libraries folder.
class URailsetQueries
{
public:
    // Some value lies within 0.001 of the radius.
    static bool VectorContainsRadius(double radius, const std::vector<double>& radii);
    // The pieces with a track component; those with exactly one.
    static int GetNumberOfTrackElements(const CRailSet& library);
    static int GetNumberOfSingleTrackElements(const CRailSet& library);
    // Scale and content type from the library's header (its pieces are not read); false, with
    // both unchanged, when the header cannot be read.
    static bool GetModelScaleAndType(const std::filesystem::path& file, tModelScale& scale,
                                     tRailSetContentType& contentType);
    // Appends each radius of the library's curved tracks not yet in radii, with a label of
    // the library, a running number and the radius in the unit; neither vector is cleared.
    static void GetRadii(const CRailSet& library, SInt32 unit, std::vector<double>& radii,
                         std::vector<std::string>& labels);
    // The curved tracks and the flex tracks by a label of maker, product number and size in
    // the unit; the first piece of a label wins. The pieces stay the library's.
    static void GetCurvedTracks(const CRailSet& library, SInt32 unit,
                                std::map<std::string, CCompositeItemGeometry*>& tracks);
    static void GetFlexTracks(const CRailSet& library, SInt32 unit,
                              std::map<std::string, CCompositeItemGeometry*>& tracks);
};
