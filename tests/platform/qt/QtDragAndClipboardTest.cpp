/*
 * Plays drags between two windows, sends file drops as Qt events and passes data through the
 * clipboard, then checks what arrived on the other side. In a drag the source pane notes the
 * result code and the target pane the bounds or files it was given. The source window gets every
 * mouse event of a drag, so points over the target are first turned into the source window's port.
 * The clipboard tests put the Qt clipboard in place for their own length only.
 */
#include "support/DragParts.h"
#include "support/WindowFixture.h"

#include "platform/framework/IDragFeedback.h"
#include "platform/framework/LDragAndDrop.h"
#include "platform/framework/LDragTask.h"
#include "platform/framework/LView.h"
#include "platform/qt/CQtClipboard.h"
#include "platform/qt/CQtDragFeedback.h"
#include "platform/qt/CQtEventScript.h"
#include "platform/system/LClipboard.h"
#include "platform/system/MacRoman.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr FlavorType kElements = kDragElements;
// The item: 40 x 20 at (-10, -5) from the mouse-down point.
constexpr SRect32 kItemOffset{-5, -10, 15, 30};

class CQtDragTest : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        // The Qt services show the drags and take the drops of other programs.
        mFeedback = dynamic_cast<CQtDragFeedback*>(&DragFeedback::Get());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use
        // mFeedback without asking again.
        ASSERT_NE(mFeedback, nullptr);
        mTargetWindow =
            std::make_unique<LWindow>(Window(EWindowKind::Document, 2, SRect32{100, 500, 300, 800}), nullptr);
        mTarget = new CDropTarget(Pane(20, 50, 40, 150, 100));
        // The target pulls a mouse that comes within 6 of (30, 30) onto that point.
        mTarget->snapping = true;
        mTarget->joint = SPoint32{30, 30};
        mTarget->radius = 6;
        mTargetWindow->AdoptSubPane(std::unique_ptr<LPane>(mTarget));
        mTargetWindow->Show();
        mSourceWindow =
            std::make_unique<LWindow>(Window(EWindowKind::Document, 1, SRect32{100, 100, 300, 400}), nullptr);
        mSource = new CDragSource(Pane(10, 20, 20, 100, 100), kItemOffset);
        mSourceWindow->AdoptSubPane(std::unique_ptr<LPane>(mSource));
        mSourceWindow->Show();
        mSourceWindow->Select();
        // Lets Qt deal with the showing and selecting of both windows before a script sends its
        // first event.
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        mSourceWindow.reset();
        mTargetWindow.reset();
        CWindowFixture::TearDown();
    }

    // A point of the target pane in the source window's port (it has the mouse throughout).
    SPoint32 AtTarget(std::int32_t h, std::int32_t v) const { return PortPointIn(*mSourceWindow, *mTarget, h, v); }

    static void Play(CEventScript& script) { PlayWholeScript(script); }

    static QWidget* HostOf(LWindow& window) { return static_cast<QWidget*>(window.GetHost().GetNativeHandle()); }

    CQtDragFeedback* mFeedback = nullptr;
    std::unique_ptr<LWindow> mSourceWindow;
    std::unique_ptr<LWindow> mTargetWindow;
    CDragSource* mSource = nullptr;
    CDropTarget* mTarget = nullptr;
};

