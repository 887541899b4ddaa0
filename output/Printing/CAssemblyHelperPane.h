#pragma once

#include "platform/framework/LPane.h"

#include <string>

// One assembly mark: a circle across the edge two pages share, each half showing the number
// of the page glued on at that edge; the two quarters the edge cuts are painted black.
class CAssemblyHelperPane : public LPane
{
public:
    static constexpr const char* kFontFamily = "Lucida Grande";

    CAssemblyHelperPane(const SPaneInfo& paneInfo, int thisPage, int otherPage, bool horizontalEdge);
    ~CAssemblyHelperPane() override;

    int GetThisPage() const { return mThisPage; }
    int GetOtherPage() const { return mOtherPage; }
    bool IsHorizontalEdge() const { return mHorizontalEdge; }
    // Set by each drawing: a quarter of the mark's height, in printer dots.
    std::int16_t GetFontSize() const { return mFontSize; }

protected:
    void DrawSelf() override;
    void ActivateSelf() override { Refresh(); }

private:
    void DrawNumber(std::int32_t x, std::int32_t baseline, std::int32_t width, const std::string& text);

    bool mHorizontalEdge;
    int mOtherPage;
    int mThisPage;
    std::int16_t mFontSize = 0;
};
