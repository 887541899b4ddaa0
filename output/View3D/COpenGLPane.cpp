/*
 * Shows the layout in 3D with fixed-function OpenGL, seen by a camera made of pan, distance,
 * rotation and tilt. Base plate, terrain and elements are compiled into display lists, so a camera
 * move just replays them under new matrices, while an option that changes their content compiles
 * the list again. InitGL makes the textures and lists, and ContextReplaced makes them anew when
 * the context was exchanged. Before InitGL the option setters merely store their values. The
 * camera setters store too, and UpdateCamera brings the change to the screen. GL errors set
 * mGLError, which the session checks before running its controls.
 */
#include "output/View3D/COpenGLPane.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CDrawingOptions.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGenerator.h"
#include "Source/Elements/Utilities/UElementInspector.h"
#include "Source/Layers/CLayer.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CBundle/CQVBundle.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CPosixRandom/CPosixRandom.h"
#include "foundation/SGIImage/SGIImage.h"
#include "foundation/UUnits/UUnits.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUStr/STextKey.h"
#include "foundation/VKUStr/UDisplayFormat.h"
#include "foundation/VKUStr/VKUStr.h"
#include "output/GL/COpenGLRenderOptions.h"
#include "output/GL/COpenGLRenderStrategy.h"
#include "output/GL/CTerrainRenderer.h"
#include "output/GL/Forward/CGLForwardingCalls.h"
#include "output/View3D/View3DIds.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "ui/canvas/Painters/UColorScheme.h"
#include "ui/toolkit/dialogs/CColorPicker.h"
#include "ui/toolkit/dialogs/CProgressController.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
using TMatrix = std::array<double, 16>;

constexpr double kPi = 3.14159265358979323846;
// The vertical angle in degrees. From a distance d the camera sees a height of 2 * d * tan(20°) at
// the layout's level, so 1000 mm away shows about 728 mm.
constexpr double kFieldOfView = 40.0;
constexpr double kNearPlane = 5.0;
// The plate repeats its texture every this many millimetres.
constexpr double kTextureRepeat = 350.0;
// More grid lines than this in either direction would only fill the plate.
constexpr double kMaxGridDivisions = 10000.0;

// Matrices are column-major, as glLoadMatrixd expects: the element at a row and column has index
// column * 4 + row, which puts a translation at 12, 13 and 14.
TMatrix Identity()
{
    return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
}

// Returns a * b, so a point goes through b first and then through a.
TMatrix Multiply(const TMatrix& a, const TMatrix& b)
{
    TMatrix r{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += a[k * 4 + row] * b[column * 4 + k];
            }
            r[column * 4 + row] = sum;
        }
    }
    return r;
}

TMatrix Translation(double x, double y, double z)
{
    TMatrix m = Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// As glRotate: degrees about the axis (x, y, z).
TMatrix Rotation(double degrees, double x, double y, double z)
{
    // The formula below needs an axis of length one. An axis of all zeros would divide by zero;
    // the callers here pass unit axes.
    const double length = std::sqrt(x * x + y * y + z * z);
    x /= length;
    y /= length;
    z /= length;
    const double c = std::cos(degrees * kPi / 180.0);
    const double s = std::sin(degrees * kPi / 180.0);
    const double t = 1.0 - c;
    TMatrix m = Identity();
    m[0] = x * x * t + c;
    m[1] = y * x * t + z * s;
    m[2] = x * z * t - y * s;
    m[4] = x * y * t - z * s;
    m[5] = y * y * t + c;
    m[6] = y * z * t + x * s;
    m[8] = x * z * t + y * s;
    m[9] = y * z * t - x * s;
    m[10] = z * z * t + c;
    return m;
}

// As gluPerspective.
TMatrix Perspective(double fovY, double aspect, double zNear, double zFar)
{
    // Dividing by 360 instead of 180 takes half the angle: 40 degrees give 1 / tan(20°), about
    // 2.75.
    const double f = 1.0 / std::tan(fovY * kPi / 360.0);
    TMatrix m{};
    m[0] = f / aspect;
    m[5] = f;
    m[10] = (zFar + zNear) / (zNear - zFar);
    // With the entries at 10 and 14, depth zNear in front of the eye becomes -1 and zFar becomes
    // 1. The -1 at 11 makes the clip w the distance in front of the eye, which ProjectToPixel
    // relies on.
    m[11] = -1.0;
    m[14] = 2.0 * zFar * zNear / (zNear - zFar);
    return m;
}

void LoadMatrix(const TMatrix& m)
{
    GLdouble values[16];
    std::copy(m.begin(), m.end(), values);
    glLoadMatrixd(values);
}

// Lighting is enabled in SetUpGLState, so surfaces take their colour from the material and not
// from glColor.
void Material(const float rgba[4])
{
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, rgba);
}

