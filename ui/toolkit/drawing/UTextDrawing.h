#pragma once

#include "platform/framework/DrawTypes.h"
#include "platform/framework/FrameworkTypes.h"

#include <cstdint>
#include <string>
#include <string_view>

class IDrawPort;

// Draws and measures text (Mac Roman) in a font given by id, size, colour, weight,
// justification and an optional clockwise rotation, into a given port or the current one.
// Font ids name families; the theme fonts are "Lucida Grande" in their sizes (drawn in
// DejaVu Sans where that family is missing, as every family that is not installed).
class UTextDrawing
{
public:
    // No rotation.
    static constexpr double kNoRotation = -9999.9;
    // Extra text-box flag: lay the text out without drawing it.
    static constexpr std::uint32_t kDontDraw = 64;
    // The old justifications: 0 and -2 flush left, 1 centred, -1 flush right.
    using Justification = std::int16_t;

    // Draws (unless flags hold kDontDraw) into port, or the current port when null, and
    // answers the pixel rectangle the text covers. Angles of 0 or less draw unrotated.
    static SRect32 DrawTextBox(std::string_view text, const SRect32& rect, std::int32_t size, std::int32_t fontID,
                               IDrawPort* port, const RGBColor& color, bool bold, Justification justification,
                               std::uint32_t flags, double angle);
    static void DrawText(std::string_view text, const SRect32& rect, std::int32_t size, std::int32_t fontID,
                         IDrawPort* port, const RGBColor& color, bool bold, Justification justification);
    static void DrawTextRotated(std::string_view text, const SRect32& rect, double angle, std::int32_t size,
                                std::int32_t fontID, IDrawPort* port, const RGBColor& color, bool bold,
                                Justification justification);
    // Into the box from baseline - size to baseline + size / 4, from h over width.
    static void DrawTextAtPoint(std::string_view text, std::int32_t h, std::int32_t baseline, std::int32_t size,
                                std::int32_t fontID, IDrawPort* port, const RGBColor& color, bool bold,
                                std::int32_t width, Justification justification);
    // The text's extent from ioRect's top-left corner (bottom and right taken as 16384):
    // ioRect becomes what the text covers; an empty text gives an empty rectangle there.
    static void MeasureText(std::string_view text, SRect32& ioRect, std::int32_t size, std::int32_t fontID, bool bold,
                            Justification justification);

    // The id of a family by its name; 0 when the machine has no such family.
    static std::int32_t FindFontID(std::string_view name);
    // The family of an id; empty for ids that name none.
    static std::string GetFontName(std::int32_t fontID);
    // The face of a theme font: "Lucida Grande"'s id for every known theme font; 0 for an
    // unknown one.
    static std::int32_t GetThemeFontID(std::int32_t themeFontID);
    // The size in points of a theme font; 0 for an unknown one.
    static std::int32_t GetThemeFontSize(std::int32_t themeFontID);
    // Whether the theme font is bold.
    static bool IsThemeFontBold(std::int32_t themeFontID);

    static EJustification ToJustification(Justification justification);
};
