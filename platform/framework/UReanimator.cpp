#include "platform/framework/UReanimator.h"

#include "platform/framework/IWindowSystem.h"
#include "platform/framework/LAttachment.h"
#include "platform/framework/LBroadcaster.h"
#include "platform/framework/LControl.h"
#include "platform/framework/LListener.h"
#include "platform/framework/LMultiPanelView.h"
#include "platform/framework/LRadioGroup.h"
#include "platform/framework/LTabGroup.h"
#include "platform/framework/URegistrar.h"

#include <cstdio>
#include <map>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{
// How deep builds may nest: a window, its panels, their panels ...
constexpr int kMaxBuildDepth = 16;

// The reanimator's state: main thread only.
struct SState
{
    std::shared_ptr<const SResourceFile> file;
    UReanimator::TReporter reporter;
    // Builds in progress (a panel made while its window is built) and whether one of them
    // failed, so that the window fails with its panel.
    int depth = 0;
    bool nestedFailure = false;
};

SState& State()
{
    static SState state;
    return state;
}

void Report(const std::string& message)
{
    if (State().reporter) {
        State().reporter(message);
    } else {
        std::fprintf(stderr, "%s\n", message.c_str());
    }
}

// Counts a build in progress for as long as it lives.
class StBuildDepth
{
public:
    StBuildDepth()
    {
        if (State().depth++ == 0) {
            State().nestedFailure = false;
        }
    }
    ~StBuildDepth() { --State().depth; }
    StBuildDepth(const StBuildDepth&) = delete;
    StBuildDepth& operator=(const StBuildDepth&) = delete;
};

// Makes the default commander the given one for a scope (the window being built, so that
// the panels its multi-panel views make at once find it).
class StDefaultCommander
{
public:
    explicit StDefaultCommander(LCommander* commander) : mSaved(LCommander::GetDefaultCommander())
    {
        LCommander::SetDefaultCommander(commander);
    }
    ~StDefaultCommander() { LCommander::SetDefaultCommander(mSaved); }
    StDefaultCommander(const StDefaultCommander&) = delete;
    StDefaultCommander& operator=(const StDefaultCommander&) = delete;

private:
    LCommander* mSaved;
};

// What the creator registered for the object's class makes of it; nothing when the class
// is not registered (any more) with the kind of that creator.
template <class Creator>
auto Make(const SResourceObject& object, const SCreateContext& context)
    -> decltype(std::declval<const Creator&>()(object, context))
{
    const Creator* creator = URegistrar::FindCreator<Creator>(object.classID);
    return creator != nullptr ? (*creator)(object, context) : nullptr;
}

// Builds the objects of one layout below a window or view made from its root.
class CBuilder
{
public:
    CBuilder(const SResourceFile& file, const SLayoutResource& layout) : mFile(file), mLayout(layout) {}

    // The root's children into the root (a window or a view), their commanders below
    // commander; then the listener links. False (with Error set) when anything failed.
    bool Build(const SResourceObject& rootObject, LView& root, LCommander* commander)
    {
        Record(rootObject, &root, nullptr, nullptr);
        return BuildChildren(rootObject, root, root, commander, nullptr) && Link();
    }

    // Hands the radio groups to the root of the build and the tab groups to the window
    // that owns them (once the build succeeded); the first tab group becomes the window's
    // latent sub-commander when it has none.
    void HandOverGroups(LView& root, LWindow* window)
    {
        for (auto& group : mRadioGroups) {
            root.AdoptAttachment(std::move(group));
        }
        for (auto& group : mTabGroups) {
            LCommander* raw = window->AdoptSubCommander(std::move(group));
            if (window->GetLatentSub() == nullptr) {
                window->SetLatentSub(raw);
            }
        }
        mRadioGroups.clear();
        mTabGroups.clear();
    }

    bool HasTabGroups() const { return !mTabGroups.empty(); }
    const std::string& Error() const { return mError; }
    // The line of the object that failed.
    std::int32_t ErrorLine() const { return mErrorLine; }

private:
    struct SMade
    {
        LPane* pane = nullptr;
        LAttachment* attachment = nullptr;
        LCommander* commander = nullptr;
    };

    bool Fail(const SResourceObject& object, const std::string& what)
    {
        mError = what;
        mErrorLine = object.line;
        return false;
    }

    void Record(const SResourceObject& object, LPane* pane, LAttachment* attachment, LCommander* commander)
    {
        mMade.emplace_back(&object, SMade{pane, attachment, commander});
        if (pane != nullptr && object.paneInfo.paneID != 0) {
            mPanes.emplace(object.paneInfo.paneID, pane);
        }
    }