// Every texture is uploaded as RGB: images of one, two or four channels are turned into
// three first (grey to grey, grey and alpha to grey, the alpha of RGBA dropped).
std::vector<std::uint8_t> ToRGB(const unsigned char* pixels, int width, int height, int components)
{
    const std::size_t count = std::size_t(width) * std::size_t(height);
    std::vector<std::uint8_t> rgb(count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = pixels + i * std::size_t(components);
        if (components >= 3) {
            rgb[i * 3] = p[0];
            rgb[i * 3 + 1] = p[1];
            rgb[i * 3 + 2] = p[2];
        } else {
            rgb[i * 3] = rgb[i * 3 + 1] = rgb[i * 3 + 2] = p[0];
        }
    }
    return rgb;
}
} // namespace

void COpenGLPane::RegisterClass()
{
    URegistrar::RegisterPaneClass(class_ID, {}, [](const SResourceObject& object, const SCreateContext& context) {
        return std::make_unique<COpenGLPane>(object.paneInfo, context.superCommander);
    });
}

COpenGLPane::COpenGLPane(const SPaneInfo& info, LCommander* superCommander, CWorksheet* worksheet)
    : GLPane(info, superCommander), mWorksheet(worksheet)
{
}

COpenGLPane::~COpenGLPane()
{
    // A drag started in ClickSelf may still be running, and the window would go on tracking a pane
    // that no longer exists.
    if (LWindow* window = GetWindow()) {
        window->StopTracking(this);
    }
    // Lists and textures die with the context; delete them while it is there.
    if (MakeCurrent()) {
        mStrategy.reset();
        DeleteLists();
        if (mInitialised) {
            glDeleteTextures(GLsizei(mTextures.size()), mTextures.data());
        }
    } else if (mStrategy) {
        // With no context to delete them in, the strategy has to drop its texture names before it
        // is destroyed as a member.
        mStrategy->ForgetTextures();
    }
}

CWorksheet* COpenGLPane::GetWorksheet() const
{
    // A worksheet given to the constructor wins; otherwise the open one is looked up at each call.
    // The result can be null, and the layout then measures 0 by 0.
    return mWorksheet != nullptr ? mWorksheet : EData.edWorksheet.get();
}

double COpenGLPane::GetLayoutWidth() const
{
    const CWorksheet* worksheet = GetWorksheet();
    return worksheet != nullptr ? double(worksheet->Settings().width) : 0.0;
}

double COpenGLPane::GetLayoutHeight() const
{
    const CWorksheet* worksheet = GetWorksheet();
    return worksheet != nullptr ? double(worksheet->Settings().height) : 0.0;
}

// --- Camera

void COpenGLPane::AdjustGLCamera(bool noReshape)
{
    mPanX = 0.0f;
    mPanY = 0.0f;
    mDistance = float(std::max(GetLayoutWidth(), GetLayoutHeight()));
    mRotation = 0.0f;
    mTilt = 0.0f;
    // InitGL passes true because it reshapes by itself right afterwards; the reset button passes
    // false and gets the new view drawn.
    if (!noReshape) {
        ReshapeWithError();
        Refresh();
    }
}

void COpenGLPane::UpdateCamera()
{
    ReshapeWithError();
    Refresh();
    UpdateNow();
}

void COpenGLPane::SetCameraPanX(float x)
{
    // Pan is measured from the layout's centre, so half the width is its edge. On a layout 3000 mm
    // wide the camera can go 1500 mm plus the margin to either side.
    const float limit = float(GetLayoutWidth() / 2.0) + kPanMargin;
    mPanX = std::clamp(x, -limit, limit);
}

void COpenGLPane::SetCameraPanY(float y)
{
    const float limit = float(GetLayoutHeight() / 2.0) + kPanMargin;
    mPanY = std::clamp(y, -limit, limit);
}

void COpenGLPane::SetCameraDistance(float distance)
{
    mDistance = std::clamp(distance, kMinDistance, kMaxDistance);
}

void COpenGLPane::SetCameraTilt(float tilt)
{
    mTilt = std::clamp(tilt, kMinTilt, kMaxTilt);
}

void COpenGLPane::SetCameraRotation(float rotation)
{
    // fmod keeps the sign, so the angle stays between -360 and 360: 365 becomes 5 and -367.2
    // becomes -7.2.
    mRotation = std::fmod(rotation, 360.0f);
}

// The order is pan x, pan y, distance, rotation, tilt. SetPOV reads the same order, and the
// session stores the vector in the worksheet, so changing it would misread cameras already kept.
// The caller must pass a vector of five, although its old values are overwritten.
void COpenGLPane::GetPOV(std::vector<float>& pov) const
{
    if (pov.size() != 5) {
        VKUAlerts::ShowInternalError("POV parameter length mismatch.");
        return;
    }
    pov = {mPanX, mPanY, mDistance, mRotation, mTilt};
}

