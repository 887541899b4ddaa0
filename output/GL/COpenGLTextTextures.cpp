/*
 * Keeps the texture names and the waiting pixels in two lists: Add fills both, UploadPending
 * empties only the pixels, and DeleteAll and Forget empty both, the latter without calling OpenGL.
 */
#include "output/GL/COpenGLTextTextures.h"

#include "output/GL/IGLCalls.h"

COpenGLTextTextures::~COpenGLTextTextures()
{
    DeleteAll();
}

unsigned COpenGLTextTextures::Add(int width, int height, std::vector<std::uint32_t> pixels)
{
    const unsigned name = mGL.GenTexture();
    mNames.push_back(name);
    mPending.push_back(Pending{name, width, height, std::move(pixels)});
    return name;
}

void COpenGLTextTextures::UploadPending()
{
    for (const Pending& pending : mPending) {
        mGL.BindTexture(pending.name);
        mGL.TexImageARGB32(pending.width, pending.height, pending.pixels.data());
    }
    // With nothing queued no call is made, so the current binding stays as it was.
    if (!mPending.empty()) {
        mGL.BindTexture(0);
    }
    mPending.clear();
}

void COpenGLTextTextures::DeleteAll()
{
    for (unsigned name : mNames) {
        mGL.DeleteTexture(name);
    }
    Forget();
}

void COpenGLTextTextures::Forget()
{
    mNames.clear();
    mPending.clear();
}
