#pragma once

#include "platform/system/MacTypes.h"

#include <string>
#include <vector>

class CCountedCIG;

// Helpers on vectors of rows (counted elements). Whoever fills a vector with new rows owns
// them and frees them with EraseAll; a vector of shared rows (the stock's, a worksheet's
// statistics') only borrows them.
class UElementVector
{
public:
    // The sum of the counts; 0 for an empty vector.
    static SInt32 GetSumOfAllElements(const std::vector<CCountedCIG*>& rows);
    // The first row whose product number equals the text byte for byte, or null.
    static CCountedCIG* FindElement(const std::vector<CCountedCIG*>& rows, const std::string& productNr);
    // Deletes every row, front first, and empties the vector. A null row is fatal.
    static void EraseAll(std::vector<CCountedCIG*>& rows);
    // Deletes the rows whose count is exactly 0; the others keep their order (negative
    // counts stay).
    static void ClearZeroCountElements(std::vector<CCountedCIG*>& rows);
    // Appends a deep copy of every source row to the destination, in order.
    static void Copy(const std::vector<CCountedCIG*>& source, std::vector<CCountedCIG*>& destination);
};