void COpenGLPane::SetPOV(const std::vector<float>& pov)
{
    if (pov.size() != 5) {
        VKUAlerts::ShowInternalError("Wrong POV parameter size.");
        return;
    }
    mPanX = pov[0];
    mPanY = pov[1];
    mDistance = pov[2];
    mRotation = pov[3];
    mTilt = pov[4];
    ReshapeWithError();
    Refresh();
}

std::array<double, 16> COpenGLPane::ProjectionMatrix() const
{
    const double extent = std::max(GetLayoutWidth(), GetLayoutHeight());
    // Far enough that the whole layout stays in view from any camera distance, tilted or not.
    const double reach = double(mDistance) + std::hypot(GetLayoutWidth(), GetLayoutHeight()) + 200.0;
    // A 2000 x 1000 mm layout seen from 2000 mm gives a reach of about 4436, so five times the
    // longer side, 10000, wins. From 9000 mm the reach of about 11436 wins and keeps the far
    // corners from being cut off.
    const double farPlane = std::max({5.0 * extent, reach, kNearPlane * 2.0});
    return Perspective(kFieldOfView, double(mViewWidth) / double(std::max(mViewHeight, 1)), kNearPlane, farPlane);
}

std::array<double, 16> COpenGLPane::ModelViewMatrix() const
{
    // The camera looks straight down from its height; the layout turns and tilts about its
    // centre.
    TMatrix m = Translation(-mPanX, -mPanY, -mDistance);
    // Factors multiplied in later act on a point first: the layout's centre is moved to the
    // origin, then turned, then tilted, then pushed away from the camera. In another order it
    // would swing around a corner. The axis of -1 makes a positive tilt move the layout's top edge
    // away from the viewer.
    m = Multiply(m, Rotation(mTilt, -1.0, 0.0, 0.0));
    m = Multiply(m, Rotation(mRotation, 0.0, 0.0, 1.0));
    return Multiply(m, Translation(-GetLayoutWidth() / 2.0, -GetLayoutHeight() / 2.0, 0.0));
}

// Finds the pixel of the view where a layout point appears, using the same two matrices as
// DrawScene. It needs no GL context, just the view size kept by ReshapeGL.
bool COpenGLPane::ProjectToPixel(double x, double y, double z, double& outH, double& outV) const
{
    // Layout y runs down; OpenGL's up, from the plate's bottom edge.
    const TMatrix m = Multiply(ProjectionMatrix(), ModelViewMatrix());
    const double in[4] = {x, GetLayoutHeight() - y, z, 1.0};
    double clip[4] = {};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) {
            clip[row] += m[k * 4 + row] * in[k];
        }
    }
    // Clip w is the distance in front of the eye. At zero the division below fails, and behind the
    // eye it would give a mirrored point.
    if (clip[3] <= 0.0) {
        return false;
    }
    // Runs from -1 to 1 become 0 to the view's size: 0.5 in a view 800 wide is pixel 600. The
    // vertical is turned round because pixels count downwards. A point outside the view still
    // returns true, with coordinates beyond its edges.
    outH = (clip[0] / clip[3] + 1.0) / 2.0 * mViewWidth;
    outV = (1.0 - clip[1] / clip[3]) / 2.0 * mViewHeight;
    return true;
}

void COpenGLPane::ReshapeGL(int width, int height)
{
    // At least one pixel, so that the aspect ratio never becomes zero, which Perspective divides
    // by. The size is stored even if the context cannot be made current.
    mViewWidth = std::max(width, 1);
    mViewHeight = std::max(height, 1);
    if (!MakeCurrent()) {
        return;
    }
    glViewport(0, 0, mViewWidth, mViewHeight);
    glMatrixMode(GL_PROJECTION);
    LoadMatrix(ProjectionMatrix());
    glMatrixMode(GL_MODELVIEW);
    // Rotation and tilt are left out here. DrawScene pushes this matrix, loads the full
    // ModelViewMatrix for its drawing and pops back to this one.
    LoadMatrix(Translation(-mPanX, -mPanY, -mDistance));
    CheckGLErrorState("ReshapeGL");
}

void COpenGLPane::ReshapeWithError()
{
    const SDimension32 size = GetFrameSize();
    ReshapeGL(size.width, size.height);
    CheckGLErrorState("AdjustGLCamera");
}

// --- Options

void COpenGLPane::SetDarkMode(bool dark)
{
    // No list depends on dark mode: DrawScene reads the flag for the sky and the light each time
    // it draws.
    mDarkMode = dark;
    Refresh();
}

void COpenGLPane::SetGridOption(bool grid)
{
    mGridOn = grid;
    // The grid is part of the base plate's list, so that list has to be compiled again.
    CompileList(EList::BasePlate);
    Refresh();
}

