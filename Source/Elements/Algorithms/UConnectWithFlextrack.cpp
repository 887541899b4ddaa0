/*
 * Joins two track ends with one piece of flex track. ConnectJointsWithFlextrack first computes a
 * bare curve between the joints, an S for nearly opposite ends and a single bend otherwise. The
 * curve's gauge and length then select pieces from the track libraries, the user picks one or the
 * generic piece, and the choice takes over the curve's points. Finally the piece gets the grade
 * between the two ends and goes to the canvas appender. The curve is held in worksheet coordinates
 * until its element is aligned, and its points run from the first joint to the second, an order
 * the later steps rely on.
 */
#include "Source/Elements/Algorithms/UConnectWithFlextrack.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/BuildingBlocks/CJoint.h"
#include "Source/Elements/Algorithms/ICanvasAppender.h"
#include "Source/Elements/Algorithms/IFlexTrackChooser.h"
#include "Source/Elements/Utilities/UElementDescriptionGenerator.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Elements/Utilities/UElementNameGenerator.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/LayoutIds.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "Source/Utilities/Geometry/UGrades.h"
#include "Source/Utilities/Geometry/UPointVec.h"
#include "foundation/CErr/CErr.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/system/MacRoman.h"

#include <algorithm>
#include <cmath>

namespace
{
// Ends whose directions are within this of opposite (degrees) are joined by an S.
constexpr double kParallelLimit = 15.0;
// Ends closer than this (mm) lie on each other: no curve joins them.
constexpr double kMinDistance = 0.01;
// Rays whose directions differ by less than this (the sine of the angle between them)
// never meet.
constexpr double kParallelRays = 1e-9;
constexpr double kGaugeTolerance = 0.01;

// The point at distance d from the joint, away from its own piece.
CPoint Ahead(const CJoint& j, double d)
{
    // Starts with a point at distance d along x and turns it about the joint: for a joint at 0
    // degrees it ends at x - d, for one at 180 at x + d.
    const CPoint& p = j.GetAbsolutePos();
    CPoint q(p.x + d, p.y, p.z);
    q.Rotate(p, j.GetAngle() + 180.0);
    return q;
}

std::unique_ptr<CFlexTrackBIG> NewFlexTrack(const CJoint& a, const CJoint& b, double maxLength, double gauge,
                                            double trackbedWidth, SInt32 midRail)
{
    auto f = std::make_unique<CFlexTrackBIG>();
    f->SpecifyFlexGeometry(0.0, 0.0, a.GetAbsolutePos(), b.GetAbsolutePos(), maxLength, gauge, trackbedWidth, true,
                           true);
    f->SetMidRailFlag(midRail);
    return f;
}

// Whole hundreds of millimetres of 1.25 times the distance.
double RoughMaxLength(double dist)
{
    // A distance of 500 gives 625, cut to 600; below 80 the result is 0.
    // ComputeNewConnectingFlextrack replaces this value once the real length is known.
    return 100.0 * std::trunc(1.25 * dist / 100.0);
}

CFlexTrackBIG* FirstFlexTrack(const CCompositeItemGeometry& e)
{
    // Null when the element has no track or its first track is not a flex track, so callers have
    // to test it.
    return dynamic_cast<CFlexTrackBIG*>(e.GetFirstTrackBIG());
}
} // namespace

