#pragma once

// The library editor's main window as the program makes it: the classes registered, en.kbe
// and the layout file of the bundle read, window 1000 built and its controller listening,
// over a library made in code. Tests render the window into a raster port and script its
// controls and keys.
#include "support/ElementBuilders.h"
#include "support/WindowFixture.h"

#include "editor/app/KitbenchIds.h"
#include "editor/app/UKBEClasses.h"
#include "editor/model/CGlobalEdData.h"
#include "editor/model/CKBEPrefs.h"
#include "editor/windows/CItemList.h"
#include "editor/windows/CItemView.h"
#include "editor/windows/CKBEMainWindow.h"

#include "Source/TrackLibraries/CRailSet.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CRasterDrawPort.h"
#include "platform/framework/LEditText.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"
#include "platform/system/Program.h"
#include "platform/system/services/CServiceRecorder.h"
#include "platform/system/services/IAlertService.h"
#include "ui/toolkit/fields/VKUPP.h"

#include <memory>
#include <string>

class CKitbenchMainWindowFixture : public CWindowFixture
{
protected:
    // The colours agree in their 8 bits a component (as a raster port keeps them).
    static bool SameColor(const RGBColor& pixel, const RGBColor& expected)
    {
        return (pixel.red >> 8) == (expected.red >> 8) && (pixel.green >> 8) == (expected.green >> 8) &&
               (pixel.blue >> 8) == (expected.blue >> 8);
    }

    void SetUp() override
    {
        CWindowFixture::SetUp();
        // Questions take the answers a test queues.
        mQtAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
        CGlobalEdData::Reset();
        URegistrar::Reset();
        UKBEClasses::RegisterClasses();
        const auto folder = Program::BundleDir() / "Language Support";
        ASSERT_TRUE(VKUStr::LoadLanguageResources(folder / "en.kbe"));
        CLanguageResources english;
        ASSERT_TRUE(english.Load(folder / "en.kbe"));
        CLayoutResources::SError error;
        auto file = CLayoutResources::ReadFile(folder / "layouts.kbe", english, &error);
        ASSERT_TRUE(file) << CLayoutResources::Describe("layouts.kbe", error);
        UReanimator::SetResources(file);

        mPrefs = std::make_unique<CKBEPrefs>();
        mPrefs->outlinesOnly = false;
        CGlobalEdData::gdPrefs = mPrefs.get();
        CGlobalEdData::gdItVwZoom = 1.0;
        mLibrary = std::make_unique<CRailSet>("/tmp/kitbench-test.rset");
        mLibrary->SetTrackGauge(ElementBuilders::kGauge);
        mLibrary->SetTrackbedWidth(ElementBuilders::kTrackbed);
        CGlobalEdData::gdRailSet = mLibrary.get();

        mWindow = LWindow::MakeWindow(win_MainWindow, nullptr);
        ASSERT_TRUE(mWindow);
        mWindow->Show();
        mWindow->Select();
        mMain = std::make_unique<CKBEMainWindow>(*mWindow);
        CServiceRecorder::Instance().Clear();
    }

    void TearDown() override
    {
        mMain.reset();
        mWindow.reset();
        CGlobalEdData::Reset();
        mLibrary.reset();
        mPrefs.reset();
        UReanimator::SetResources(nullptr);
        URegistrar::Reset();
        CLanguageResources::SetCurrent(nullptr);
        AlertService::Install(mQtAlerts);
        CWindowFixture::TearDown();
    }

    CCompositeItemGeometry* AddElement(std::unique_ptr<CCompositeItemGeometry> element)
    {
        element->AlignComponentsLeftTop(nullptr);
        CCompositeItemGeometry* added = element.get();
        mLibrary->GetElements().push_back(std::move(element));
        return added;
    }

    // The library shown with the element active and its first component selected.
    void Activate(CCompositeItemGeometry* element)
    {
        mMain->RebuildElementList();
        mMain->GetItemList()->SelectElement(element);
        mMain->SetActiveElement(element);
    }

    std::unique_ptr<CRasterDrawPort> Render()
    {
        auto port = std::make_unique<CRasterDrawPort>(mWindow->GetFrameSize());
        StDrawPortSetter current(port.get());
        mWindow->Draw(nullptr);
        // Pixels are read in port coordinates.
        port->SetOrigin(0, 0);
        return port;
    }

    // The point of the image of a view in port coordinates.
    static SPoint32 PortOf(LView& view, std::int32_t h, std::int32_t v)
    {
        SPoint32 point{h, v};
        view.LocalToPortPoint(point);
        return point;
    }

    // Types the text into the edit field as a user would: the field's text replaced, then
    // its message, as a keystroke sends it.
    void Type(PaneIDT field, const std::string& text)
    {
        auto* edit = dynamic_cast<LEditText*>(mWindow->FindPaneByID(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->SetText(text);
        edit->BroadcastMessage(field, edit);
    }

    // Types into the edit field key by key, as a user does: the field takes the keyboard, its
    // text is selected, then each character is a keystroke (each changes the text and sends
    // the field's message). The edit is not done yet.
    void TypeKeys(PaneIDT field, const std::string& text)
    {
        auto* edit = dynamic_cast<LEditText*>(mWindow->FindPaneByID(field));
        ASSERT_NE(edit, nullptr) << field;
        LCommander::SwitchTarget(edit);
        edit->SelectAll();
        for (char character : text) {
            edit->ProcessKeyPress(KeyEvent(0, static_cast<std::uint8_t>(character)));
        }
    }

    // Return in the field that has the keyboard: the edit is done.
    void PressReturn(PaneIDT field)
    {
        auto* edit = dynamic_cast<LEditText*>(mWindow->FindPaneByID(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->ProcessKeyPress(KeyEvent(vkey_Return, char_Return));
    }

    std::string FieldText(PaneIDT field) { return VKUPP::GetPaneDesc(mWindow.get(), field); }

    std::vector<CServiceRecorder::Entry> Alerts() { return CServiceRecorder::Instance().EntriesOf("alert"); }

    IAlertService* mQtAlerts = nullptr;
    std::unique_ptr<CKBEPrefs> mPrefs;
    std::unique_ptr<CRailSet> mLibrary;
    std::unique_ptr<LWindow> mWindow;
    std::unique_ptr<CKBEMainWindow> mMain;
};
