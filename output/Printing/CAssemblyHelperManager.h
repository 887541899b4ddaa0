#pragma once

#include <cstdint>
#include <vector>

class CAssemblyHelperPane;
class LHiResPrintout;
class LView;

// Places the assembly marks of a print job: one numbered circle (or two) across every edge
// that neighbouring pages share, as subpanes of the print view, so each prints on the pages
// whose panels it overlaps. The marks go with the manager.
class CAssemblyHelperManager
{
public:
    // Places the marks at once.
    CAssemblyHelperManager(LView* view, LHiResPrintout* printout, bool twoMarks);
    virtual ~CAssemblyHelperManager();
    CAssemblyHelperManager(const CAssemblyHelperManager&) = delete;
    CAssemblyHelperManager& operator=(const CAssemblyHelperManager&) = delete;

    // A mark's diameter at a resolution: 8 mm in printer dots.
    static std::int32_t Diameter(int resolution);

    void PlaceAssemblyMarks();
    void AddAssemblyHelperPane(std::int32_t left, std::int32_t top, std::int32_t diameter, int thisPage, int otherPage,
                               bool horizontalEdge);
    void RemoveAssemblyHelperPanes();

    const std::vector<CAssemblyHelperPane*>& GetMarks() const { return mMarks; }

private:
    LView* mView;
    LHiResPrintout* mPrintout;
    bool mTwoMarks;
    std::vector<CAssemblyHelperPane*> mMarks;
};