// Returns the first refusal met on the way; a cancelled dialog and a piece that cannot be placed
// both come back as kConnectRailsNothingToConnect.
tConnectRailsRes UConnectWithFlextrack::ConnectJointsWithFlextrack(CJoint* a, CJoint* b, const CRailSet* currentRailset)
{
    tConnectRailsRes result = UConnectRails::TestJointPair(a, b);
    // Differing heights are no obstacle here, because the piece is given a grade that spans them.
    if (result != kConnectRailsOK && result != kConnectRailsHeightsDiffer) {
        return result;
    }
    // On failure result holds the reason; on success it is kConnectRailsOK, whatever the height
    // test said before.
    const std::unique_ptr<CFlexTrackBIG> flex = ComputeNewConnectingFlextrack(a, b, result);
    if (!flex) {
        return result;
    }
    const std::unique_ptr<CDDItem> pane =
        ChooseAppropriateFlexFromAllSets(b->GetOwner()->GetElement()->GetModelScale(), flex.get(), currentRailset);
    if (!pane) {
        return kConnectRailsNothingToConnect;
    }
    CCompositeItemGeometry* e = pane->GetElement();
    {
        // A throwaway copy is laid at the joint to find where the piece belongs; only its x and y
        // are taken over.
        const std::unique_ptr<CDDItem> placed = UConnectRails::AppendItem(a, 0, e, false);
        if (!placed) {
            return kConnectRailsNothingToConnect;
        }
        // The joints are defined at the new position: the grade below is taken from them.
        CPoint position = e->GetPosition();
        position.x = placed->GetElement()->GetPosition().x;
        position.y = placed->GetElement()->GetPosition().y;
        e->SetPosition(position);
        e->DefineAllJoints();
    }
    CBasicItemGeometry* track = e->GetFirstTrackBIG();
    CErr::CheckNull(track, __PRETTY_FUNCTION__, "Failed to fetch first flextrack BIG");
    // The curve was drawn from a to b, so track joint 0 takes a's height and joint 1 takes b's.
    // With ends at 0 and 12 mm the piece has to rise 12 mm, and the grade is worked out from these
    // joints.
    for (int n : {0, 1}) {
        CJoint* joint = track->GetJoint(n);
        CPoint p = joint->GetAbsolutePos();
        p.z = (n == 0 ? a : b)->GetAbsolutePos().z;
        joint->SetAbsolutePos(p);
    }
    UGrades::FixGradeForTrack(*e);
    const CGradeVector grade = e->GetGrade();
    // The appender makes its own copy, and passing the grade makes that copy keep the height of
    // the piece instead of lying level at a.
    if (!CanvasAppender::Get().AppendItem(a, 0, pane.get(), &grade)) {
        return kConnectRailsNothingToConnect;
    }
    return kConnectRailsOK;
}

// Each null return leaves its reason in result. Gauge, trackbed width and mid rail come from the
// element at b, and the caller owns the curve.
std::unique_ptr<CFlexTrackBIG> UConnectWithFlextrack::ComputeNewConnectingFlextrack(CJoint* a, CJoint* b,
                                                                                    tConnectRailsRes& result)
{
    CErr::CheckNull(a, __PRETTY_FUNCTION__, "Invalid inJt1");
    // Written with the condition so that a null b is reported like a joint without an owner,
    // instead of being dereferenced.
    CErr::CheckNull(b ? b->GetOwner() : nullptr, __PRETTY_FUNCTION__, "Invalid mItem component of inJt2");
    CErr::CheckNull(b->GetOwner()->GetElement(), __PRETTY_FUNCTION__, "Invalid geometry of inJt2->mItem");
    const CBasicItemGeometry* track = b->GetOwner()->GetElement()->GetFirstTrackBIG();
    if (!track) {
        VKUAlerts::ShowInternalError(
            "ComputeNewConnectingFlextrack() couldn't find a track component in the destination element ?!");
        result = kConnectRailsNothingToConnect;
        return nullptr;
    }
    // Ends that lie on each other leave nothing to join: the old behaviour built a piece of
    // no length from a division by zero.
    if (!(a->DistanceToJoint(b) >= kMinDistance)) {
        result = kConnectRailsNoCurve;
        return nullptr;
    }
    // How far the directions are from opposite, 0 to 180 degrees: 5 degrees either side
    // are alike (the old difference kept its sign and made 355 of -5).
    const double d = std::fabs(VKUNum::NormalizeAnglePlusMinus180(a->GetAngle() - (b->GetAngle() + 180.0)));
    // Joints at 0 and 170 degrees are 10 from opposite and get the S; 0 and 150 are 30 from it and
    // get the single bend.
    std::unique_ptr<CFlexTrackBIG> f =
        d >= kParallelLimit ? ConnectIntersectingRailsWithFlexElement(
                                  a, b, track->GetGauge(), track->GetTrackbedWidth(), track->GetMidRailFlag(), result)
                            : ConnectParallelRailsWithFlexElement(a, b, track->GetGauge(), track->GetTrackbedWidth(),
                                                                  track->GetMidRailFlag(), result);
    if (!f) {
        return nullptr;
    }
    // A curve can join both ends and still be too tight, so the bends are tested after the shape
    // is found, for both kinds.
    if (!UPointVec::HasNoSharpBends(f->GetPoints())) {
        result = kConnectRailsTooSharp;
        return nullptr;
    }
    std::vector<CPoint> outline;
    // The outline points are dropped; keep this call ahead of reading the length.
    f->DefineTrackItemOutline(1.0, 0.0, 0.0, outline);
    // A length of 523 becomes 575.3 with the addition and is cut to 570.
    const double length = f->GetTrackLength();
    // The length plus 10 %, in whole centimetres.
    f->SetMaxLength(10.0 * std::trunc((length + length * 10.0 / 100.0) / 10.0));
    result = kConnectRailsOK;
    return f;
}

