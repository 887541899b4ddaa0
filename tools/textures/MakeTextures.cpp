// Writes the 3D view's textures into a folder: make_textures <folder>. Each is a run-length
// SGI file of three channels named as the texture list names it.

#include "foundation/SGIImage/SGIImage.h"
#include "platform/framework/CSafeFileWriter.h"
#include "tools/textures/CTextureMaker.h"

#include <cstdio>
#include <filesystem>
#include <string_view>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_textures <folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    if (made) {
        std::fprintf(stderr, "make_textures: %s: %s\n", folder.c_str(), made.message().c_str());
        return 1;
    }
    for (const std::string& name : CTextureMaker::Names()) {
        const std::vector<std::uint8_t> pixels = CTextureMaker::Make(name);
        const std::vector<std::uint8_t> file =
            EncodeSGIImage(pixels.data(), CTextureMaker::kSide, CTextureMaker::kSide, CTextureMaker::kComponents, true);
        const std::error_code failed = CSafeFileWriter::WriteWholeFile(
            folder / name, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
        if (failed) {
            std::fprintf(stderr, "make_textures: %s: %s\n", (folder / name).c_str(), failed.message().c_str());
            return 1;
        }
    }
    return 0;
}
