#pragma once

// Whole files read or written at once, for tests that compare or hand-assemble file bytes.
// A missing file reads as empty: the comparison that follows shows it.
#include "support/TestHome.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The same for files the tests hold as text.
inline std::string ReadFileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFileText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

// A hand-made fixture under tests/data, e.g. TestDataBytes("legacy/layout_v1.bin").
inline std::vector<std::uint8_t> TestDataBytes(const std::filesystem::path& name)
{
    return ReadFileBytes(TestDataPath(name));
}
