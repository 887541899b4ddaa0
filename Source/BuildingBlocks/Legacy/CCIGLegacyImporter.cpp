/*
 * Fills an element from the stream in three steps: the attribute block, the placement fields and
 * the component count. The attribute block is read whole before it is decoded, whereas placement
 * values go into the element as they arrive, so a failure there leaves it partly filled. Each step
 * makes its own reader, and the steps join up only because the stream keeps its position, so their
 * order must not change.
 */
#include "Source/BuildingBlocks/Legacy/CCIGLegacyImporter.h"

#include "Source/BuildingBlocks/BasicGeometries/CBasicItemGeometry.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/Legacy/CLegacyBlockReader.h"

#include <array>

namespace
{
using Reader = CLegacyBlockReader;

// Offsets of the attribute blocks. Version 2 is the start of the element raw block: the
// prefix comes after the library name and every number after it moves by 8 bytes.
constexpr std::size_t kNameAt = 0;
constexpr std::size_t kDescriptionAt = 32;
constexpr std::size_t kManufacturerAt = 96;
constexpr std::size_t kRailsetNameAt = 128;
constexpr std::size_t kPrefixAt = 256;
// Four 32-bit numbers from here end at 272, the size of the version-1 block.
constexpr std::size_t kNumbersAtV1 = 256;
constexpr std::size_t kNumbersAtV2 = 264;
// 264 plus the 16 bytes of numbers; the flag's four bytes then end at 284, the size of the
// version-2 block.
constexpr std::size_t kLibraryFlagAt = 280;
} // namespace

bool CCIGLegacyImporter::Load(std::FILE* file, SInt32 version, int& componentCount)
{
    bool read = false;
    if (version == 1) {
        read = ReadHeaderV1(file);
    } else if (version == 2) {
        read = ReadHeaderV2(file);
    } else {
        CBasicItemGeometry::ShowUnreadableVersionAlert();
        return false;
    }
    // No alert here, because the header readers have already shown theirs.
    if (!read) {
        return false;
    }
    // Must come after the header, since ReadPlacement stores the flags found in the file.
    if (version == 1) {
        mTarget.mOutlineFlag = true;
        mTarget.mFillFlag = true;
    }
    // Replaces the colour ReadPlacement stored; that read is still needed to move the stream past
    // it.
    mTarget.mSecondColor = {0, 0, 0};
    Reader reader(file);
    // A short read sets the count to 0; the earlier failures leave the caller's variable
    // untouched.
    componentCount = reader.ReadInt32();
    if (reader.Failed()) {
        CBasicItemGeometry::ShowDamagedRecordAlert();
        return false;
    }
    return true;
}

bool CCIGLegacyImporter::ReadHeaderV1(std::FILE* file)
{
    std::array<UInt8, kAttributeSizeV1> block{};
    if (!ReadAttributes(file, block.data(), block.size())) {
        return false;
    }
    TakeAttributes(block.data(), kNumbersAtV1);
    return ReadPlacement(file);
}

bool CCIGLegacyImporter::ReadHeaderV2(std::FILE* file)
{
    std::array<UInt8, kAttributeSizeV2> block{};
    if (!ReadAttributes(file, block.data(), block.size())) {
        return false;
    }
    TakeAttributes(block.data(), kNumbersAtV2);
    // At most seven characters are kept, because TextAt reserves the last place for the NUL.
    mTarget.mPrefix = Reader::TextAt(block.data() + kPrefixAt, 8, CCompositeItemGeometry::kPrefixSize);
    // The flag is the first byte of its four; the other three were padding, never cleared.
    mTarget.mLibraryFlag = Reader::FlagAt(block.data() + kLibraryFlagAt);
    return ReadPlacement(file);
}

bool CCIGLegacyImporter::ReadAttributes(std::FILE* file, UInt8* block, std::size_t size)
{
    if (Reader(file).ReadBlock(block, size)) {
        return true;
    }
    CBasicItemGeometry::ShowDamagedRecordAlert();
    return false;
}

void CCIGLegacyImporter::TakeAttributes(const UInt8* block, std::size_t numbersAt)
{
    CCompositeItemGeometry& e = mTarget;
    e.mName = Reader::TextAt(block + kNameAt, 32, CCompositeItemGeometry::kNameSize);
    e.mDescription = Reader::TextAt(block + kDescriptionAt, 64, CCompositeItemGeometry::kDescriptionSize);
    e.mManufacturer = Reader::TextAt(block + kManufacturerAt, 32, CCompositeItemGeometry::kManufacturerSize);
    e.mRailsetName = Reader::TextAt(block + kRailsetNameAt, 128, CCompositeItemGeometry::kRailsetNameSize);
    e.mAvailability = Reader::Int32At(block + numbersAt);
    e.mPrice = Reader::Int32At(block + numbersAt + 4);
    e.mCurrency = Reader::Int32At(block + numbersAt + 8);
    e.mModelScale = Reader::Int32At(block + numbersAt + 12);
}

bool CCIGLegacyImporter::ReadPlacement(std::FILE* file)
{
    Reader reader(file);
    CCompositeItemGeometry& e = mTarget;
    // A short double leaves the reader failed, so the colours below report it.
    const double x = reader.ReadDouble();
    const double y = reader.ReadDouble();
    e.mPosition.SetPos(x, y, 0.0);
    e.mAngle = reader.ReadDouble();
    e.mGrade = CGradeVector::ZeroGrade;
    e.mLayer = nullptr;
    e.mFillColor = reader.ReadColor();
    e.mSecondColor = reader.ReadColor();
    // Failure is permanent in the reader, so this one test covers the three doubles and both
    // colours.
    if (reader.Failed()) {
        CBasicItemGeometry::ShowDamagedRecordAlert();
        return false;
    }
    e.mOutlineFlag = reader.ReadFlag();
    if (reader.Failed()) {
        CBasicItemGeometry::ShowDamagedRecordAlert();
        return false;
    }
    e.mFillFlag = reader.ReadFlag();
    if (reader.Failed()) {
        CBasicItemGeometry::ShowDamagedRecordAlert();
        return false;
    }
    return true;
}
