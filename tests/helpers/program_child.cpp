// A program's whole run in a process of its own, for the tests of what runs while a program
// ends:
//   qv_program_child new SAVED          saves a new layout as SAVED
//   qv_program_child open LAYOUT SAVED  opens the layout, deletes its last element through
//                                       the undo attachment (which then holds it) and saves
//                                       the layout as SAVED
// Either starts up as the programs do, keeps its worksheet in the editing state and returns
// from main with it still open. Exit status 0 when the layout opened and saved, 1 when not,
// 2 for bad arguments; under a sanitizer, anything found while the program ends makes it fail
// too.
#include "Source/Layers/CLayer.h"
#include "Source/Layers/CQVLayerNameResolver.h"
#include "Source/Layouts/Actions/CIVA_DeleteItemVec.h"
#include "Source/Layouts/Actions/CQVUndoAttachment.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CEditData.h"
#include "Source/Layouts/CWorksheet.h"
#include "Source/Utilities/StProgramObjects.h"
#include "platform/framework/LCommander.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/Program.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const bool open = argc == 4 && std::string(argv[1]) == "open";
    if (!open && !(argc == 3 && std::string(argv[1]) == "new")) {
        std::fputs("usage: qv_program_child new SAVED | open LAYOUT SAVED\n", stderr);
        return 2;
    }
    StProgramObjects programObjects;
    auto texts = std::make_shared<CLanguageResources>();
    if (texts->Load(Program::BundleDir() / "Language Support" / "en.qv")) {
        CLanguageResources::SetCurrent(texts);
    }
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);
    // The application commander, which lives as long as main's scope: the attachment it
    // borrows stays with the program's objects.
    LCommander application(nullptr);
    application.AddAttachment(CQVUndoAttachment::Instance());

    // As the application opens a document: the new worksheet is the open one first.
    EData.edWorksheet = std::make_unique<CWorksheet>();
    CWorksheet& worksheet = *EData.edWorksheet;
    if (open) {
        if (worksheet.Load(argv[2]) != CWorksheet::ELoadResult::kLoaded || worksheet.GetElements().empty()) {
            std::fprintf(stderr, "qv_program_child: %s did not open\n", argv[2]);
            return 1;
        }
        application.PostAction(
            std::make_unique<CIVA_DeleteItemVec>(&worksheet, std::vector<CDDItem*>{worksheet.GetElements().back()}));
    }
    const std::filesystem::path saved = argv[argc - 1];
    if (!worksheet.Save(&saved)) {
        std::fprintf(stderr, "qv_program_child: %s was not saved\n", saved.c_str());
        return 1;
    }
    return 0;
}
