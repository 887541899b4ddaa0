#pragma once

#include <cstdint>
#include <vector>

class IGLCalls;

// The textures of the texts of one elements list. A display list must not hold the uploads
// (each replay would upload again), so a text takes its texture name while the list is
// compiled, the list binds it, and the pixels wait here until UploadPending runs after the
// list has ended. The names live until the next build (DeleteAll) or until the owner goes.
class COpenGLTextTextures
{
public:
    explicit COpenGLTextTextures(IGLCalls& gl) : mGL(gl) {}
    COpenGLTextTextures(const COpenGLTextTextures&) = delete;
    COpenGLTextTextures& operator=(const COpenGLTextTextures&) = delete;
    ~COpenGLTextTextures();

    // A new texture name for width x height pixels (host-order 0xAARRGGBB, rows packed).
    unsigned Add(int width, int height, std::vector<std::uint32_t> pixels);
    // Uploads what Add queued, each into its texture, and leaves no texture bound.
    void UploadPending();
    void DeleteAll();
    // The context is gone and its names with it: nothing to delete.
    void Forget();
    std::size_t Count() const { return mNames.size(); }

private:
    struct Pending
    {
        unsigned name;
        int width;
        int height;
        std::vector<std::uint32_t> pixels;
    };

    IGLCalls& mGL;
    std::vector<unsigned> mNames;
    std::vector<Pending> mPending;
};
