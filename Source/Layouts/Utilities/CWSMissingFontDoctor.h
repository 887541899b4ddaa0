#pragma once

#include <string>
#include <vector>

class CDDItem;
class CWorksheetStatistics;

// Runs once over the text elements of a worksheet just opened: tells the user, in one alert,
// which of their fonts this machine lacks (each named once), and pulls back inside the
// worksheet the texts that no longer fit because the substitute font measures wider.
//
// A text keeps its font name (it is drawn in a substitute until the font is installed) and
// its size, and none is removed because of a substitute's width: a text too wide for the
// worksheet even then is placed at its left (top) edge.
class CWSMissingFontDoctor
{
public:
    // Does all its work at once.
    CWSMissingFontDoctor(const std::vector<CDDItem*>& elements, CWorksheetStatistics* statistics);
    virtual ~CWSMissingFontDoctor();
    CWSMissingFontDoctor(const CWSMissingFontDoctor&) = delete;
    CWSMissingFontDoctor& operator=(const CWSMissingFontDoctor&) = delete;

    int GetNumberOfTextElements() const { return mTextElements; }
    int GetNumberOfMovedTexts() const { return mMovedTexts; }
    int GetNumberOfRemovedTexts() const { return mRemovedTexts; }
    // Each missing font once, in the order first met (Mac Roman).
    const std::vector<std::string>& GetMissingFonts() const { return mMissingFonts; }

private:
    void ReportMissingFonts() const;
    // Moves the text inside the worksheet; true when it moved.
    bool Reposition(CDDItem* item);

    int mRemovedTexts = 0;
    int mMovedTexts = 0;
    int mTextElements = 0;
    CWorksheetStatistics* mStatistics;
    std::vector<std::string> mMissingFonts;
};
