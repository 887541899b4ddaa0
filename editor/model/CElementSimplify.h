#pragma once

class CCompositeItemGeometry;

// The element-simplify tool (command 4019) without its window: its one option, kept between
// dialogs.
class CElementSimplify
{
public:
    static CElementSimplify& Instance();

    bool GetMergeLines() const { return mMergeLines; }
    void SetMergeLines(bool merge) { mMergeLines = merge; }
    // OK or Cancel. Cancel: false. OK: connected lines are merged when the option is on; true.
    bool End(bool ok, CCompositeItemGeometry& element);

private:
    bool mMergeLines = true;
};
