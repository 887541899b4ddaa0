#pragma once

#include <vector>

class CDDItem;
class CWorksheet;

// An operation over all elements of a worksheet that makes them consistent again after
// something outside them changed (the zoom, the length unit, the name settings). It works on
// a copy of the element vector taken when it is made; the panes stay the worksheet's.
class CWorksheetOperation
{
public:
    explicit CWorksheetOperation(CWorksheet* worksheet);
    virtual ~CWorksheetOperation();
    CWorksheetOperation(const CWorksheetOperation&) = delete;
    CWorksheetOperation& operator=(const CWorksheetOperation&) = delete;

    virtual void Execute() = 0;

protected:
    CWorksheet* mWorksheet;
    std::vector<CDDItem*> mElements;
};
