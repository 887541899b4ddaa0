#pragma once

// Registers the classes of the printout's layout: 'prnt', 'capt', 'HRpo', 'QVpo', 'BFPv',
// 'MPVw' and 'hrJC'.
namespace UPrintClasses
{
void RegisterClasses();
} // namespace UPrintClasses
