/*
 * Sets up a palette in a temporary bundle and gives tests the helpers to fill, drive and draw it.
 * SetUp redirects the bundle folder, drops the railset folder and stock singletons, makes
 * preferences and swaps in headless alerts and menus; TearDown undoes this in an order that keeps
 * raw pointers from outliving their objects. A test writes files with MakeLibrary, makes a
 * vertical or horizontal palette and then loads a library by its file name. Control messages reach
 * CPaletteListener, which records them and hands them back to the palette.
 */
#pragma once

// The railset palette on libraries of a bundle folder of its own, beside the worksheet
// window (layout 1000) with its worksheet of three elements. The palette's listener does
// what the application does with the buttons' and popups' messages.
#include "support/CEnglishTexts.h"
#include "support/ElementBuilders.h"
#include "support/ScopedEnv.h"
#include "support/TestHome.h"
#include "support/WorksheetWindowFixture.h"

#include "Source/Preferences/CQVPrefs.h"
#include "Source/Stock/CStock.h"
#include "Source/TrackLibraries/CRailSet.h"
#include "Source/TrackLibraries/CRailsetFolder.h"
#include "app/Palette/CRSHorizontalPalette.h"
#include "app/Palette/CRSPaletteControl.h"
#include "app/Palette/CRSVerticalPalette.h"
#include "platform/framework/CHeadlessContextMenu.h"
#include "platform/framework/LPopupButton.h"
#include "platform/framework/LView.h"
#include "platform/qt/CQtDrawPort.h"
#include "platform/system/CPreferencesStore.h"
#include "platform/system/services/IAlertService.h"
#include "ui/toolkit/resources/CQVWindows.h"

#include <QImage>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// Without a palette it just records, which covers the messages sent while one is being built or
// taken down.
class CPaletteListener : public LListener
{
public:
    // Not owned, and to be cleared before the palette is destroyed.
    CRSPalette* palette = nullptr;
    std::vector<MessageT> heard;
    std::vector<std::int32_t> actions;

    void ListenToMessage(MessageT message, void* ioParam) override
    {
        heard.push_back(message);
        // True means the palette has dealt with the message itself. The popups and the action menu
        // are left for the branches below.
        if (palette == nullptr || palette->HandleControlMessage(message)) {
            return;
        }
        if (message == CRSPalette::kContentTypePopup || message == CRSPalette::kScalePopup) {
            palette->FilterChanged();
        } else if (message == CRSPalette::kRSPalFilePop) {
            palette->LoadRailsetSelectedInPopup();
        } else if (message == CRSPalette::msg_ActionMenu && ioParam != nullptr) {
            // The parameter is taken to point at a 32 bit item number, and the number is copied so
            // that the pointer is not kept.
            actions.push_back(*static_cast<std::int32_t*>(ioParam));
        }
    }
};

class PaletteFixture : public WorksheetWindowFixture
{
protected:
    void SetUp() override
    {
        WorksheetWindowFixture::SetUp();
        mTexts = std::make_unique<CEnglishTexts>();
        // Worked out before QV_BUNDLE_DIR is pointed at the temporary folder, which has no icon to
        // copy from.
        const std::filesystem::path icon = Program::BundleDir() / "Icons" / "DeleteGraphite.png";
        std::filesystem::create_directories(mBundle / "Icons");
        // Without it the stock test says so; the others do not need it.
        std::error_code missing;
        // With an error_code argument a missing source file is reported there instead of being
        // thrown, so SetUp carries on.
        std::filesystem::copy_file(icon, mBundle / "Icons" / "DeleteGraphite.png", missing);
        std::filesystem::create_directories(mBundle / "Railsets");
        mBundleDir = std::make_unique<CScopedEnv>("QV_BUNDLE_DIR", mBundle.Path().c_str());
        // The singletons are dropped after the variable is set, so that their next use builds them
        // with the temporary bundle in place.
        CRailsetFolder::ResetInstance();
        CStock::DeleteInstance();
        CQVWindows::Instance().UnregisterWindow(CQVWindows::kRailsetPalette);
        mPrefs = std::make_unique<CQVPrefs>();
        // Set one by one so that each test starts from the same values, whatever the record held
        // when it was made.
        mPrefs->rsPalSortMode = 0;
        mPrefs->rsPaletteShowAvailability = false;
        mPrefs->rsPaletteShowStockCount = false;
        mPrefs->rsPaletteTooltipMode = 1;
        EData.edPrefs = mPrefs.get();
        // The bottom is 1200 and the right edge 1600; the test of the window's height relies on
        // this bottom.
        EData.edScreenBounds = Rect{0, 0, 1200, 1600};
        // Alerts go to the recorder, and the script chooses in menus.
        mQtAlerts = &AlertService::Get();
        AlertService::Install(&AlertService::DefaultInstance());
        mQtMenu = &ContextMenu::Get();
        ContextMenu::Install(&ContextMenu::DefaultInstance());
        ContextMenu::DefaultInstance().Reset();
    }

