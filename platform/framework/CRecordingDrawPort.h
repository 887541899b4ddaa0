#pragma once

#include "platform/framework/CBasicDrawPort.h"

#include <string>
#include <vector>

// One drawing call as a recording port saw it, with the port's state at the call.
struct SDrawRecord
{
    enum class EKind
    {
        Line,
        Shape,
        Text,
    };
    EKind kind = EKind::Line;

    SPoint32 from; // lines
    SPoint32 to;

    EShapeVerb verb = EShapeVerb::Frame; // shapes
    SShape shape;
    SPattern fillPattern; // EShapeVerb::Fill only

    std::string text; // texts (Mac Roman)
    SRect32 box;
    STextStyle style;
    RGBColor textColor;
    EJustification justification = EJustification::Left;
    double angle = 0.0;
    SRect32 extent; // what the text covers

    SColorPenState state;
    SPoint32 origin;
    SRect32 clip;
};

// A port that draws nothing and keeps every drawing call, for tests and for pictures that
// are recorded once and drawn again later (Replay).
class CRecordingDrawPort : public CBasicDrawPort
{
public:
    explicit CRecordingDrawPort(const SRect32& portBounds = {0, 0, 1024, 1024}) : CBasicDrawPort(portBounds) {}

    const std::vector<SDrawRecord>& Records() const { return mRecords; }
    void Clear() { mRecords.clear(); }

    // Draws the recorded calls into another port, each with its recorded pen, colours,
    // origin and clip; the target's own state is restored afterwards.
    void Replay(IDrawPort& target) const;
    // The same in the target's own origin, clipped to the target's clip and each record's:
    // a picture recorded in a pane's local coordinates drawn into that pane.
    void ReplayInPlace(IDrawPort& target) const;

protected:
    void StdLine(SPoint32 from, SPoint32 to) override;
    void StdShape(EShapeVerb verb, const SShape& shape, const SPattern* fillPattern) override;
    void StdText(std::string_view macRomanText, const SRect32& box, const STextStyle& style, const RGBColor& color,
                 EJustification justification, double angle, const STextBoxLayout& layout) override;

private:
    SDrawRecord NewRecord(SDrawRecord::EKind kind) const;

    std::vector<SDrawRecord> mRecords;
};