std::unique_ptr<CFlexTrackBIG>
UConnectWithFlextrack::ConnectParallelRailsWithFlexElement(CJoint* a, CJoint* b, double gauge, double trackbedWidth,
                                                           SInt32 midRail, tConnectRailsRes& result)
{
    const double dist = a->DistanceToJoint(b);
    const CPoint& pa = a->GetAbsolutePos();
    const CPoint& pb = b->GetAbsolutePos();
    const CPoint v = Ahead(*a, 2.0 * dist) - pa;
    const double q = 10.0 * (v.x * (pb.x - pa.x) + v.y * (pb.y - pa.y)) / (v.x * v.x + v.y * v.y);
    // Written so that ends on each other (q not a number) are refused too.
    if (!(q < dist)) {
        result = kConnectRailsParallelFailed;
        return nullptr;
    }
    std::unique_ptr<CFlexTrackBIG> f = NewFlexTrack(*a, *b, RoughMaxLength(dist), gauge, trackbedWidth, midRail);
    CErr::CheckNull(f.get(), __PRETTY_FUNCTION__, "Failed to create CFlexTrackBIG");
    // The inner points lie straight ahead of each end, so the S leaves both tracks in line. Ends
    // 200 mm apart that face each other get theirs 60 mm from each end.
    f->SetPoints({pa, Ahead(*a, 0.3 * dist), Ahead(*b, 0.3 * dist), pb});
    result = kConnectRailsOK;
    return f;
}

std::unique_ptr<CFlexTrackBIG>
UConnectWithFlextrack::ConnectIntersectingRailsWithFlexElement(CJoint* a, CJoint* b, double gauge, double trackbedWidth,
                                                               SInt32 midRail, tConnectRailsRes& result)
{
    // Set in advance, so that each early return below already carries its reason.
    result = kConnectRailsNoCurve;
    const double dist = a->DistanceToJoint(b);
    const CPoint& pa = a->GetAbsolutePos();
    const CPoint& pb = b->GetAbsolutePos();
    // Each ray is five times the distance long, which limits how far away the two directions may
    // meet.
    const CPoint fa = Ahead(*a, 5.0 * dist);
    const CPoint fb = Ahead(*b, 5.0 * dist);
    // This is the cross product of the two rays. Divided by the product of their lengths, which is
    // reach below, it gives the sine of the angle between them, so the parallel test does not
    // depend on the distance.
    const double denominator = (fb.y - pb.y) * (fa.x - pa.x) - (fb.x - pb.x) * (fa.y - pa.y);
    // Parallel rays never meet (the old behaviour divided by zero); the test also refuses
    // ends on each other, where both rays have no length.
    const double reach = 25.0 * dist * dist;
    if (!(std::fabs(denominator) > kParallelRays * reach)) {
        return nullptr;
    }
    // t is the place of the meeting point along a's ray. With a at (0, 0) looking along x and b at
    // (80, 60) looking down y, the distance is 100, t is -40000 / -250000 = 0.16, and 0.16 of 500
    // puts the point at (80, 0).
    const double t = ((pa.y - pb.y) * (fb.x - pb.x) - (pa.x - pb.x) * (fb.y - pb.y)) / denominator;
    // Behind a, or beyond the end of its ray, there is no usable bend; a t that is not a number
    // fails too.
    if (!(t > 0.0 && t < 1.0)) {
        return nullptr;
    }
    const CPoint meeting = pa + (fa - pa) * t;
    // A meeting point on an end would give the curve a leg of no length and no direction.
    if (!(meeting.CalcDistance2D(pa) >= kMinDistance && meeting.CalcDistance2D(pb) >= kMinDistance)) {
        return nullptr;
    }
    // The rough length is raised to at least 100, as it would be 0 for close ends.
    std::unique_ptr<CFlexTrackBIG> f =
        NewFlexTrack(*a, *b, std::max(100.0, RoughMaxLength(dist)), gauge, trackbedWidth, midRail);
    CErr::CheckNull(f.get(), __PRETTY_FUNCTION__, "Failed to create CFlexTrackBIG");
    f->SetPoints({pa, meeting, pb});
    // The points are worksheet coordinates already, so the joints are defined with no offset,
    // angle or grade. They can then be compared with a and b directly, which confirms that the
    // curve runs out of both ends the right way.
    f->DefineJoints(CPoint::ZeroPos, 0.0, CGradeVector(), 1);
    if (!f->GetJoint(0)->AppropriateAngleForConnection(a) || !f->GetJoint(1)->AppropriateAngleForConnection(b)) {
        return nullptr;
    }
    result = kConnectRailsOK;
    return f;
}