TEST_F(CQtDragTest, ADragBetweenTwoWindowsShowsItsImageWhereTheHookPutsItAndDropsTheBounds)
{
    const SPoint32 down{50, 50};
    QWidget* image = mFeedback->GetImageWindow();
    // Both stay empty if the step below never runs, which tells a skipped step from an image that
    // was hidden.
    std::optional<QRect> imageAtJoint;
    std::optional<bool> shownAtJoint;
    CQtEventScript script;
    script.QtMousePress(*mSourceWindow, down);
    script.QtMouseMove(*mSourceWindow, SPoint32{70, 60});
    // 4 and 3 off the joint, a distance of 5 and so inside the radius of 6. The release at (33,
    // 26) is again 5 away.
    script.QtMouseMove(*mSourceWindow, AtTarget(34, 27));
    // Has to come between the move and the release, since the image is hidden once the drag ends.
    script.Then([&] {
        shownAtJoint = image->isVisible();
        imageAtJoint = image->geometry();
    });
    script.QtMouseRelease(*mSourceWindow, AtTarget(33, 26));
    Play(script);

    ASSERT_EQ(mSource->result, kDragNoErr);
    // The hook pulled the mouse onto the target's (30, 30); the image and the bounds moved
    // with it: 40 x 20 at (-10, -5) from the mouse.
    ASSERT_TRUE(shownAtJoint.has_value());
    EXPECT_TRUE(*shownAtJoint);
    SPoint32 joint = AtTarget(30, 30);
    SRect32 source = mSourceWindow->GetGlobalBounds();
    // In screen coordinates: the window's corner, plus the joint in its port, less the 10 and 5 by
    // which the item starts left of and above the mouse.
    EXPECT_EQ(*imageAtJoint, QRect(source.left + joint.h - 10, source.top + joint.v - 5, 40, 20));
    EXPECT_LT(CQtDragFeedback::kOpacity, 1.0);
    // The sides are top, left, bottom, right, in the target pane's own coordinates: 25, 20, 45,
    // 60.
    EXPECT_EQ(mTarget->bounds, (std::vector<SRect32>{SRect32{30 - 5, 30 - 10, 30 + 15, 30 + 30}}));
    EXPECT_FALSE(image->isVisible());
    EXPECT_EQ(mSourceWindow->GetTracker(), nullptr);
}

TEST_F(CQtDragTest, EscapeBreaksTheDragOffAndAReleaseOverNothingIsRefused)
{
    CQtEventScript script;
    script.QtMousePress(*mSourceWindow, SPoint32{50, 50});
    script.QtMouseMove(*mSourceWindow, AtTarget(60, 60));
    // Pressed while the mouse is over the target, so the target has to lose its highlight too. The
    // release that follows finds no drag and must not drop anything.
    script.QtKey(*mSourceWindow, Qt::Key_Escape);
    script.QtMouseRelease(*mSourceWindow, AtTarget(60, 60));
    Play(script);
    EXPECT_EQ(mSource->result, userCanceledErr);
    EXPECT_TRUE(mTarget->bounds.empty());
    EXPECT_FALSE(mTarget->IsHilited());
    EXPECT_FALSE(mFeedback->GetImageWindow()->isVisible());

    // The same source is dragged again, and the code of the first drag must not pass for that of
    // the second.
    mSource->result.reset();
    CQtEventScript away;
    away.QtMousePress(*mSourceWindow, SPoint32{50, 50});
    // 300 to the left of the source window, while the target window stands to its right, so the
    // mouse is over neither.
    away.QtMouseMove(*mSourceWindow, SPoint32{-300, 40});
    away.QtMouseRelease(*mSourceWindow, SPoint32{-300, 40});
    Play(away);
    EXPECT_EQ(mSource->result, dragNotAcceptedErr);
    EXPECT_TRUE(mTarget->bounds.empty());
}