    void TearDown() override
    {
        // Cleared first, so that a message sent while the palette goes down is recorded and not
        // passed to a half destroyed object.
        mListener.palette = nullptr;
        mPalette.reset();
        ContextMenu::Install(mQtMenu);
        AlertService::Install(mQtAlerts);
        EData.edPrefs = nullptr;
        EData.edScreenBounds = Rect{};
        // The global pointer is already null here, so nothing can reach the record through it
        // while it goes.
        mPrefs.reset();
        // The record wrote the store when it went: no test inherits it.
        CPreferencesStore::DiscardPendingWrites();
        std::error_code error;
        std::filesystem::remove(CPreferencesStore::DomainFile(Program::Identity().identifier, false), error);
        CStock::DeleteInstance();
        CRailsetFolder::ResetInstance();
        mBundleDir.reset();
        mTexts.reset();
        WorksheetWindowFixture::TearDown();
    }

    struct SPiece
    {
        std::string name;
        double length = 100.0;
        SInt32 availability = 1;
        // Empty stands for the name, which MakeLibrary then uses as the description.
        std::string description = "";
    };

    // A library file in the bundle's Railsets folder.
    void MakeLibrary(const std::string& fileName, const std::vector<SPiece>& pieces, tModelScale scale = kModelScaleH0,
                     double gauge = 16.5)
    {
        CRailSet library(mBundle / "Railsets" / fileName);
        library.SetModelScale(scale);
        library.SetContentType(kRSContentTracks);
        library.SetTrackGauge(gauge);
        for (const SPiece& piece : pieces) {
            auto element = ElementBuilders::StraightElement(piece.length, piece.name);
            element->SetAvailability(piece.availability);
            element->SetDescription(piece.description.empty() ? piece.name : piece.description);
            library.GetElements().push_back(std::move(element));
        }
        // In a helper a failed ASSERT ends just the helper; the test goes on to its own checks.
        ASSERT_TRUE(library.Save());
    }

    // Names count from 1 and Control from 0, so in file order P3 sits at Control(2).
    static std::vector<SPiece> Pieces(int count)
    {
        std::vector<SPiece> pieces;
        for (int i = 0; i < count; ++i) {
            pieces.push_back({"P" + std::to_string(i + 1)});
        }
        return pieces;
    }

    void MakeVertical()
    {
        // The assignment builds the new palette before it destroys an old one. A test that must
        // not have two alive resets mPalette beforehand.
        mPalette = std::make_unique<CRSVerticalPalette>(kModelScaleH0, &mListener, mApp.get());
        // Known to the listener only after the constructor is done, so messages sent during it are
        // recorded without being acted on.
        mListener.palette = mPalette.get();
    }
    void MakeHorizontal()
    {
        mPalette = std::make_unique<CRSHorizontalPalette>(kModelScaleH0, &mListener, mApp.get());
        mListener.palette = mPalette.get();
    }

    LWindow& PaletteWindow() { return *mPalette->GetWindow(); }
    // The id must name a popup button of the palette window, as the result of the cast is
    // dereferenced unchecked.
    LPopupButton& Popup(PaneIDT id) { return *dynamic_cast<LPopupButton*>(PaletteWindow().FindPaneByID(id)); }
    // Null past the last placed button, for example Control(5) with five pieces.
    CRSPaletteControl* Control(int index) { return mPalette->GetControl(index); }

    // Product numbers of the buttons in pane order.
    std::vector<std::string> ButtonNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < mPalette->GetPlacedCount(); ++i) {
            names.push_back(Control(i)->GetItem()->GetElement()->GetName());
        }
        return names;
    }

    // An empty string means there is no current piece.
    std::string CurrentName() const
    {
        return EData.edPaletteItem != nullptr ? EData.edPaletteItem->GetElement()->GetName() : std::string();
    }

    // The palette window drawn as its paint event draws it.
    QImage RenderPalette()
    {
        const SDimension32 size = PaletteWindow().GetFrameSize();
        QImage image(size.width, size.height, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so whatever the window leaves unpainted would
        // otherwise vary between runs.
        image.fill(Qt::white);
        {
            // The inner block ends the port before the image is returned, so painting on it is
            // over by then. The setter is declared after the port and therefore goes before it.
            CQtDrawPort port(&image);
            StDrawPortSetter current(&port);
            PaletteWindow().Draw(nullptr);
        }
        return image;
    }

    std::unique_ptr<CEnglishTexts> mTexts;
    CTempFolder mBundle;
    std::unique_ptr<CScopedEnv> mBundleDir;
    std::unique_ptr<CQVPrefs> mPrefs;
    // Declared ahead of mPalette and so destroyed after it.
    CPaletteListener mListener;
    std::unique_ptr<CRSPalette> mPalette;
    // The services found installed at SetUp, held just to be put back and not owned.
    IAlertService* mQtAlerts = nullptr;
    IContextMenu* mQtMenu = nullptr;
};