std::unique_ptr<CDDItem> UConnectWithFlextrack::ChooseAppropriateFlexFromAllSets(tModelScale scale,
                                                                                 const CFlexTrackBIG* flex,
                                                                                 const CRailSet* currentRailset)
{
    CErr::CheckNull(flex, __PRETTY_FUNCTION__, "No flex track to choose for");
    std::vector<std::unique_ptr<CCompositeItemGeometry>> candidates;
    // The length needed was worked out with the curve, so flex must have come through
    // ComputeNewConnectingFlextrack first.
    FindFlextracksInAllSets(candidates, scale, flex->GetGauge(), flex->GetTrackLength());
    const std::unique_ptr<CCompositeItemGeometry> element =
        HandleDialog_ChooseFromFlextracks(candidates, flex, scale, currentRailset);
    if (!element) {
        return nullptr;
    }
    auto pane = std::make_unique<CDDItem>(nullptr, element->GetPosition().x, element->GetPosition().y, element.get());
    CErr::CheckNull(pane.get(), __PRETTY_FUNCTION__, "Can't create CDDItem");
    return pane;
}

// Appends to out without clearing it. The matches of one library stay next to each other, which
// the dialog needs for its separators.
void UConnectWithFlextrack::FindFlextracksInAllSets(std::vector<std::unique_ptr<CCompositeItemGeometry>>& out,
                                                    tModelScale scale, double gauge, double minLength)
{
    std::vector<const tRSDiskEntry*> entries;
    CRailsetFolder::Instance()->GetRailsetEntries(entries, scale, kRSContentTracks);
    for (const tRSDiskEntry* entry : entries) {
        CRailSet library(entry->file);
        const int loaded = library.Load();
        if (!CRailSet::IsRead(loaded)) {
            // A library that cannot be read is skipped, and the search goes on with the others.
            continue;
        }
        const CRailSet::Elements& elements = library.GetElements();
        for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
            const CCompositeItemGeometry* e = it->get();
            CErr::CheckNull(e, __PRETTY_FUNCTION__, "Failed to fetch geometry from railset");
            // Only a piece whose first track is the flex track can take the curve.
            const CFlexTrackBIG* f = FirstFlexTrack(*e);
            // f is tested before it is used, and the piece must allow more than the curve's
            // length: for 523 mm a piece of at most 500 is left out.
            if (UElementInspector::HasFlexComponent(e) && f && std::fabs(f->GetGauge() - gauge) <= kGaugeTolerance &&
                f->GetMaxLength() > minLength) {
                // The library lives only for this round of the loop, so the candidate has to be a
                // copy.
                out.push_back(std::make_unique<CCompositeItemGeometry>(e));
            }
        }
    }
}