void COpenGLPane::SetShowAllLayers(bool all)
{
    mAllLayers = all;
    // RenderElements tests this flag, like mOnlyTracks, while the list is being recorded; a redraw
    // alone would replay the old choice.
    CompileList(EList::Elements);
    Refresh();
}

void COpenGLPane::SetOnlyTracks(bool only)
{
    mOnlyTracks = only;
    CompileList(EList::Elements);
    Refresh();
}

void COpenGLPane::SetTerrainOn(bool on)
{
    mTerrainOn = on;
    // Terrain is built the first time it is wanted. Switching it off keeps the list and DrawScene
    // skips it, so switching it on again costs nothing.
    if (on && !HasList(EList::Terrain) && mInitialised) {
        std::int32_t current = 1;
        const std::int32_t maximum = 1;
        CProgressController progress(GetSuperCommander(), &current, &maximum, View3DIds::kProgressTitle, 0);
        progress.Update(View3DIds::kProgressTerrain);
        CompileList(EList::Terrain);
    }
    Refresh();
}

void COpenGLPane::ApplyTerrainOptions()
{
    if (HasList(EList::Terrain) && MakeCurrent()) {
        glDeleteLists(mLists[std::size_t(EList::Terrain)], 1);
        CheckGLErrorState("glDeleteLists/CompileTerrainDisplayList");
    }
    // With the number cleared, SetTerrainOn finds no list and builds one from the options read
    // below. If terrain is off, the building waits until it is switched on.
    mLists[std::size_t(EList::Terrain)] = 0;
    if (const CWorksheet* worksheet = GetWorksheet()) {
        mFineTerrain = worksheet->Settings().halfSizeTerrainGrid;
        mTerrainOption1 = worksheet->Settings().terrainCode;
        mTerrainOption2 = worksheet->Settings().terrainCode2;
    }
    SetTerrainOn(mTerrainOn);
}

void COpenGLPane::SelectBasePlateTexture(int index)
{
    // Indexes below 1 mean a plate in its plain colour; the session gets them from the first items
    // of its pop-up by subtracting 2.
    if (index < 1) {
        mTexturesOn = false;
    } else {
        const std::string name = VKUStr::GetCStrFromIndString(View3DIds::kTextureNames, index);
        if (name.empty()) {
            VKUAlerts::ShowInternalError(
                UDisplayFormat::Format("Sorry, the texture filename couldn't be loaded. (%d)", index));
            mTexturesOn = false;
            CompileList(EList::BasePlate);
            Refresh();
            return;
        }
        // The name is kept because ContextReplaced loads the file again by it. If loading fails
        // and no plate texture was loaded before, mPlatePixels is empty and DrawBasePlate falls
        // back to the plain colour.
        mPlateTextureName = name;
        LoadTexture(mPlateTextureName, mPlatePixels, 1);
        mTexturesOn = true;
    }
    CompileList(EList::BasePlate);
    Refresh();
}

// --- OpenGL set-up and drawing

void COpenGLPane::CheckGLErrorState(const char* location)
{
    if (!MakeCurrent()) {
        return;
    }
    // glGetError also clears the error it returns, so it is reported once, under the location of
    // the first check that follows it.
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) {
        return;
    }
    const char* text = reinterpret_cast<const char*>(gluErrorString(error));
    const std::string message = VKUStr::Format("OpenGL Error: \"%s\"\r(@ %s)", text != nullptr ? text : "?", location);
    CErr::MinorError(OSErr(error), "void COpenGLPane::CheckGLErrorState(char*)", message.c_str());
    mGLError = true;
}

void COpenGLPane::ContextFailed()
{
    mGLError = true;
}

void COpenGLPane::SetUpGLState()
{
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Brings normals back to unit length after a scaling matrix; otherwise scaled shapes would be
    // lit too brightly or too darkly.
    glEnable(GL_NORMALIZE);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    // Texture rows are packed: a width times three bytes need not be a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    CheckGLErrorState("Setup");
}

