// compile_resource_tokens FILE OUT: writes the compiled tokens of an XML resource file
// (a language or layout file) to OUT. A file that is not well-formed is compiled too: its
// tokens end with the XML reader's error, which the program then reports as from the text.
#include "platform/system/CResourceTokens.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: compile_resource_tokens FILE OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        std::fprintf(stderr, "compile_resource_tokens: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::string compiled = CResourceTokens::Compile(text);
    // Written whole under another name first, so a failed run leaves no half file.
    const std::filesystem::path out = argv[2];
    std::filesystem::path temporary = out;
    temporary += ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(compiled.data(), std::streamsize(compiled.size()));
        file.flush();
        if (!file) {
            std::fprintf(stderr, "compile_resource_tokens: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, out, error);
    if (error) {
        std::fprintf(stderr, "compile_resource_tokens: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
