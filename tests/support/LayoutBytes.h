#pragma once

// The layout file written from a worksheet, for tests that compare a layout before and after
// an edit, its undo and redo, byte for byte.
#include "Source/Layouts/CLayoutFile.h"
#include "Source/Layouts/CWorksheet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

inline std::vector<std::uint8_t> WorksheetLayoutBytes(CWorksheet& worksheet)
{
    std::FILE* file = std::tmpfile();
    EXPECT_TRUE(CLayoutFile::Write(worksheet, file));
    const long size = std::ftell(file);
    std::rewind(file);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    EXPECT_EQ(std::fread(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
    return bytes;
}
