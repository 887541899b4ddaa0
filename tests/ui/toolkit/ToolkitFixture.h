#pragma once

#include "support/CEnglishTexts.h"
#include "support/WindowFixture.h"

#include "platform/framework/CEventScript.h"
#include "platform/framework/IEventLoop.h"
#include "platform/framework/LControlPane.h"
#include "platform/framework/LListener.h"
#include "platform/qt/CQtControlImp.h"
#include "platform/system/services/CServiceRecorder.h"

#include <QWidget>

#include <memory>
#include <vector>

// Windows of the toolkit on the Qt window system (offscreen), the program's English texts
// and an empty service recorder for each test.
class CToolkitFixture : public CWindowFixture
{
protected:
    void SetUp() override
    {
        CWindowFixture::SetUp();
        CServiceRecorder::Instance().Clear();
    }

    // What a listener heard, in order.
    class CHeard : public LListener
    {
    public:
        std::vector<MessageT> messages;
        void ListenToMessage(MessageT message, void*) override { messages.push_back(message); }
    };

    template <class Pane> static Pane* Add(LView& view, std::unique_ptr<Pane> pane)
    {
        Pane* raw = pane.get();
        view.AdoptSubPane(std::move(pane));
        return raw;
    }

    // Plays the script to its end in turns of the event loop.
    static void Play(CEventScript& script)
    {
        EventLoop::Get().PlayScript(&script);
        while (EventLoop::Get().RunOneTurn() == ELoopTurn::Handled) {
        }
        EventLoop::Get().PlayScript(nullptr);
    }

    static QWidget* WidgetOf(LPane* pane)
    {
        auto* control = dynamic_cast<LControlPane*>(pane);
        auto* imp = control != nullptr ? dynamic_cast<CQtControlImp*>(&control->GetControlImp()) : nullptr;
        return imp != nullptr ? imp->GetWidget() : nullptr;
    }

    static std::vector<CServiceRecorder::Entry> Alerts() { return CServiceRecorder::Instance().EntriesOf("alert"); }

    static int Beeps()
    {
        int beeps = 0;
        for (const auto& entry : CServiceRecorder::Instance().EntriesOf("sound")) {
            beeps += entry.kind == "beep" ? 1 : 0;
        }
        return beeps;
    }

    CEnglishTexts mTexts;
};
