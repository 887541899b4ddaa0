// A program's whole run in a process of its own, for the tests of what runs while a program
// ends:
//   qv_program_child LAYOUT SAVED
// starts up as the programs do, opens the layout into the editing state, deletes its last
// element through the undo attachment (which then holds it), saves the layout as SAVED and returns
// from main with the worksheet still open. Exit status 0 when the layout opened and saved,
// 1 when not, 2 for bad arguments; under a sanitizer, anything found while the program ends
// makes it fail too.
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
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: qv_program_child LAYOUT SAVED\n", stderr);
        return 2;
    }
    StProgramObjects programObjects;
    auto texts = std::make_shared<CLanguageResources>();
    if (texts->Load(Program::BundleDir() / "Language Support" / "en.qv")) {
        CLanguageResources::SetCurrent(texts);
    }
    CQVLayerNameResolver resolver;
    CLayer::ConfigureLayerNameResolver(&resolver);

    EData.edWorksheet = std::make_unique<CWorksheet>();
    CWorksheet& worksheet = *EData.edWorksheet;
    if (worksheet.Load(argv[1]) != CWorksheet::ELoadResult::kLoaded || worksheet.GetElements().empty()) {
        std::fprintf(stderr, "qv_program_child: %s did not open\n", argv[1]);
        return 1;
    }
    // The application commander, which lives as long as main's scope: the attachment it
    // borrows stays with the program's objects.
    LCommander application(nullptr);
    application.AddAttachment(CQVUndoAttachment::Instance());
    application.PostAction(
        std::make_unique<CIVA_DeleteItemVec>(&worksheet, std::vector<CDDItem*>{worksheet.GetElements().back()}));

    const std::filesystem::path saved = argv[2];
    if (!worksheet.Save(&saved)) {
        std::fprintf(stderr, "qv_program_child: %s was not saved\n", argv[2]);
        return 1;
    }
    return 0;
}