std::unique_ptr<CCompositeItemGeometry> UConnectWithFlextrack::HandleDialog_ChooseFromFlextracks(
    const std::vector<std::unique_ptr<CCompositeItemGeometry>>& candidates, const CFlexTrackBIG* flex,
    tModelScale scale, const CRailSet* currentRailset)
{
    CErr::CheckNull(flex, __PRETTY_FUNCTION__, "No flex track to choose for");
    const SInt32 unit = UUnits::GetPreferredUnit();
    const std::string caption =
        VKUStr::FormatIndString(kFlexCandidatesCaption, URailConstants::GetModelScaleTxt(scale, false).c_str(),
                                UUnits::MM2Unit(unit, flex->GetTrackLength()), UUnits::GetUnitStr(unit, true).c_str());

    // The pop-up: the generic flex track, then the candidates, each library's after a separator.
    std::vector<SFlexTrackChoice> items = {
        {MacRoman::ToUtf8(VKUStr::GetCStrFromIndString(kFlexGenericName)), "", false}};
    // Runs parallel to items, index for index. The generic entry and the separators hold null, so
    // choosing either leads to the generic piece; push to both lists together.
    std::vector<const CCompositeItemGeometry*> itemElements = {nullptr};
    // Cut to the length allowed for the library name in an element, so that a longer name can
    // still match.
    const std::string current =
        currentRailset ? currentRailset->GetName().substr(0, CRailSet::kElementRailsetNameLength) : std::string();
    int preselected = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const CCompositeItemGeometry* c = candidates[i].get();
        // The test for the first candidate comes first and keeps the look back at i - 1 in range.
        if (i == 0 || c->GetRailsetName() != candidates[i - 1]->GetRailsetName()) {
            items.push_back({"", "", true});
            itemElements.push_back(nullptr);
        }
        // 0 means no match so far, so the first piece of the current library wins. The index
        // counts items, not candidates: with two pieces of library A and then one of B, the
        // entries are generic, separator, A, A, separator, B, and B is preselected as 5.
        if (preselected == 0 && currentRailset && c->GetRailsetName() == current) {
            preselected = static_cast<int>(items.size());
        }
        const std::string description = VKUStr::FormatIndString(
            kFlexCandidateText, c->GetName().c_str(), c->GetRailsetName().c_str(), c->GetDescription().c_str());
        items.push_back(
            {MacRoman::ToUtf8(c->GetRailsetName() + " :  " + c->GetName()), MacRoman::ToUtf8(description), false});
        itemElements.push_back(c);
    }

    const std::optional<int> chosen =
        FlexTrackChooser::Get().ChooseFlexTrack(MacRoman::ToUtf8(caption), items, preselected);
    if (!chosen) {
        return nullptr;
    }
    // The sign is tested before the cast; an index out of range counts as the generic piece.
    const CCompositeItemGeometry* candidate =
        *chosen >= 0 && static_cast<std::size_t>(*chosen) < itemElements.size() ? itemElements[*chosen] : nullptr;
    if (!candidate) {
        std::unique_ptr<CCompositeItemGeometry> generic = CreateGenericItemFromFlextrack(flex, scale);
        CErr::CheckNull(generic.get(), __PRETTY_FUNCTION__, "Can't create CIG");
        return generic;
    }
    // A copy is reshaped, so the candidate list stays as it was.
    auto piece = std::make_unique<CCompositeItemGeometry>(candidate);
    CErr::CheckNull(piece.get(), __PRETTY_FUNCTION__, "Failed to clone libraries geometry");
    CFlexTrackBIG* f = FirstFlexTrack(*piece);
    CErr::CheckNull(f, __PRETTY_FUNCTION__, "Failed to fetch first flextrack BIG");
    // The piece takes the curve in worksheet coordinates, then its frame starts at its box again.
    piece->SetAngle(0.0);
    // A leftover angle or offset would turn or shift points that are already in worksheet
    // coordinates.
    f->SetAngle(0.0);
    f->SetItemXOffset(0.0);
    f->SetItemYOffset(0.0);
    f->SetPoints(flex->GetPoints());
    piece->AlignComponentsLeftTop(nullptr);
    return piece;
}

// Wraps a copy of the curve in a new element; flex stays with the caller.
std::unique_ptr<CCompositeItemGeometry> UConnectWithFlextrack::CreateGenericItemFromFlextrack(const CFlexTrackBIG* flex,
                                                                                              tModelScale scale)
{
    CErr::CheckNull(flex, __PRETTY_FUNCTION__, "No flex track for a generic element");
    auto e = std::make_unique<CCompositeItemGeometry>();
    CErr::CheckNull(e.get(), __PRETTY_FUNCTION__, "Failed to create CCompositeItemGeometry instance");
    std::unique_ptr<CBasicItemGeometry> component = std::make_unique<CFlexTrackBIG>(flex);
    e->AppendBIG(component);
    // The points still lie in worksheet coordinates, so the element's frame is brought to them, as
    // for a library piece.
    e->AlignComponentsLeftTop(nullptr);
    e->SetModelScale(scale);
    const SInt32 unit = UUnits::GetPreferredUnit();
    // Name and description give the maximum length, which includes the addition, not the length of
    // the curve itself.
    e->SetName(UElementNameGenerator::GetGenericFlexElementName(unit, flex->GetMaxLength()));
    e->SetDescription(UElementDescriptionGenerator::GetGenericFlexElementDescription(unit, flex->GetMaxLength()));
    return e;
}
