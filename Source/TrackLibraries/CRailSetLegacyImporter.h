#pragma once

#include "platform/system/MacTypes.h"

#include <cstdio>

class CRailSet;

// Reads the header of a version-1 library: one fixed block of 860 bytes after the file
// header, its integers big-endian and its texts NUL-terminated in fields of fixed width.
// The block is decoded byte by byte, so it reads alike on every processor.
class CRailSetLegacyImporter
{
public:
    static constexpr int kHeaderSize = 860;

    // The library is borrowed and must outlive the importer.
    explicit CRailSetLegacyImporter(CRailSet& library) : mLibrary(library) {}

    // 0, with the header's fields in the library and its element count in count; 4 when the
    // stream held fewer than 860 bytes (the library is left unchanged). The caller closes the
    // stream.
    int ReadHeader(std::FILE* file, int& count);

private:
    CRailSet& mLibrary;
};
