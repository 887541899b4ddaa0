#pragma once

#include <QCursor>

#include <cstdint>
#include <map>

template <class T> class TNeverDestroyed;

// Sets the mouse cursor of the window under the mouse: the program's own cursors (PNG
// files in the bundle's "Cursors" folder, named by their number, with the hot spot in the
// file's "HotSpot" text "x,y") and the theme cursors of the old platform as Qt's.
class CQVMouseCursor
{
public:
    static CQVMouseCursor& Instance();

    // An unknown or unreadable cursor shows the arrow.
    void SetColorCursor(std::int16_t cursorID);
    void SetThemeCursor(std::int32_t themeCursor);

    // The cursor set last.
    const QCursor& GetCurrent() const { return mCurrent; }
    // The Qt shape of a theme cursor (the arrow for numbers it does not know).
    static Qt::CursorShape ThemeCursorShape(std::int32_t themeCursor);

private:
    friend class TNeverDestroyed<CQVMouseCursor>;
    CQVMouseCursor() = default;
    void Apply(const QCursor& cursor);

    std::map<std::int16_t, QCursor> mLoaded;
    QCursor mCurrent;
};