void COpenGLPane::InitGL()
{
    // The progress controller is given the addresses of step and maximum, so both are declared
    // before it and outlive it. Each stage sets step first and then calls Update.
    std::int32_t step = 1;
    const std::int32_t maximum = 6;
    auto progress =
        std::make_unique<CProgressController>(GetSuperCommander(), &step, &maximum, View3DIds::kProgressTitle, 0);
    CErr::CheckNull(progress.get(), "virtual void COpenGLPane::InitGL()",
                    "Failed to construct CProgressController instance");
    progress->Update(View3DIds::kProgressStart);

    SetUpGLState();
    step = 2;
    progress->Update(View3DIds::kProgressSetup);

    glGenTextures(GLsizei(mTextures.size()), mTextures.data());
    // Must be set before the texture and list calls below, since CompileList returns at once
    // without it. The destructor also takes it as the sign that there are texture names to delete.
    mInitialised = true;
    mTexturesOn = false;
    mPlateTextureName = "lawn";
    mFrameTextureName = "border_wood";
    LoadTexture(mFrameTextureName, mFramePixels, 2);
    CWorksheet* worksheet = GetWorksheet();
    SelectBasePlateTexture(worksheet != nullptr ? worksheet->Settings().texture : -1);

    // Settings stored in the layout replace what the session gave the pane earlier. Dark mode,
    // grid and all layers are not read here and keep the session's values.
    if (worksheet != nullptr) {
        mTerrainOn = worksheet->Settings().showTerrain;
        mTerrainOption1 = worksheet->Settings().terrainCode;
        mTerrainOption2 = worksheet->Settings().terrainCode2;
        mFineTerrain = worksheet->Settings().halfSizeTerrainGrid;
        mOnlyTracks = worksheet->Settings().onlyTracks3D;
    }
    AdjustGLCamera(true);
    ReshapeWithError();

    step = 3;
    progress->Update(View3DIds::kProgressPlate);
    CompileList(EList::BasePlate);
    step = 4;
    progress->Update(View3DIds::kProgressTerrain);
    if (mTerrainOn) {
        CompileList(EList::Terrain);
    }
    step = 5;
    progress->Update(View3DIds::kProgressElements);
    CompileList(EList::Elements);
    step = 6;
    progress->Update(View3DIds::kProgressDone);
}

void COpenGLPane::ContextReplaced()
{
    // The old context took the lists, the textures and the text textures with it.
    if (mStrategy) {
        mStrategy->ForgetTextures();
    }
    // CompileList makes a fresh strategy when it builds the elements.
    mStrategy.reset();
    // Zeroed without deleting: in the new context the old numbers could belong to other lists,
    // which CompileList would then delete.
    mLists = {};
    SetUpGLState();
    glGenTextures(GLsizei(mTextures.size()), mTextures.data());
    LoadTexture(mFrameTextureName, mFramePixels, 2);
    if (mTexturesOn) {
        LoadTexture(mPlateTextureName, mPlatePixels, 1);
    }
    ReshapeWithError();
    CompileList(EList::BasePlate);
    if (mTerrainOn) {
        CompileList(EList::Terrain);
    }
    CompileList(EList::Elements);
}

void COpenGLPane::DeleteLists()
{
    for (unsigned& list : mLists) {
        if (list != 0) {
            glDeleteLists(list, 1);
            list = 0;
        }
    }
}

// Replaces one display list by a newly recorded one. Options changed before InitGL come through
// here without effect, and InitGL compiles with the values that hold by then.
void COpenGLPane::CompileList(EList which)
{
    if (!mInitialised || !MakeCurrent()) {
        return;
    }
    static constexpr const char* kDeleteLocations[] = {"glDeleteLists/CompileBasePlateList",
                                                       "glDeleteLists/CompileTerrainDisplayList",
                                                       "glDeleteLists/CompileElementsDisplayList"};
    static constexpr const char* kEndLocations[] = {"glEndList/CompileBasePlateList",
                                                    "glEndList/CompileTerrainDisplayList",
                                                    "glEndList/CompileElementsDisplayList"};
    // The enum's value indexes mLists, mCompileCounts and both location tables, and DrawScene uses
    // 0, 1 and 2 directly; a change in the order of EList must be carried to all of them.
    const std::size_t index = std::size_t(which);
    if (mLists[index] != 0) {
        glDeleteLists(mLists[index], 1);
        mLists[index] = 0;
        CheckGLErrorState(kDeleteLocations[index]);
    }
    const double width = GetLayoutWidth();
    const double height = GetLayoutHeight();
    if (which == EList::Elements) {
        // Text textures are uploaded outside the list that binds them.
        if (!mGLCalls) {
            mGLCalls = std::make_unique<CGLForwardingCalls>();
        }
        if (!mStrategy) {
            // The strategy is built on mGLCalls, so that object has to exist first.
            mStrategy = std::make_unique<COpenGLRenderStrategy>(*mGLCalls);
        }
        mStrategy->BeginElementsBuild();
    }
    const GLuint list = glGenLists(1);
    mLists[index] = list;
    // GL_COMPILE records without drawing. Whatever state the drawing code leaves behind, such as
    // shade model or material, is therefore changed again each time the list is called.
    glNewList(list, GL_COMPILE);
    switch (which) {
    case EList::BasePlate:
        DrawBasePlate();
        break;
    case EList::Terrain:
        // If there is no terrain grid, the list is empty but still has a number, so SetTerrainOn
        // does not try again until ApplyTerrainOptions drops it.
        BuildTerrain(width, height);
        break;
    case EList::Elements:
        mStrategy->BeginListContents();
        RenderElements(height);
        mStrategy->EndListContents();
        break;
    }
    glEndList();
    if (which == EList::Elements) {
        mStrategy->EndElementsBuild();
    }
    ++mCompileCounts[index];
    CheckGLErrorState(kEndLocations[index]);
}

