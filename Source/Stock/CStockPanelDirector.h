#pragma once

#include "platform/framework/LListener.h"

#include <filesystem>
#include <string>

// The logic of the preferences panel that chooses the stock file: it shows the stock's file
// (static text 30401 and the help tags of 30401 and 30402) and, on the choose button 30402,
// lets the user pick a file, which becomes the stock-file preference being edited when it is
// a stock file. The stock itself is reloaded when the preferences are accepted.
class CStockPanelDirector : public LListener
{
public:
    enum
    {
        kStockFileText = 30401,
        kChooseButton = 30402
    };

    // stockFileName: the preference QVStockFileName of the preferences being edited.
    explicit CStockPanelDirector(std::string& stockFileName);
    ~CStockPanelDirector() override;

    void ListenToMessage(MessageT message, void* ioParam) override;
    // Fills the controls from the stock.
    void Initialize();
    // What text 30401 and both help tags show, as it is (UTF-8): the stock's absolute file
    // name, or the file chosen since.
    const std::string& GetShownFileName() const { return mShownFileName; }

    // Asks for a file (the file chooser service); a stock file becomes the preference,
    // otherwise the user is told and nothing changes.
    void ChooseStockFile();
    // A path that reads as an XML document holding an element "Quorvel_Stock".
    static bool IsStockFile(const std::filesystem::path& path);

private:
    void FillControls();

    std::string& mStockFileName;
    std::string mShownFileName;
    bool mChosen = false;
};