    SCreateContext Context(LCommander* commander) const { return SCreateContext{mFile, mLayout, commander}; }

    bool BuildChildren(const SResourceObject& parent, LView& view, LAttachable& host, LCommander* commander,
                       std::vector<LControl*>* radios)
    {
        for (const SResourceObject& child : parent.children) {
            if (!BuildChild(child, view, host, commander, radios)) {
                return false;
            }
        }
        return true;
    }

    bool BuildChild(const SResourceObject& object, LView& view, LAttachable& host, LCommander* commander,
                    std::vector<LControl*>* radios)
    {
        const std::string name = "class '" + FourCharCodeText(object.classID) + "'";
        const SCreateContext context = Context(commander);
        switch (object.kind) {
        case EResourceKind::View:
        case EResourceKind::Pane: {
            LView* subView = nullptr;
            std::unique_ptr<LPane> made;
            if (object.kind == EResourceKind::View) {
                std::unique_ptr<LView> madeView = Make<URegistrar::TViewCreator>(object, context);
                subView = madeView.get();
                made = std::move(madeView);
            } else {
                made = Make<URegistrar::TPaneCreator>(object, context);
            }
            if (!made) {
                return Fail(object, name + (object.kind == EResourceKind::View ? " made no view" : " made no pane"));
            }
            LPane* raw = made.get();
            view.AdoptSubPane(std::move(made));
            Record(object, raw, nullptr, dynamic_cast<LCommander*>(raw));
            AddRadio(radios, raw);
            // A view's children are its subpanes; a pane's (attachments) are its own.
            return subView != nullptr ? BuildChildren(object, *subView, *subView, commander, radios)
                                      : BuildChildren(object, view, *raw, commander, radios);
        }
        case EResourceKind::Attachment: {
            std::unique_ptr<LAttachment> made = Make<URegistrar::TAttachmentCreator>(object, context);
            if (!made) {
                return Fail(object, name + " made no attachment");
            }
            LAttachment* raw = made.get();
            host.AdoptAttachment(std::move(made));
            Record(object, nullptr, raw, nullptr);
            return true;
        }
        case EResourceKind::RadioGroup: {
            std::unique_ptr<LRadioGroup> made = Make<URegistrar::TRadioGroupCreator>(object, context);
            if (!made) {
                return Fail(object, name + " made no radio group");
            }
            std::vector<LControl*> members;
            LRadioGroup* raw = made.get();
            mRadioGroups.push_back(std::move(made));
            Record(object, nullptr, raw, nullptr);
            if (!BuildChildren(object, view, host, commander, &members)) {
                return false;
            }
            for (LControl* member : members) {
                raw->AddRadio(member);
            }
            return true;
        }
        case EResourceKind::TabGroup: {
            std::unique_ptr<LTabGroup> made = Make<URegistrar::TTabGroupCreator>(object, context);
            if (!made) {
                return Fail(object, name + " made no tab group");
            }
            LTabGroup* raw = made.get();
            mTabGroups.push_back(std::move(made));
            Record(object, nullptr, nullptr, raw);
            return BuildChildren(object, view, host, raw, radios);
        }
        case EResourceKind::Window:
            break;
        }
        return Fail(object, name + " is a window inside a window");
    }

    static void AddRadio(std::vector<LControl*>* radios, LPane* pane)
    {
        if (radios != nullptr) {
            if (auto* control = dynamic_cast<LControl*>(pane)) {
                radios->push_back(control);
            }
        }
    }

    bool Link()
    {
        for (const auto& [object, made] : mMade) {
            if (object->listensTo.empty()) {
                continue;
            }
            LListener* listener = made.pane != nullptr         ? dynamic_cast<LListener*>(made.pane)
                                  : made.attachment != nullptr ? dynamic_cast<LListener*>(made.attachment)
                                                               : dynamic_cast<LListener*>(made.commander);
            if (listener == nullptr) {
                return Fail(*object, "class '" + FourCharCodeText(object->classID) + "' cannot listen");
            }
            for (const SListenerLink& link : object->listensTo) {
                auto it = mPanes.find(link.broadcasterID);
                auto* broadcaster = it != mPanes.end() ? dynamic_cast<LBroadcaster*>(it->second) : nullptr;
                if (broadcaster == nullptr) {
                    mErrorLine = link.line;
                    mError = "pane " + std::to_string(link.broadcasterID) + " does not broadcast";
                    return false;
                }
                broadcaster->AddListener(listener);
            }
        }
        return true;
    }