TEST_F(CQtDragTest, FilesDroppedByAnotherProgramArriveAsPathsTypedByTheirFirstBytes)
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "qv-qt-drop";
    std::filesystem::create_directories(folder);
    std::filesystem::path layout = folder / "Yard Ä.layout";
    std::filesystem::path text = folder / "notes.txt";
    // The length is given because the text contains zero bytes, at the first of which a plain C
    // string would end: 4 letters and 4 bytes make 8.
    std::ofstream(layout, std::ios::binary) << std::string("WkSt\0\0\0\1", 8);
    // Agrees with the layout's first three letters and differs in the fourth, so all four have to
    // be compared.
    std::ofstream(text, std::ios::binary) << "WkSx";

    QWidget* host = HostOf(*mTargetWindow);
    SPoint32 inside{60, 60};
    // Changes the point in place, from the pane's coordinates to those of its window.
    mTarget->LocalToPortPoint(inside);
    // The caller owns the data returned. The drag events hold only a pointer to it, so it has to
    // outlive all three of them.
    auto dropOf = [&](const std::vector<std::filesystem::path>& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const auto& path : paths) {
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(path.string())));
        }
        data->setUrls(urls);
        return data;
    };
    struct SCase
    {
        const char* name;
        std::vector<std::filesystem::path> paths;
        bool accepted;
    };
    // One unsuitable file is enough to refuse the whole drop; the layout beside it isn't taken
    // alone.
    const std::vector<SCase> cases = {
        {"a layout", {layout}, true},
        {"a layout and a text file", {layout, text}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is the same for each case, so the files of the one before are cleared.
        mTarget->files.clear();
        std::unique_ptr<QMimeData> data(dropOf(c.paths));
        QPoint at(inside.h, inside.v);
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host, &enter);
        // Accepted in both cases, because Qt sends no moves to a widget that refused the enter.
        // The verdict on the files comes with the move.
        EXPECT_TRUE(enter.isAccepted());
        QDragMoveEvent move(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host, &move);
        EXPECT_EQ(move.isAccepted(), c.accepted);
        EXPECT_EQ(mTarget->IsHilited(), c.accepted);
        QDropEvent drop(QPointF(at), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(host, &drop);
        EXPECT_EQ(drop.isAccepted(), c.accepted);
        if (c.accepted) {
            ASSERT_EQ(mTarget->files.size(), 1u);
            EXPECT_EQ(mTarget->files[0].fileType, kFileTypeLayout);
            EXPECT_EQ(mTarget->files[0].path, layout.string());
        } else {
            EXPECT_TRUE(mTarget->files.empty());
        }
        // The highlight goes after a refused drop as well as after an accepted one.
        EXPECT_FALSE(mTarget->IsHilited());
    }
    std::filesystem::remove_all(folder);
}

// The clipboard on the window system's: our flavours under our MIME types with their bytes,
// text as UTF-8 both ways.
class CQtClipboardTest : public testing::Test
{
protected:
    // Only a pointer is handed over; the clipboard object remains a member of the fixture.
    void SetUp() override { Clipboard::Install(&mQtClipboard); }
    void TearDown() override
    {
        // Taken out while mQtClipboard still exists. The system clipboard is then emptied, so
        // nothing is left there for a later test.
        Clipboard::Install(nullptr);
        QGuiApplication::clipboard()->clear();
    }

    CQtClipboard mQtClipboard;
    LClipboard mClipboard;
};

TEST_F(CQtClipboardTest, OurFlavoursAndNonAsciiTextRoundTrip)
{
    // The zero and the bytes above 0x7F would not come through a conversion to text unchanged, so
    // equal bytes show that none took place.
    const std::vector<std::uint8_t> elements{0, 1, 0xFF, 0x80, 'R'};
    const std::string utf8Text = "Weiche 15\xC2\xB0 links \xE2\x80\x93 Gr\xC3\xBC\x6E";
    mClipboard.SetData(kElements, elements);
    // The elements set just before have to stay beside the text, as the checks below ask for both.
    // The temporary strings last until the call returns.
    mClipboard.SetData(kScrapFlavorTypeText, MacRoman::FromUtf8(utf8Text).data(), MacRoman::FromUtf8(utf8Text).size(),
                       false);

    const QMimeData* onClipboard = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(onClipboard, nullptr);
    QByteArray bytes = onClipboard->data("application/x-quorvel-relm");
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), elements);
    EXPECT_EQ(onClipboard->text().toStdString(), utf8Text);

    std::vector<std::uint8_t> back;
    EXPECT_EQ(mClipboard.GetData(kElements, &back), std::int32_t(elements.size()));
    EXPECT_EQ(back, elements);
    // The size is that of the Mac Roman text, one byte a character: 23, against 27 bytes in UTF-8,
    // where the degree sign, the dash and the umlaut take more than one.
    EXPECT_EQ(mClipboard.GetData(kScrapFlavorTypeText, &back), std::int32_t(MacRoman::FromUtf8(utf8Text).size()));
    EXPECT_EQ(MacRoman::ToUtf8(std::string(back.begin(), back.end())), utf8Text);

    // Another program's text comes in as our text; a new clipping drops the old flavours.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xC3\xA9tag\xC3\xA8re"));
    // The text was set past mClipboard, so the answer has to come from what the system clipboard
    // holds now.
    EXPECT_FALSE(mClipboard.HasData(kElements));
    mClipboard.GetData(kScrapFlavorTypeText, &back);
    EXPECT_EQ(std::string(back.begin(), back.end()), MacRoman::FromUtf8("\xC3\xA9tag\xC3\xA8re"));
}
} // namespace