void COpenGLPane::DrawBasePlate()
{
    const double w = GetLayoutWidth();
    const double h = GetLayoutHeight();
    glShadeModel(GL_SMOOTH);
    RGBColor grid{};
    RGBColor background{0xFFFF, 0xFFFF, 0xFFFF};
    if (const CWorksheet* worksheet = GetWorksheet()) {
        UColorScheme::GetSchemeColors(worksheet->Settings().colorScheme, grid, background);
    }
    float plate[4];
    RGBColorToFloatRGBA(plate, background);
    Material(plate);

    const bool textured = mTexturesOn && !mPlatePixels.empty();
    if (textured) {
        glBindTexture(GL_TEXTURE_2D, mTextures[0]);
        glEnable(GL_TEXTURE_2D);
    }
    glBegin(GL_TRIANGLE_STRIP);
    glNormal3d(0.0, 0.0, 1.0);
    const double corners[4][2] = {{0, 0}, {0, h}, {w, 0}, {w, h}};
    for (const auto& corner : corners) {
        if (textured) {
            // A plate 1400 mm wide gets coordinates from 0 to 4, which repeats the texture four
            // times across it whatever the layout's size.
            glTexCoord2d(corner[0] / kTextureRepeat, corner[1] / kTextureRepeat);
        }
        // The plate lies 2.5 below zero, the level of the grid mesh, so that the lines are not
        // lost in it by the depth test.
        glVertex3d(corner[0], corner[1], -2.5);
    }
    glEnd();
    if (textured) {
        glDisable(GL_TEXTURE_2D);
    }

    const bool framed = !mFramePixels.empty();
    if (framed) {
        glBindTexture(GL_TEXTURE_2D, mTextures[1]);
        glEnable(GL_TEXTURE_2D);
    } else {
        const float wood[4] = {0.55f, 0.38f, 0.22f, 1.0f};
        Material(wood);
    }
    // Position x and y, then width, height and depth; the frame reaches from level 0 down to -100.
    // The two side bars are longer by 10 at both ends to fill the corners: for a height of 1000
    // they run from -10 to 1010.
    const double boxes[4][5] = {
        {0, -10, w, 10, -100}, {-10, -10, 10, h + 20, -100}, {0, h, w, 10, -100}, {w, -10, 10, h + 20, -100}};
    for (const auto& box : boxes) {
        glPushMatrix();
        glTranslated(box[0], box[1], 0.0);
        DrawBox(box[2], box[3], box[4]);
        glPopMatrix();
    }
    if (framed) {
        glDisable(GL_TEXTURE_2D);
    }

    if (mGridOn) {
        const CWorksheet* worksheet = GetWorksheet();
        const double spacing =
            worksheet != nullptr ? UUnits::Unit2MM(mUnits, double(worksheet->Settings().gridSpacing)) : 0.0;
        DrawGridMesh(w, h, spacing);
    }
}

// Draws a box from the origin to (w, h, d); callers place it with a translation. Corners are not
// shared between faces, as each face needs its own normal and texture coordinates. The texture is
// stretched once over a face, however long it is, and the coordinates have no effect while
// texturing is off.
void COpenGLPane::DrawBox(double w, double h, double d)
{
    struct SCorner
    {
        double x, y, z, s, t;
    };
    struct SFace
    {
        double nx, ny, nz;
        SCorner corners[4];
    };
    const SFace faces[6] = {
        {0, 0, 1, {{0, 0, d, 0, 0}, {w, 0, d, 1, 0}, {w, h, d, 1, 1}, {0, h, d, 0, 1}}},
        {0, 0, -1, {{0, 0, 0, 1, 0}, {0, h, 0, 1, 1}, {w, h, 0, 0, 1}, {w, 0, 0, 0, 0}}},
        {0, 1, 0, {{0, h, 0, 0, 1}, {0, h, d, 0, 0}, {w, h, d, 1, 0}, {w, h, 0, 1, 1}}},
        {0, -1, 0, {{0, 0, 0, 1, 1}, {w, 0, 0, 0, 1}, {w, 0, d, 0, 0}, {0, 0, d, 1, 0}}},
        {1, 0, 0, {{w, 0, 0, 1, 0}, {w, h, 0, 1, 1}, {w, h, d, 0, 1}, {w, 0, d, 0, 0}}},
        {-1, 0, 0, {{0, 0, 0, 0, 0}, {0, 0, d, 1, 0}, {0, h, d, 1, 1}, {0, h, 0, 0, 1}}},
    };
    glShadeModel(GL_SMOOTH);
    glBegin(GL_QUADS);
    for (const SFace& face : faces) {
        glNormal3d(face.nx, face.ny, face.nz);
        for (const SCorner& c : face.corners) {
            glTexCoord2d(c.s, c.t);
            glVertex3d(c.x, c.y, c.z);
        }
    }
    glEnd();
    glShadeModel(GL_FLAT);
}

