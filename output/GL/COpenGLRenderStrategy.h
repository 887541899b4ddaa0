#pragma once

#include "Source/Elements/Rendering/CRenderStrategy.h"

#include <cstddef>
#include <memory>

class COpenGLCurveRenderer;
class COpenGLFlextrackRenderer;
class COpenGLOvalRenderer;
class COpenGLPolyRenderer;
class COpenGLStraightRenderer;
class COpenGLTextRenderer;
class COpenGLTextTextures;
class IGLCalls;

// The render strategy of the 3D view: builds every component as solid geometry through the GL
// calls it is given (trackbed and rails, slabs, disks, text quads). The drawing options carry a
// COpenGLRenderOptions; without one a renderer stops with a fatal report.
//
// Texts become textures. They are uploaded outside the display list that binds them:
//     strategy.BeginElementsBuild();          // deletes the textures of the last build
//     gl.NewList(list);
//     strategy.BeginListContents();           // materials as colours from here
//     ...render every element...
//     strategy.EndListContents();
//     gl.EndList();
//     strategy.EndElementsBuild();            // uploads this build's text pictures
// Between BeginListContents and EndListContents every material the renderers set is given as
// the current colour with colour material on: Mesa keeps a material per vertex in a display
// list (front and back, ambient and diffuse: 16 floats), a colour in 4, so the list holds less
// than half the bytes and compiles faster, the more so the larger the layout. The lighting gets
// the same inputs. Colour material is off again after EndListContents, the material left at
// the last colour, as the last material call would leave it. A long list is closed into pieces
// of a bounded number of vertices on the way, so that it costs per vertex what a short one does.
// The strategy owns its renderers and its text textures; its destructor deletes the textures,
// so the context must be current then (or ForgetTextures called when it is gone).
class COpenGLRenderStrategy : public CRenderStrategy
{
public:
    explicit COpenGLRenderStrategy(IGLCalls& gl);
    ~COpenGLRenderStrategy() override;

    void BeginElementsBuild();
    void EndElementsBuild();
    // Called inside the elements list, before the first element and after the last.
    void BeginListContents();
    void EndListContents();
    // The context went away with its textures (Qt replaced it): drops the names undeleted.
    void ForgetTextures();
    // Texture names held for the texts of the last build.
    std::size_t GetTextTextureCount() const;

private:
    class CMaterialsAsColours;

    IGLCalls& mGL;
    std::unique_ptr<CMaterialsAsColours> mCalls;
    std::unique_ptr<COpenGLTextTextures> mTextures;
    std::unique_ptr<COpenGLStraightRenderer> mStraight;
    std::unique_ptr<COpenGLCurveRenderer> mCurve;
    std::unique_ptr<COpenGLFlextrackRenderer> mFlextrack;
    std::unique_ptr<COpenGLPolyRenderer> mPoly;
    std::unique_ptr<COpenGLOvalRenderer> mOval;
    std::unique_ptr<COpenGLTextRenderer> mText;
};
