#pragma once

#include "platform/framework/GLPane.h"
#include "platform/framework/ITracker.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CWorksheet;
class COpenGLRenderStrategy;
class CGLForwardingCalls;

// The 3D view of the open worksheet: a textured base plate in a wooden frame with an optional
// grid, an optional generated terrain and every element as solid geometry. It owns the
// camera, the textures and three display lists (plate, terrain, elements), recompiles a list
// only when its options change, and moves the camera with the mouse. Made from window 6000.
class COpenGLPane : public GLPane, private ITracker
{
public:
    static constexpr FourCharCode class_ID = MakeFourCharCode("VkGl");
    static constexpr PaneIDT kPaneID = 6010;

    // Limits of the camera.
    static constexpr float kMinTilt = 0.0f;
    static constexpr float kMaxTilt = 89.0f;
    static constexpr float kMinDistance = 100.0f;
    static constexpr float kMaxDistance = 50000.0f;
    // How far the camera may pan beyond the layout's half width or height.
    static constexpr float kPanMargin = 10000.0f;

    enum class EList
    {
        BasePlate,
        Terrain,
        Elements
    };

    static void RegisterClass();

    // Shows the worksheet; null: the open one (EData's).
    COpenGLPane(const SPaneInfo& info, LCommander* superCommander, CWorksheet* worksheet = nullptr);
    ~COpenGLPane() override;

    // --- Camera
    void AdjustGLCamera(bool noReshape);
    void UpdateCamera();
    void SetCameraPanX(float x);
    void SetCameraPanY(float y);
    void SetCameraDistance(float distance);
    void SetCameraTilt(float tilt);
    // fmod keeps the sign: the rotation stays within ±360 degrees.
    void SetCameraRotation(float rotation);
    float GetCameraPanX() const { return mPanX; }
    float GetCameraPanY() const { return mPanY; }
    float GetCameraDistance() const { return mDistance; }
    float GetCameraRotation() const { return mRotation; }
    float GetCameraTilt() const { return mTilt; }
    // The five camera values (pan x, pan y, distance, rotation, tilt) into a vector of 5;
    // another size: internal-error alert, nothing changes.
    void GetPOV(std::vector<float>& pov) const;
    void SetPOV(const std::vector<float>& pov);

    // --- Options
    void SetDarkMode(bool dark);
    void SetGridOption(bool grid);
    void SetShowAllLayers(bool all);
    void SetOnlyTracks(bool only);
    void SetTerrainOn(bool on);
    void ApplyTerrainOptions();
    void SelectBasePlateTexture(int index);
    bool GetDarkMode() const { return mDarkMode; }
    bool GetGridOption() const { return mGridOn; }
    bool GetShowAllLayers() const { return mAllLayers; }
    bool GetOnlyTracks() const { return mOnlyTracks; }
    bool GetTerrainOn() const { return mTerrainOn; }
    bool GetTexturesOn() const { return mTexturesOn; }
    const std::string& GetPlateTextureName() const { return mPlateTextureName; }

    // The unit of the worksheet's grid spacing (the preferences' length unit).
    void SetGridUnit(int unit) { mUnits = unit; }

    bool HasGLError() const { return mGLError; }
    CWorksheet* GetWorksheet() const;
    // The layout's extent in millimetres.
    double GetLayoutWidth() const;
    double GetLayoutHeight() const;

    // How often each list was compiled (measurements and tests).
    int GetCompileCount(EList list) const { return mCompileCounts[std::size_t(list)]; }
    bool HasList(EList list) const { return mLists[std::size_t(list)] != 0; }

    // The camera's matrices of the current values, column-major as OpenGL takes them, and
    // the pixel (from the top-left of the pane) a point of the layout (x right, y down, z up,
    // millimetres) shows at. False behind the camera.
    std::array<double, 16> ProjectionMatrix() const;
    std::array<double, 16> ModelViewMatrix() const;
    bool ProjectToPixel(double x, double y, double z, double& outH, double& outV) const;

protected:
    void InitGL() override;
    void ReshapeGL(int width, int height) override;
    void DrawScene() override;
    void ContextReplaced() override;
    void ContextFailed() override;
    void ClickSelf(const SMouseDownEvent& mouseDown) override;

private:
    void TrackMove(const SPoint32& portPoint, const EventRecord& event) override;
    void TrackRelease(const SPoint32& portPoint, const EventRecord& event) override;

    void CheckGLErrorState(const char* location);
    void SetUpGLState();
    void ReshapeWithError();
    void CompileList(EList list);
    void DrawBasePlate();
    void DrawBox(double w, double h, double d);
    void DrawGridMesh(double w, double h, double spacing);
    void BuildTerrain(double width, double height);
    void RenderElements(double height);
    void LoadTexture(const std::string& name, std::vector<std::uint8_t>& pixels, int textureNumber);
    void DeleteLists();

    CWorksheet* mWorksheet;
    float mPanX = 0.0f;
    float mPanY = 0.0f;
    float mDistance = 0.0f;
    float mRotation = 0.0f;
    float mTilt = 0.0f;
    bool mTexturesOn = true;
    bool mTerrainOn = false;
    bool mFineTerrain = false;
    bool mGridOn = false;
    bool mDarkMode = false;
    bool mOnlyTracks = false;
    bool mAllLayers = false;
    bool mGLError = false;
    bool mInitialised = false;
    std::string mPlateTextureName = "lawn";
    std::string mFrameTextureName = "border_wood";
    std::int32_t mTerrainOption1 = 2;
    std::int32_t mTerrainOption2 = 0;
    std::vector<std::uint8_t> mPlatePixels;
    std::vector<std::uint8_t> mFramePixels;
    int mPlateWidth = 0;
    int mPlateHeight = 0;
    int mFrameWidth = 0;
    int mFrameHeight = 0;
    std::array<unsigned, 3> mLists{};
    std::array<int, 3> mCompileCounts{};
    std::array<unsigned, 3> mTextures{};
    int mUnits = 1;
    int mViewWidth = 1;
    int mViewHeight = 1;

    // The renderers of the elements list, kept while the list lives (their text textures).
    std::unique_ptr<CGLForwardingCalls> mGLCalls;
    std::unique_ptr<COpenGLRenderStrategy> mStrategy;

    // Mouse drag in progress.
    SPoint32 mLastMouse{};
    float mDragStep = 2.5f;
    std::uint16_t mDragModifiers = 0;
};
