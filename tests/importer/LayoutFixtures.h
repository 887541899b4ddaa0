#pragma once

// Layouts for the importer's tests, written by the planner's own layout writer.
#include "platform/system/MacTypes.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class CWorksheet;

namespace LayoutFixtures
{
using Bytes = std::vector<std::uint8_t>;

// The worksheet as the layout writer writes it; nothing when a write failed.
Bytes Written(const CWorksheet& worksheet);

// A layout of version 5: author "Anaïs Müller", a description of two lines, revision "2.1",
// the layers "Tracks" and "Grüne Linie"; the elements "WL 15" of "H0 Test", the text
// "Bahnhof" CR "Nord", "R2" of "N Club", "G1" of "H0 Test", a rectangle and the text
// "Ausfahrt", in that order; two groups, the second inside the first.
Bytes ModelWritten();
// The published content summary of that layout, UTF-8.
inline constexpr char kModelWrittenSummary[] = "H0 Test WL 15, N Club R2, Bahnhof\rNord, Ausfahrt, ";

// The bytes with another format version in the header (a version-3 reader skips the
// settings and layers that version lacks, as it does in a file of its own time).
Bytes WithVersion(Bytes bytes, SInt32 version);
Bytes Truncated(Bytes bytes, std::size_t size);

void WriteFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadFile(const std::filesystem::path& path);
} // namespace LayoutFixtures