    const SResourceFile& mFile;
    const SLayoutResource& mLayout;
    // Made objects with their descriptions in the order made (the listener links are made
    // in that order), panes by id (the first).
    std::vector<std::pair<const SResourceObject*, SMade>> mMade;
    std::map<PaneIDT, LPane*> mPanes;
    std::vector<std::unique_ptr<LRadioGroup>> mRadioGroups;
    std::vector<std::unique_ptr<LTabGroup>> mTabGroups;
    std::string mError;
    std::int32_t mErrorLine = 0;
};

void ReportBuildFailure(const SResourceFile& file, const SLayoutResource& layout, std::int32_t line,
                        const std::string& what)
{
    if (State().depth > 1) {
        // Inside the build of a window: the window fails with it and says so once.
        State().nestedFailure = true;
    }
    Report("The layout file \"" + file.fileName + "\" cannot be built: line " + std::to_string(line) + ", layout " +
           std::to_string(layout.layoutID) + ": " + what + ".");
}

// The window of the layout or of the commander, which owns the view's groups.
LWindow* GroupOwnerFor(LView* superView, LCommander* commander)
{
    if (superView != nullptr && superView->GetWindow() != nullptr) {
        return superView->GetWindow();
    }
    return dynamic_cast<LWindow*>(commander);
}
} // namespace

void UReanimator::SetResources(std::shared_ptr<const SResourceFile> file)
{
    State().file = std::move(file);
    if (!State().file) {
        LWindow::SetWindowMaker({});
        LMultiPanelView::SetPanelMaker({});
        return;
    }
    LWindow::SetWindowMaker([](std::int32_t layoutID, LCommander* superCommander) -> std::unique_ptr<LWindow> {
        std::shared_ptr<const SResourceFile> file = GetResources();
        return file ? MakeWindow(*file, layoutID, superCommander) : nullptr;
    });
    LMultiPanelView::SetPanelMaker([](std::int32_t layoutID, LView& host) -> std::unique_ptr<LView> {
        std::shared_ptr<const SResourceFile> file = GetResources();
        LCommander* commander = host.GetWindow();
        if (commander == nullptr) {
            commander = LCommander::GetDefaultCommander();
        }
        return file ? MakeView(*file, layoutID, &host, commander) : nullptr;
    });
}

std::shared_ptr<const SResourceFile> UReanimator::GetResources()
{
    return State().file;
}

void UReanimator::SetReporter(TReporter reporter)
{
    State().reporter = std::move(reporter);
}

std::unique_ptr<LWindow> UReanimator::MakeWindow(const SResourceFile& file, std::int32_t layoutID,
                                                 LCommander* superCommander)
{
    const SLayoutResource* layout = file.FindLayout(layoutID);
    if (layout == nullptr || layout->root.kind != EResourceKind::Window) {
        return nullptr;
    }
    StBuildDepth depth;
    std::unique_ptr<LWindow> window =
        Make<URegistrar::TWindowCreator>(layout->root, SCreateContext{file, *layout, superCommander});
    if (!window) {
        ReportBuildFailure(file, *layout, layout->root.line,
                           "class '" + FourCharCodeText(layout->root.classID) + "' made no window");
        return nullptr;
    }
    CBuilder builder(file, *layout);
    bool built = false;
    {
        StDefaultCommander defaultCommander(window.get());
        built = builder.Build(layout->root, *window, window.get());
    }
    if (!built) {
        ReportBuildFailure(file, *layout, builder.ErrorLine(), builder.Error());
        return nullptr;
    }
    if (State().nestedFailure) {
        // A panel of it could not be built and has said so.
        return nullptr;
    }
    builder.HandOverGroups(*window, window.get());
    window->FinishCreate();
    if (window->GetInfo().showOnCreate) {
        window->Show();
    }
    return window;
}

