#include "platform/framework/CRecordingDrawPort.h"

#include "platform/framework/URect32.h"
#include "platform/framework/UTextBox.h"

SDrawRecord CRecordingDrawPort::NewRecord(SDrawRecord::EKind kind) const
{
    SDrawRecord record;
    record.kind = kind;
    record.state = GetColorPenState();
    record.origin = GetOrigin();
    record.clip = GetClipRect();
    return record;
}

void CRecordingDrawPort::StdLine(SPoint32 from, SPoint32 to)
{
    SDrawRecord record = NewRecord(SDrawRecord::EKind::Line);
    record.from = from;
    record.to = to;
    mRecords.push_back(std::move(record));
}

void CRecordingDrawPort::StdShape(EShapeVerb verb, const SShape& shape, const SPattern* fillPattern)
{
    SDrawRecord record = NewRecord(SDrawRecord::EKind::Shape);
    record.verb = verb;
    record.shape = shape;
    if (fillPattern) {
        record.fillPattern = *fillPattern;
    }
    mRecords.push_back(std::move(record));
}

void CRecordingDrawPort::StdText(std::string_view macRomanText, const SRect32& box, const STextStyle& style,
                                 const RGBColor& color, EJustification justification, double angle,
                                 const STextBoxLayout& layout)
{
    SDrawRecord record = NewRecord(SDrawRecord::EKind::Text);
    record.text = std::string(macRomanText);
    record.box = box;
    record.style = style;
    record.textColor = color;
    record.justification = justification;
    record.angle = angle;
    record.extent = UTextBox::Extent(layout, {box.left, box.top}, angle);
    mRecords.push_back(std::move(record));
}

namespace
{
void DrawRecord(IDrawPort& target, const SDrawRecord& r)
{
    switch (r.kind) {
    case SDrawRecord::EKind::Line:
        target.MoveTo(r.from.h, r.from.v);
        target.LineTo(r.to.h, r.to.v);
        break;
    case SDrawRecord::EKind::Shape:
        if (r.verb == EShapeVerb::Fill) {
            target.FillShape(r.shape, r.fillPattern);
        } else {
            target.DrawShape(r.verb, r.shape);
        }
        break;
    case SDrawRecord::EKind::Text:
        target.DrawTextBox(r.text, r.box, r.style, r.textColor, r.justification, r.angle);
        break;
    }
}
} // namespace

void CRecordingDrawPort::Replay(IDrawPort& target) const
{
    SColorPenState savedState = target.GetColorPenState();
    SPoint32 savedOrigin = target.GetOrigin();
    SRect32 savedClip = target.GetClipRect();
    for (const SDrawRecord& r : mRecords) {
        target.SetColorPenState(r.state);
        target.SetOrigin(r.origin.h, r.origin.v);
        target.SetClipRect(r.clip);
        DrawRecord(target, r);
    }
    target.SetColorPenState(savedState);
    target.SetOrigin(savedOrigin.h, savedOrigin.v);
    target.SetClipRect(savedClip);
}

void CRecordingDrawPort::ReplayInPlace(IDrawPort& target) const
{
    SColorPenState savedState = target.GetColorPenState();
    SRect32 savedClip = target.GetClipRect();
    for (const SDrawRecord& r : mRecords) {
        const SRect32 clip = URect32::Intersection(savedClip, r.clip);
        if (clip.IsEmpty()) {
            continue;
        }
        target.SetColorPenState(r.state);
        target.SetClipRect(clip);
        DrawRecord(target, r);
    }
    target.SetColorPenState(savedState);
    target.SetClipRect(savedClip);
}