void COpenGLPane::DrawGridMesh(double w, double h, double spacing)
{
    // A spacing of nothing, or one so fine that the lines would merge, draws no grid.
    if (!(spacing > 0.0) || w / spacing > kMaxGridDivisions || h / spacing > kMaxGridDivisions) {
        return;
    }
    // Whole divisions are spread over the full plate, so cells can be larger than the spacing:
    // 1050 mm at a spacing of 100 gives 10 cells of 105 mm.
    const int divisionsX = int(std::trunc(w / spacing));
    const int divisionsY = int(std::trunc(h / spacing));
    if (divisionsX < 1 || divisionsY < 1) {
        return;
    }
    const float gridColor[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    Material(gridColor);
    const GLfloat controlPoints[2][2][3] = {{{0.0f, 0.0f, 0.0f}, {float(w), 0.0f, 0.0f}},
                                            {{0.0f, float(h), 0.0f}, {float(w), float(h), 0.0f}}};
    // A flat patch with two control points each way. The strides count floats: 3 from one point to
    // the next across, 6 from one row to the next. Its parameters run from 0 to 1 over the plate,
    // which glMapGrid2f then divides.
    glMap2f(GL_MAP2_VERTEX_3, 0.0f, 1.0f, 3, 2, 0.0f, 1.0f, 6, 2, &controlPoints[0][0][0]);
    glEnable(GL_MAP2_VERTEX_3);
    glMapGrid2f(divisionsX, 0.0f, 1.0f, divisionsY, 0.0f, 1.0f);
    glEvalMesh2(GL_LINE, 0, divisionsX, 0, divisionsY);
}

void COpenGLPane::BuildTerrain(double width, double height)
{
    const CWorksheet* worksheet = GetWorksheet();
    if (worksheet == nullptr) {
        return;
    }
    const double cell = CTerrainGenerator::CellSizeFor(worksheet->GetElements(), mFineTerrain);
    const CTerrainGenerator terrain(width, height, *worksheet, cell, mTerrainOption1, mTerrainOption2);
    if (!terrain.HasGrid()) {
        return;
    }
    // Terrain can be compiled before the elements, as in InitGL, so it cannot count on CompileList
    // having made this object.
    if (!mGLCalls) {
        mGLCalls = std::make_unique<CGLForwardingCalls>();
    }
    // The tints start from the same seed each time: the same layout gets the same terrain.
    CPosixRandom random(1);
    glShadeModel(GL_SMOOTH);
    CTerrainRenderer(*mGLCalls, *terrain.GetGrid(), random).Draw(terrain.GetMaximumHeight());
    glShadeModel(GL_FLAT);
}

void COpenGLPane::RenderElements(double height)
{
    CWorksheet* worksheet = GetWorksheet();
    if (worksheet == nullptr || !mStrategy) {
        return;
    }
    COpenGLRenderOptions renderOptions(height);
    glShadeModel(GL_FLAT);
    // A copy: rendering must not see the list change under it.
    const std::vector<CDDItem*> panes = worksheet->GetElements();
    for (CDDItem* pane : panes) {
        CCompositeItemGeometry* element = pane != nullptr ? pane->GetElement() : nullptr;
        if (element == nullptr) {
            continue;
        }
        if (mOnlyTracks && !UElementInspector::IsTrackElement(element)) {
            continue;
        }
        // Hidden layers are left out unless all layers are asked for; an element without a layer
        // is drawn in either case.
        if (!mAllLayers && element->GetLayer() != nullptr && !element->GetLayer()->GetIsVisible()) {
            continue;
        }
        CDrawingOptions options(2, element->GetFillMode());
        options.fillColor = pane->GetColor();
        // Points to the local object above, so it is valid just for the Render calls of this loop.
        options.renderOptions = &renderOptions;
        element->Render(mStrategy.get(), element->GetPosition(), 1.0, options);
    }
}

// Loads a texture file into pixels and into the GL texture: number 1 is the plate, 2 the frame,
// stored at indexes 0 and 1 of mTextures. On failure an alert names the file, and pixels and
// texture stay as they were.
void COpenGLPane::LoadTexture(const std::string& name, std::vector<std::uint8_t>& pixels, int textureNumber)
{
    const std::filesystem::path path = CQVBundle::Instance()->GetURLForResource(name, "Textures");
    int width = 0;
    int height = 0;
    int components = 0;
    unsigned char* image = path.empty() ? nullptr : ReadSGITexture(path.string(), width, height, components);
    if (image == nullptr || width <= 0 || height <= 0 || components <= 0) {
        // Freeing is right for a null image too, and is needed when an image was read but its
        // measures are unusable.
        std::free(image);
        const std::string shown = path.empty() ? "Textures/" + name : path.string();
        VKUAlerts::ShowAlertStr(View3DIds::kTextureTitle, View3DIds::kTextureText, shown.c_str());
        return;
    }
    // GL makes its own copy, but the pixels are kept: DrawBasePlate takes a non-empty vector as
    // the sign that the texture exists.
    pixels = ToRGB(image, width, height, components);
    std::free(image);
    if (textureNumber == 1) {
        mPlateWidth = width;
        mPlateHeight = height;
    } else {
        mFrameWidth = width;
        mFrameHeight = height;
    }
    if (!MakeCurrent()) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, mTextures[std::size_t(textureNumber - 1)]);
    // Modulating multiplies the texture by the lit material colour, so shading shows on it and the
    // plate's background colour tints it.
    glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // This call also scales images whose sides are not powers of two, which older OpenGL would
    // refuse.
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
}

