#include "support/WindowFixture.h"

#include "ui/toolkit/controls/CSmartURLCtrl.h"

#include <string>

class CURLButtonTest : public CShownWindowFixture
{
};

TEST_F(CURLButtonTest, ALinkButtonIsAPushButtonKeepingAtMost255CharactersOfItsURL)
{
    auto owned = std::make_unique<CSmartURLCtrl>(Pane(13019, 10, 10, 200, 20), SPushButtonInfo{0, "example.org"});
    CSmartURLCtrl* link = owned.get();
    mWindow->AdoptSubPane(std::move(owned));
    EXPECT_EQ(link->GetURL(), "");
    EXPECT_EQ(link->GetDescriptor(), "example.org");
    link->SetURL("http://" + std::string(300, 'a'));
    EXPECT_EQ(link->GetURL().size(), 255U);
    EXPECT_EQ(link->GetURL().substr(0, 8), "http://a");
    EXPECT_EQ(mWindow->FindPaneByID(13019), link);
}
