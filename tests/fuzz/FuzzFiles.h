#pragma once

// Files of the fuzz targets whose readers take a file: a folder of the process, removed at
// exit, and the input written into it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace FuzzFiles
{
// In memory where there is such a file system, since every save is synced.
class CRunFolder
{
public:
    explicit CRunFolder(const std::string& name)
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        mPath = base / (name + "." + std::to_string(getpid()));
        std::filesystem::create_directories(mPath);
    }
    ~CRunFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    CRunFolder(const CRunFolder&) = delete;
    CRunFolder& operator=(const CRunFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

inline void Write(const std::filesystem::path& file, const uint8_t* data, size_t size)
{
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f || (size != 0 && std::fwrite(data, 1, size, f) != size)) {
        std::abort();
    }
    std::fclose(f);
}
} // namespace FuzzFiles
