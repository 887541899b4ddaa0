#pragma once

#include <string>
#include <vector>

class CDDItem;

namespace Importer
{
// What a layout's elements say about its content, for file search.
class UElementStatistics
{
public:
    // For each track library of the catalogue pieces, in order of first appearance, the
    // library's name, a blank and the product number of its first piece, then ", "; then
    // the text of every text element, each followed by ", ". Mac Roman; empty when there are
    // neither catalogue pieces nor texts.
    static std::string GetContentSummaryAsString(const std::vector<CDDItem*>& elements);
};
} // namespace Importer