void COpenGLPane::DrawScene()
{
    const double w = GetLayoutWidth();
    const double h = GetLayoutHeight();
    glClearDepth(1.0);
    if (mDarkMode) {
        glClearColor(0.3f, 0.3f, 0.4f, 1.0f);
    } else {
        glClearColor(0.8f, 0.8f, 1.0f, 1.0f);
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The projection again: Qt may have drawn with the context in between.
    glViewport(0, 0, mViewWidth, mViewHeight);
    glMatrixMode(GL_PROJECTION);
    LoadMatrix(ProjectionMatrix());
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    LoadMatrix(ModelViewMatrix());

    const float ambient[4] = {0.25f, 0.25f, 0.25f, 1.0f};
    const float diffuse[4] = {0.75f, 0.75f, 0.75f, 1.0f};
    const float darkDiffuse[4] = {0.6f, 0.6f, 0.6f, 1.0f};
    // The light stands above the plate's right end at y = 0, which is the layout's bottom edge.
    // For 3000 x 2000 mm that is (3000, 0, 1500). The last 1 makes it a lamp at a place and not a
    // direction.
    const float position[4] = {float(w), 0.0f, float(std::max(w, h) / 2.0), 1.0f};
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, mDarkMode ? darkDiffuse : diffuse);
    // GL transforms the position by the modelview matrix of this moment, so the camera matrix must
    // be loaded before. The light then stays fixed to the layout while the camera moves.
    glLightfv(GL_LIGHT0, GL_POSITION, position);

    if (mLists[0] != 0) {
        glCallList(mLists[0]);
    }
    if (mLists[1] != 0 && mTerrainOn) {
        glCallList(mLists[1]);
    }
    if (mLists[2] != 0) {
        glCallList(mLists[2]);
    }
    glPopMatrix();
    glFinish();
    CheckGLErrorState("Swap Buffers");
}

// --- Mouse

void COpenGLPane::ClickSelf(const SMouseDownEvent& mouseDown)
{
    SwitchTarget(this);
    LWindow* window = GetWindow();
    if (window == nullptr) {
        return;
    }
    // The command key makes the drag ten times faster. Step and modifiers are taken at the press
    // and hold for the whole drag, whatever keys change meanwhile.
    mDragStep = (mouseDown.macEvent.modifiers & cmdKey) != 0 ? 25.0f : 2.5f;
    mDragModifiers = mouseDown.macEvent.modifiers;
    mLastMouse = mouseDown.wherePort;
    window->StartTracking(this);
}

void COpenGLPane::TrackMove(const SPoint32& portPoint, const EventRecord& /*event*/)
{
    if (portPoint == mLastMouse) {
        return;
    }
    const float dh = float(portPoint.h - mLastMouse.h);
    const float dv = float(portPoint.v - mLastMouse.v);
    // Option turns and tilts and wins over shift, which changes the distance; without either the
    // drag pans. At the normal step, 100 pixels turn by 100 * 2.5 * 0.05 = 12.5 degrees, or move
    // by 250 mm.
    if ((mDragModifiers & optionKey) != 0) {
        SetCameraRotation(mRotation + dh * mDragStep * 0.05f);
        SetCameraTilt(mTilt + dv * mDragStep * 0.05f);
    } else if ((mDragModifiers & shiftKey) != 0) {
        SetCameraDistance(mDistance + dv * mDragStep);
    } else {
        // The camera moves against the mouse, so the layout follows it. Vertically the sign
        // differs because port coordinates grow downwards and the camera's y upwards.
        SetCameraPanX(mPanX - dh * mDragStep);
        SetCameraPanY(mPanY + dv * mDragStep);
    }
    UpdateCamera();
    // Each move is measured from the last one and not from the press, so after a camera limit was
    // reached, dragging back takes effect at once.
    mLastMouse = portPoint;
}

void COpenGLPane::TrackRelease(const SPoint32& portPoint, const EventRecord& event)
{
    // Takes in the last stretch up to the release; if the mouse has not moved since, TrackMove
    // returns without drawing.
    TrackMove(portPoint, event);
}
