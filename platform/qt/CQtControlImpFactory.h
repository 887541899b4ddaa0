#pragma once

#include "platform/framework/CHeadlessControlImp.h"

// Makes the Qt implementations of the standard controls by implementation id: real
// widgets, children of their window's host at the pane's port frame, clipped to what the
// pane's superviews reveal (a scroller's frame). Unknown ids get a plain implementation
// that draws nothing. Toolkit code registers its own ids.
class CQtControlImpFactory : public CHeadlessControlImpFactory
{
public:
    CQtControlImpFactory();
};
