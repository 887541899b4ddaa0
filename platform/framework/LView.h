#pragma once

#include "platform/framework/LPane.h"
#include "platform/framework/TOwnedPtrSet.h"

#include <cstddef>
#include <memory>
#include <vector>

struct SViewInfo
{
    SDimension32 imageSize{};
    SPoint32 scrollPosition{}; // the frame's top-left in image coordinates
};

// A pane with an image (possibly larger than its frame, scrolled under it) and ordered
// subpanes placed in that image. Subpanes are numbered from 1, drawn from first to last
// (the last on top) and hit-tested from last to first.
//
// A view owns the subpanes it adopts and only shows those it is given by AddSubPane:
// those belong to someone else (the worksheet owns its element panes), and a view that
// is destroyed first leaves them in no view.
class LView : public LPane
{
public:
    LView();
    LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    ~LView() override;

    // Puts the pane last without taking ownership. A pane taken from another view keeps
    // its owner: a pane that view owned is owned by this one. Views override this to
    // choose another place.
    virtual void AddSubPane(LPane* subPane);
    // Puts the pane last (through AddSubPane) and owns it.
    void AdoptSubPane(std::unique_ptr<LPane> subPane);
    // Takes the pane out; hands back ownership when this view owned it, else null.
    std::unique_ptr<LPane> RemoveSubPane(LPane* subPane);
    // RemoveSubPane for many panes in one pass over the subpanes; the ones this view owned
    // are handed back.
    std::vector<std::unique_ptr<LPane>> RemoveSubPanes(const std::vector<LPane*>& subPanes);
    bool OwnsSubPane(const LPane* subPane) const;

    const std::vector<LPane*>& GetSubPanes() const { return mSubPanes; }
    std::int32_t CountSubPanes() const { return std::int32_t(mSubPanes.size()); }
    // Index from 1; 0 when the pane is not a subpane of this view.
    std::int32_t GetSubPaneIndex(const LPane* subPane) const;
    // Null outside 1 ... CountSubPanes().
    LPane* GetSubPaneAt(std::int32_t index) const;
    // Moves the subpane at fromIndex so that it ends up at toIndex; false (and nothing
    // moved) when an index is outside 1 ... CountSubPanes().
    bool MoveSubPane(std::int32_t fromIndex, std::int32_t toIndex);

    // The topmost visible subpane hit by the port point, or null.
    LPane* FindSubPaneHitBy(std::int32_t h, std::int32_t v) const;
    // The subpanes, in their order, whose frame meets the area (image coordinates).
    std::vector<LPane*> FindSubPanesMeeting(const SRect32& imageArea) const;
    // The topmost visible subpane that contains the port point, or null.
    LPane* FindShallowSubPaneContaining(std::int32_t h, std::int32_t v) const;
    LPane* FindDeepSubPaneContaining(std::int32_t h, std::int32_t v) const override;
    LPane* FindPaneByID(PaneIDT paneID) override;

    // Image and scrolling
    SDimension32 GetImageSize() const { return mImageSize; }
    SPoint32 GetScrollPosition() const { return mScrollPosition; }
    // The image's top-left in port coordinates.
    SPoint32 GetImageLocation() const
    {
        UpdateGeometry();
        return mImageLocation;
    }
    void ResizeImageTo(std::int32_t width, std::int32_t height, bool refresh);
    virtual void ResizeImageBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh);
    // Scrolls so that the frame's top-left shows the image point (left, top).
    void ScrollImageTo(std::int32_t left, std::int32_t top, bool refresh);
    virtual void ScrollImageBy(std::int32_t dh, std::int32_t dv, bool refresh);
    // Scrolls at most as far as the image reaches (never beyond its edges in the
    // direction of the scroll); false when nothing moved.
    bool ScrollPinnedImageBy(std::int32_t dh, std::int32_t dv, bool refresh);

    // A view's local coordinates are its image coordinates. Inline: drawing converts every
    // point it draws.
    void ImageToLocalPoint(const SPoint32& imagePoint, SPoint32& outLocalPoint) const { outLocalPoint = imagePoint; }
    void LocalToImagePoint(const SPoint32& localPoint, SPoint32& outImagePoint) const { outImagePoint = localPoint; }
    void PortToLocalPoint(SPoint32& ioPoint) const override;
    void LocalToPortPoint(SPoint32& ioPoint) const override;

    // Draws itself, then in order every subpane whose frame meets the update rectangle
    // within this view's revealed rectangle (the others would draw nothing).
    void Draw(const SRect32* updatePortRect) override;
    // The topmost subpane hit takes the click (or the cursor); else the view itself.
    void Click(SMouseDownEvent& mouseDown) override;
    // To the subpane a click there would go to.
    bool ClickToDragOnly(const SMouseDownEvent& mouseDown) override;
    void AdjustMouse(const SPoint32& portPoint, const EventRecord& event) override;

    void MoveBy(std::int32_t dh, std::int32_t dv, bool refresh) override;
    void ResizeFrameBy(std::int32_t dWidth, std::int32_t dHeight, bool refresh) override;
    void AdaptToSuperScroll(std::int32_t dh, std::int32_t dv) override;

protected:
    void StatesChanged() override;
    void SuperViewChanged() override;
    // The image of the subview was resized or scrolled (a scroller's bars follow it).
    virtual void SubImageChanged(LView* subView) {}

private:
    friend class LPane;
    struct SSubPaneIndex;

    // The view's revealed rectangle, which cuts its subpanes'.
    const SRect32& GetRevealedRectForSubPanes() const
    {
        UpdateGeometry();
        return mRevealed;
    }
    // Works out the image location and the revealed rectangle again after a change of
    // geometry anywhere: every pane of a repaint asks for its view's, many times over.
    void UpdateGeometry() const
    {
        if (mGeometrySeen != GeometryChanges()) {
            RecalcGeometry();
        }
    }
    void RecalcGeometry() const;

    // A subpane being destroyed leaves without deleting anything.
    void ForgetSubPane(LPane* subPane);
    bool IsSelfOrSuperView(const LPane* pane) const;
    // The subpanes or their order changed.
    void SubPanesChanged();
    // A subpane's frame changed (moved or resized).
    void SubPaneFrameChanged(const LPane* subPane);
    // The subpanes from index `from` on (from 0) whose frame meets the area (port
    // coordinates), one after another.
    void DrawSubPanesInOrder(std::size_t from, const SRect32& area, const SRect32* updatePortRect);
    // The index of the subpanes' frames when there are many and it is (or is now) up to
    // date; else null, and they are looked at one by one.
    SSubPaneIndex* UsableSubPaneIndex() const;
    // The topmost visible subpane for which isIn(pane) holds, looking only at those whose
    // frame holds the port point.
    template <class Test> LPane* FindTopmostSubPane(std::int32_t h, std::int32_t v, Test isIn) const;

    std::vector<LPane*> mSubPanes;
    TOwnedPtrSet<LPane> mOwnedSubPanes;
    SDimension32 mImageSize;
    SPoint32 mScrollPosition;
    // Where the subpanes lie, for drawing a small part of a view with many of them and for
    // hit-testing them; made when asked for with no change to the subpanes since the time
    // before, so that panes being dragged do not rebuild it at every paint.
    mutable std::unique_ptr<SSubPaneIndex> mSubPaneIndex;
    // Valid while GeometryChanges() is mGeometrySeen (0: never worked out).
    mutable std::uint64_t mGeometrySeen = 0;
    mutable SPoint32 mImageLocation;
    mutable SRect32 mRevealed;
    mutable bool mSubPanesChangedSinceDraw = true;
};