std::unique_ptr<LView> UReanimator::MakeView(const SResourceFile& file, std::int32_t layoutID, LView* superView,
                                             LCommander* commander)
{
    const SLayoutResource* layout = file.FindLayout(layoutID);
    if (layout == nullptr || layout->root.kind != EResourceKind::View) {
        return nullptr;
    }
    StBuildDepth depth;
    if (State().depth > kMaxBuildDepth) {
        // Panels that hold themselves (the layout reader refuses those; a file made in code
        // might not).
        ReportBuildFailure(file, *layout, layout->root.line, "panels nested too deeply");
        return nullptr;
    }
    if (commander == nullptr) {
        commander = LCommander::GetDefaultCommander();
    }
    std::unique_ptr<LView> view =
        Make<URegistrar::TViewCreator>(layout->root, SCreateContext{file, *layout, commander});
    if (!view) {
        ReportBuildFailure(file, *layout, layout->root.line,
                           "class '" + FourCharCodeText(layout->root.classID) + "' made no view");
        return nullptr;
    }
    CBuilder builder(file, *layout);
    LWindow* owner = GroupOwnerFor(superView, commander);
    if (!builder.Build(layout->root, *view, commander)) {
        ReportBuildFailure(file, *layout, builder.ErrorLine(), builder.Error());
        return nullptr;
    }
    if (owner == nullptr && builder.HasTabGroups()) {
        ReportBuildFailure(file, *layout, layout->root.line, "a tab group needs a window");
        return nullptr;
    }
    builder.HandOverGroups(*view, owner);
    return view;
}

LView* UReanimator::CreateView(std::int32_t layoutID, LView* superView, LCommander* commander)
{
    std::shared_ptr<const SResourceFile> file = GetResources();
    if (!file) {
        return nullptr;
    }
    std::unique_ptr<LView> view = MakeView(*file, layoutID, superView, commander);
    LView* raw = view.get();
    if (view && superView != nullptr) {
        superView->AdoptSubPane(std::move(view));
        return raw;
    }
    return view.release();
}

std::optional<STextTraitsResource> UReanimator::GetTextTraits(std::int32_t traitsID)
{
    const std::shared_ptr<const SResourceFile>& file = State().file;
    const STextTraitsResource* traits = file ? file->FindTextTraits(traitsID) : nullptr;
    return traits != nullptr ? std::optional<STextTraitsResource>(*traits) : std::nullopt;
}

std::optional<SColorTableResource> UReanimator::GetColorTable(std::int32_t tableID)
{
    const std::shared_ptr<const SResourceFile>& file = State().file;
    const SColorTableResource* table = file ? file->FindColorTable(tableID) : nullptr;
    return table != nullptr ? std::optional<SColorTableResource>(*table) : std::nullopt;
}

SWindowInfo UReanimator::WindowInfoOf(const SResourceObject& object, EWindowKind fallbackKind)
{
    SWindowInfo info;
    info.windowID = object.paneInfo.paneID;
    const std::string kind = object.Word("kind", "");
    info.kind = kind == "document"   ? EWindowKind::Document
                : kind == "floating" ? EWindowKind::Floating
                : kind == "modal"    ? EWindowKind::Modal
                : kind == "popup"    ? EWindowKind::PopUp
                                     : fallbackKind;
    info.title = object.Text("title");
    info.bounds = SRect32{object.paneInfo.top, object.paneInfo.left, object.paneInfo.top + object.paneInfo.height,
                          object.paneInfo.left + object.paneInfo.width};
    const std::string position = object.Word("position", "frame");
    if (std::vector<SScreenInfo> screens = WindowSystem::Get().GetScreens(); position != "frame" && !screens.empty()) {
        // Centred on the main screen's usable part, or an alert's place: a third of the
        // free height above, two thirds below.
        const SRect32& screen = screens.front().available;
        const std::int32_t left = screen.left + (screen.Width() - info.bounds.Width()) / 2;
        const std::int32_t freeHeight = screen.Height() - info.bounds.Height();
        const std::int32_t top = screen.top + (position == "center" ? freeHeight / 2 : freeHeight / 3);
        info.bounds = SRect32{top, left, top + info.bounds.Height(), left + info.bounds.Width()};
    }
    object.Pair("min", info.minimumSize.width, info.minimumSize.height);
    object.Pair("max", info.maximumSize.width, info.maximumSize.height);
    info.hasCloseBox = object.Flag("closebox", info.hasCloseBox);
    info.hasTitleBar = object.Flag("titlebar", info.hasTitleBar);
    info.resizable = object.Flag("resizable", info.resizable);
    info.zoomable = object.Flag("zoomable", info.zoomable);
    info.targetable = object.Flag("targetable", info.targetable);
    info.hideOnSuspend = object.Flag("hideonsuspend", info.hideOnSuspend);
    info.getSelectClick = object.Flag("selectclick", info.getSelectClick);
    info.showOnCreate = object.paneInfo.visible;
    info.userCon = object.paneInfo.userCon;
    return info;
}

SViewInfo UReanimator::ViewInfoOf(const SResourceObject& object)
{
    SViewInfo info;
    info.imageSize = object.imageSize;
    info.scrollPosition = object.scrollPosition;
    return info;
}
