#pragma once

#include "platform/framework/CDrawImage.h"
#include "platform/system/services/IIconPlotter.h"

#include <array>
#include <cstdint>

template <class T> class TNeverDestroyed;

// The program's small icons (lock mark, element handles, turn arrows), loaded once from the
// bundle's "Icons" folder and plotted into drawing ports, each filling its rectangle. The
// model plots them through IIconPlotter once Install has run.
class CQVIconFactory : public IIconPlotter
{
public:
    // The first call loads the icons; a missing or unreadable one is shown and, once all
    // were tried, ends the program.
    static CQVIconFactory& Instance();
    // Makes the factory the model's icon plotter.
    static void Install();

    // Without a port or for an unknown id nothing is drawn. transform kTransformDisabled dims the icon; the alignment
    // is the rectangle's (icons fill it).
    void PlotIcon(std::int32_t iconId, const SRect32& box, std::int32_t transform, std::int32_t alignment,
                  IDrawPort* port) override;

    // The icon of an id, or null.
    const CDrawImage* GetIcon(std::int32_t iconId) const;

    static constexpr std::int32_t kIconCount = 5;
    static constexpr std::int32_t kTransformDisabled = 1;
    // The icon files by id, as the program names them; each is read as the PNG of its name.
    static const std::array<const char*, kIconCount> kIconFiles;

private:
    friend class TNeverDestroyed<CQVIconFactory>;
    CQVIconFactory();

    std::array<CDrawImage, kIconCount> mIcons;
};
