#include "Source/TrackLibraries/CRailSet.h"

#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/Legacy/CRailSetLegacyImporter.h"
#include "Source/Layouts/LayoutIds.h"
#include "foundation/CErr/CErr.h"
#include "foundation/CTaggedFile/CTag.h"
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "foundation/VKUAlerts/CGatheredAlerts.h"
#include "foundation/VKUAlerts/VKUAlerts.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"
#include "foundation/VKUFiles/VKUFiles.h"
#include "foundation/VKUNum/VKUNum.h"
#include "foundation/VKUStr/VKUStr.h"
#include "platform/framework/CSafeFileWriter.h"
#include "platform/framework/URegularFile.h"
#include "platform/system/MacRoman.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <ctime>
#include <memory>
#include <set>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
enum : UInt16
{
    kTagCount = 100,
    kTagModelScale = 101,
    kTagContentType = 102,
    kTagCurrency = 103,
    kTagGauge = 104,
    kTagTrackbedWidth = 105,
    kTagRailWidth = 106,
    kTagAuthor = 107,
    kTagManufacturer = 108,
    kTagURL1 = 109,
    kTagURL2 = 110,
    kTagPrefix = 111,
    kTagDescription = 112,
    kTagAdditionalText = 113,
    kTagCreationDate = 114,
    kTagModificationDate = 115
};

constexpr char kMagic[4] = {'R', 'S', 'e', 't'};
constexpr std::size_t kFileHeaderSize = 8;
constexpr RGBColor kBlack{0, 0, 0};

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A file as it is now, by its path: the same file, unchanged, has the same identity.
using TFileIdentity = std::tuple<std::string, dev_t, ino_t, off_t, std::time_t, long>;

TFileIdentity IdentityOf(const std::filesystem::path& path, std::FILE* file)
{
    struct stat info
    {
    };
    if (fstat(fileno(file), &info) != 0) {
        return {path.string(), 0, 0, 0, 0, 0};
    }
    return {path.string(), info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

// Libraries are read on the main thread only.
bool gTellDamageOnce = false;
std::set<TFileIdentity> gToldDamage;

// False when the damage of this file, as it is, was told before and is told once.
bool FirstTellingOfDamage(const TFileIdentity& file)
{
    return !gTellDamageOnce || gToldDamage.insert(file).second;
}

// The most of a library's pieces read into memory before they are taken; more is read
// through the stream as it comes.
constexpr off_t kMaxInMemory = 64 << 20;

// The rest of the file read at once, and a stream over those bytes, which must outlive it:
// the records are then taken from memory, and a reader that seeks costs a copy instead of a
// read of the file. Null (and the file where it was) when the rest is too big or cannot be
// had.
FilePtr ReadIntoMemory(std::FILE* file, std::unique_ptr<char[]>& bytes)
{
    struct stat info;
    const long start = std::ftell(file);
    if (start < 0 || fstat(fileno(file), &info) != 0 || info.st_size <= start || info.st_size - start > kMaxInMemory) {
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(info.st_size - start);
    bytes = std::make_unique_for_overwrite<char[]>(size);
    // A file cut meanwhile reads as cut.
    const std::size_t read = std::fread(bytes.get(), 1, size, file);
    FilePtr memory(read == 0 ? nullptr : fmemopen(bytes.get(), read, "rb"));
    if (!memory) {
        std::fseek(file, start, SEEK_SET);
    }
    return memory;
}

// An element record begins with these four bytes.
constexpr char kPieceMagic[4] = {'R', 'C', 'i', 'g'};
// The most a version-2 header can hold: its sixteen records at their longest.
constexpr std::size_t kMaxHeaderBytes = 16 * (CTag::kHeaderSize + CTag::kMaxLength);

// The offset of the first element record at or after the offset, or -1 when none follows.
long FindFirstPiece(std::FILE* file, long from)
{
    if (std::fseek(file, from, SEEK_SET) != 0) {
        return -1;
    }
    std::vector<char> window;
    std::array<char, 1 << 16> chunk;
    long windowStart = from;
    for (;;) {
        const std::size_t read = std::fread(chunk.data(), 1, chunk.size(), file);
        if (read == 0) {
            return -1;
        }
        window.insert(window.end(), chunk.begin(), chunk.begin() + long(read));
        const auto found = std::search(window.begin(), window.end(), std::begin(kPieceMagic), std::end(kPieceMagic));
        if (found != window.end()) {
            return windowStart + long(found - window.begin());
        }
        // A magic split between two chunks is found with the next one.
        const std::size_t keep = std::min(window.size(), sizeof kPieceMagic - 1);
        windowStart += long(window.size() - keep);
        window.erase(window.begin(), window.end() - long(keep));
    }
}

// The version-2 header records that are still whole in the bytes between the header's start
// and the first piece, in their order: a record counts when its length ends where a record of
// a later id begins, or where the bytes end. A record whose length was damaged is left out,
// and so is what its length wrongly covers.
std::vector<UInt8> WholeHeaderRecords(const std::vector<UInt8>& bytes, UInt16 firstID, UInt16 lastID)
{
    const auto idAt = [&bytes](std::size_t at) { return UInt16(bytes[at] << 8 | bytes[at + 1]); };
    std::vector<UInt8> kept;
    UInt16 previous = firstID - 1;
    for (std::size_t at = 0; at + CTag::kHeaderSize <= bytes.size(); ++at) {
        const UInt16 id = idAt(at);
        const std::size_t length = idAt(at + 2);
        const std::size_t end = at + CTag::kHeaderSize + length;
        if (id <= previous || id > lastID || length == 0 || end > bytes.size()) {
            continue;
        }
        const bool chains = end == bytes.size() || (end + 2 <= bytes.size() && idAt(end) > id && idAt(end) <= lastID);
        if (chains) {
            kept.insert(kept.end(), bytes.begin() + long(at), bytes.begin() + long(end));
            previous = id;
            at = end - 1;
        }
    }
    return kept;
}

// Whether the stream stands at an element record or at its end; it stays where it is.
bool AtPieceOrEnd(std::FILE* file)
{
    const long at = std::ftell(file);
    char magic[sizeof kPieceMagic];
    const std::size_t read = std::fread(magic, 1, sizeof magic, file);
    const bool piece = read == 0 || (read == sizeof magic && std::memcmp(magic, kPieceMagic, sizeof magic) == 0);
    return std::fseek(file, at, SEEK_SET) == 0 && piece;
}

bool AtEnd(std::FILE* file)
{
    // The stream is this reader's alone.
    const int c = getc_unlocked(file);
    if (c == EOF) {
        return true;
    }
    std::ungetc(c, file);
    return false;
}
} // namespace

CRailSet::CRailSet(std::filesystem::path file)
    : mFile(std::move(file)), mRailWidth(URailConstants::GetDefaultRailWidth(kDefaultModelScale))
{
}

CRailSet::~CRailSet() = default;

// --- Reading and writing

void CRailSet::TellDamageOncePerFile(bool once)
{
    gTellDamageOnce = once;
    gToldDamage.clear();
}

int CRailSet::Load()
{
    return Read(true);
}

int CRailSet::LoadHeader()
{
    return Read(false);
}

int CRailSet::Read(bool pieces)
{
    // The pieces' bytes read into memory; outlive the stream over them.
    std::unique_ptr<char[]> bytes;
    // Opened once, without waiting, and read from what was opened: a folder, a named pipe or
    // a device is no library, whatever its name became meanwhile.
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code openError;
    FilePtr file(mFile.empty() ? nullptr : URegularFile::OpenForReading(mFile, opened, openError));
    if (!file) {
        if (opened == URegularFile::EOpened::kNotRegular) {
            return kLoadNotALibrary;
        }
        // Only a real load reports a file that cannot be opened; a header peek stays silent.
        if (pieces) {
            CErr::MinorError(-1, __PRETTY_FUNCTION__,
                             ("The file at '" + mFile.string() + "' could not be opened.").c_str());
        }
        return kLoadCannotOpen;
    }
    UInt8 header[kFileHeaderSize];
    if (std::fread(header, 1, kFileHeaderSize, file.get()) != kFileHeaderSize ||
        std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        return kLoadNotALibrary;
    }
    int count = -1;
    bool headerComplete = true;
    bool fieldsWhole = true;
    switch (VKUByteOrdering::GetBigS32(header + 4)) {
    case 2:
        // One bad record length used to lose every record and piece after it: the reader went
        // on at the wrong place. A last record too long leaves the header whole but the
        // reader inside the first piece.
        fieldsWhole = ReadRailsetParameter(file.get(), count);
        headerComplete = fieldsWhole && count >= 0 && AtPieceOrEnd(file.get());
        if (!headerComplete && !RecoverHeader(file.get(), long(kFileHeaderSize), count, fieldsWhole)) {
            return kLoadDamaged;
        }
        break;
    case 1: {
        SLegacyRailSetHeader old;
        if (CRailSetLegacyImporter(old).ReadHeader(file.get(), count) != 0) {
            return kLoadShortHeader;
        }
        TakeLegacyHeader(old);
        break;
    }
    default:
        return kLoadUnknownVersion;
    }
    mAnnouncedCount = count;
    if (!pieces) {
        return headerComplete ? kLoadOK : kLoadDamaged;
    }
    const TFileIdentity identity = IdentityOf(mFile, file.get());
    if (FilePtr memory = ReadIntoMemory(file.get(), bytes)) {
        file = std::move(memory);
    }
    std::string detail;
    bool beyondCount = false;
    bool piecesRead = true;
    bool countRight = true;
    {
        // The element reader's alert about the damage goes into the one message below
        // instead of coming before it; what a whole read raised is shown as it was.
        CGatheredAlerts alerts;
        piecesRead = ReadElements(file.get(), count, beyondCount);
        countRight = count >= 0 && !beyondCount && GetNumberOfElements() == count;
        if (piecesRead && countRight && headerComplete) {
            alerts.Release();
            return kLoadOK;
        }
        detail = alerts.Last();
    }
    // A lost count alone leaves every field as it was.
    if (!fieldsWhole && detail.empty()) {
        detail = VKUStr::GetCStrFromIndString(kLibraryFieldsLostText);
    }
    // The old reader ended a damaged list silently, and saving the library then dropped the
    // rest of the file's pieces without a word.
    mDamage = (piecesRead ? 0u : kDamagePieces) | (fieldsWhole ? 0u : kDamageFields) |
              (piecesRead && !countRight ? kDamageCount : 0u);
    mDamaged = true;
    mDamagedFile = mFile;
    if (FirstTellingOfDamage(identity)) {
        ReportDamage(detail, beyondCount);
    }
    return kLoadDamaged;
}

bool CRailSet::RecoverHeader(std::FILE* file, long headerStart, int& count, bool& fieldsWhole)
{
    const long pieces = FindFirstPiece(file, headerStart);
    long headerEnd = pieces;
    if (headerEnd < 0) {
        if (std::fseek(file, 0, SEEK_END) != 0 || (headerEnd = std::ftell(file)) < 0) {
            return false;
        }
    }
    std::vector<UInt8> bytes(std::min(std::size_t(headerEnd - headerStart), kMaxHeaderBytes));
    if (std::fseek(file, headerStart, SEEK_SET) != 0 ||
        std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        return false;
    }
    const std::vector<UInt8> records = WholeHeaderRecords(bytes, kTagCount, kTagModificationDate);
    // What the first reading took of a damaged record may be wrong: the fields start again
    // from their defaults, and a field whose record is lost keeps its default.
    const CRailSet defaults(mFile);
    TakeHeaderFields(defaults);
    count = -1;
    fieldsWhole = false;
    if (!records.empty()) {
        std::vector<UInt8> copy = records;
        FilePtr recordsStream(fmemopen(copy.data(), copy.size(), "rb"));
        if (recordsStream) {
            fieldsWhole = ReadRailsetParameter(recordsStream.get(), count);
        }
    }
    // The pieces are read from the first one; without any the stream is at its end.
    return pieces >= 0 ? std::fseek(file, pieces, SEEK_SET) == 0 : std::fseek(file, 0, SEEK_END) == 0;
}

void CRailSet::TakeHeaderFields(const CRailSet& other)
{
    mModelScale = other.mModelScale;
    mCurrency = other.mCurrency;
    mContentType = other.mContentType;
    mTrackGauge = other.mTrackGauge;
    mRailWidth = other.mRailWidth;
    mTrackbedWidth = other.mTrackbedWidth;
    mAuthor = other.mAuthor;
    mManufacturer = other.mManufacturer;
    mURL1 = other.mURL1;
    mURL2 = other.mURL2;
    mCreationDate = other.mCreationDate;
    mModificationDate = other.mModificationDate;
    mPrefix = other.mPrefix;
    mAdditionalText = other.mAdditionalText;
    mDescription = other.mDescription;
}

bool CRailSet::ReadElements(std::FILE* file, int announced, bool& beyondCount)
{
    const std::string name = GetStoredName();
    const std::string prefix = mPrefix.substr(0, kElementPrefixLength);
    // Every record up to the end of the file is read, so nothing is lost: a count too small
    // (0 even) hid the pieces after it, and saving the library then dropped them. A count is
    // never trusted beyond the records really there. Bytes after the announced pieces that
    // begin no record are passed over.
    beyondCount = false;
    for (int i = 0; !AtEnd(file); ++i) {
        if (announced >= 0 && i >= announced) {
            if (!AtPieceOrEnd(file)) {
                break;
            }
            beyondCount = true;
        }
        auto element = std::make_unique<CCompositeItemGeometry>();
        if (!element->Load(file)) {
            return false;
        }
        AdoptElement(std::move(element), name, prefix);
    }
    return true;
}

void CRailSet::AdoptElement(std::unique_ptr<CCompositeItemGeometry> element, const std::string& name,
                            const std::string& prefix)
{
    element->SetRailsetName(name);
    element->SetPrefix(prefix);
    element->SetCurrency(mCurrency);
    element->SetModelScale(mModelScale);
    const bool widened = GiveLibraryWidths(*element);
    // Other widths change the pieces' box; the old reader left it off the element's origin,
    // so every later load moved the piece again. With the widths it was saved with, the piece
    // is as its load aligned it.
    if (widened) {
        element->AlignComponentsKeepingPlace();
    }
    mElements.push_back(std::move(element));
}

bool CRailSet::GiveLibraryWidths(CCompositeItemGeometry& element) const
{
    bool widened = false;
    for (int i = 0; i < element.GetNumberOfBIGs(); ++i) {
        CBasicItemGeometry* component = element.GetBIGAtIndex(i);
        if (component->GetTrackbedWidth() != mTrackbedWidth || component->GetRailWidth() != mRailWidth) {
            component->SetTrackbedWidth(mTrackbedWidth);
            component->SetRailWidth(mRailWidth);
            widened = true;
        }
    }
    return widened;
}

void CRailSet::ReportDamage(const std::string& detail, bool beyondCount) const
{
    const std::string name = GetName();
    const int read = GetNumberOfElements();
    std::string text;
    if (mAnnouncedCount < 0) {
        text = VKUStr::FormatIndString(VKUStr::ForCount(kLibraryUncountedText, kLibraryUncountedOneReadText, read),
                                       name.c_str(), read);
    } else if (beyondCount) {
        text = VKUStr::FormatIndString(VKUStr::ForCounts(kLibraryMorePiecesText, kLibraryMorePiecesOneAnnouncedText,
                                                         kLibraryMorePiecesOneReadText, kLibraryMorePiecesOneEachText,
                                                         mAnnouncedCount, read),
                                       name.c_str(), mAnnouncedCount, read);
    } else {
        text = VKUStr::FormatIndString(VKUStr::ForCounts(kLibraryDamagedText, kLibraryDamagedOneReadText,
                                                         kLibraryDamagedOneAnnouncedText, kLibraryDamagedOneOfOneText,
                                                         read, mAnnouncedCount),
                                       name.c_str(), read, mAnnouncedCount);
    }
    if (!detail.empty()) {
        text += " " + detail;
    }
    text += " " + VKUStr::GetCStrFromIndString(kLibraryRepairText);
    VKUAlerts::ShowAlert(VKUStr::GetCStrFromIndString(kLibraryDamagedTitle).c_str(), "%s", text.c_str());
}

bool CRailSet::ReadRailsetParameter(std::FILE* file, int& count)
{
    CTaggedFile tagged(file);
    bool complete = true;
    // A record is read only when it is the next one: a missing or misplaced one is damage,
    // and the records after it are still taken when they follow in order.
    auto take = [&](UInt16 id, auto&&... target) {
        UInt16 next = 0;
        if (tagged.PeekNextID(next) && next == id && tagged.Read(id, std::forward<decltype(target)>(target)...)) {
            return true;
        }
        complete = false;
        return false;
    };
    auto takeTenths = [&](UInt16 id, double& millimetres) {
        int tenths = 0;
        if (take(id, tenths)) {
            millimetres = tenths / 10.0;
        }
    };
    std::array<char, kDescriptionSize> buffer{};
    auto takeText = [&](UInt16 id, std::string& text, int capacity) {
        if (take(id, buffer.data(), capacity)) {
            text = buffer.data();
        }
    };

    count = -1;
    int value = 0;
    if (take(kTagCount, value) && value >= 0) {
        count = value;
    }
    // The count is no field: without it every field is still whole.
    complete = true;
    take(kTagModelScale, mModelScale);
    take(kTagContentType, mContentType);
    take(kTagCurrency, mCurrency);
    takeTenths(kTagGauge, mTrackGauge);
    takeTenths(kTagTrackbedWidth, mTrackbedWidth);
    takeTenths(kTagRailWidth, mRailWidth);
    takeText(kTagAuthor, mAuthor, kAuthorSize);
    takeText(kTagManufacturer, mManufacturer, kManufacturerSize);
    takeText(kTagURL1, mURL1, kURLSize);
    takeText(kTagURL2, mURL2, kURLSize);
    takeText(kTagPrefix, mPrefix, kPrefixSize);
    takeText(kTagDescription, mDescription, kDescriptionSize);
    takeText(kTagAdditionalText, mAdditionalText, kAdditionalTextSize);
    takeText(kTagCreationDate, mCreationDate, kDateSize);
    takeText(kTagModificationDate, mModificationDate, kDateSize);
    return complete;
}

bool CRailSet::WriteRailsetParameter(std::FILE* file)
{
    CTaggedFile tagged(file);
    tagged.Write(kTagCount, GetNumberOfElements());
    tagged.Write(kTagModelScale, static_cast<int>(mModelScale));
    tagged.Write(kTagContentType, static_cast<int>(mContentType));
    tagged.Write(kTagCurrency, static_cast<int>(mCurrency));
    // Lengths are stored in tenths of a millimetre, rounded to the nearest.
    tagged.Write(kTagGauge, VKUNum::d2i(mTrackGauge * 10.0));
    tagged.Write(kTagTrackbedWidth, VKUNum::d2i(mTrackbedWidth * 10.0));
    tagged.Write(kTagRailWidth, VKUNum::d2i(mRailWidth * 10.0));
    tagged.Write(kTagAuthor, mAuthor.c_str());
    tagged.Write(kTagManufacturer, mManufacturer.c_str());
    tagged.Write(kTagURL1, mURL1.c_str());
    tagged.Write(kTagURL2, mURL2.c_str());
    tagged.Write(kTagPrefix, mPrefix.c_str());
    tagged.Write(kTagDescription, mDescription.c_str());
    tagged.Write(kTagAdditionalText, mAdditionalText.c_str());
    tagged.Write(kTagCreationDate, mCreationDate.c_str());
    // The library holds the date it was last written with.
    SetModificationDate(FormatDateNow());
    tagged.Write(kTagModificationDate, mModificationDate.c_str());
    return !tagged.WriteFailed();
}

bool CRailSet::Save()
{
    if (mDamaged && mFile == mDamagedFile && !ConfirmOverwriteOfDamaged()) {
        return false;
    }
    // The alert names the file and the system's reason, as the exports' alerts do.
    const auto fail = [this](const std::error_code& error) {
        VKUAlerts::ShowFileAlertStr(kLibrarySaveFailedTitle, kLibrarySaveFailedText, mFile, error);
        return false;
    };
    CSafeFileWriter writer(mFile);
    if (!writer.File()) {
        return fail(writer.Error());
    }
    UInt8 header[kFileHeaderSize];
    std::memcpy(header, kMagic, sizeof kMagic);
    VKUByteOrdering::PutBigS32(header + 4, kFileVersion);
    bool written = std::fwrite(header, 1, kFileHeaderSize, writer.File()) == kFileHeaderSize;
    written = WriteRailsetParameter(writer.File()) && written;
    const std::string name = GetStoredName();
    for (const auto& element : mElements) {
        element->SetRailsetName(name);
        element->SetCurrency(mCurrency);
        element->SetFillColor(kBlack);
        written = element->Save(writer.File()) && written;
    }
    // The old writer neither checked its writes nor kept the old file when they failed.
    const std::error_code failed = written ? writer.Commit() : writer.Abandon();
    if (failed) {
        return fail(failed);
    }
    VKUFiles::SetFileTypeAndCreator(writer.Target(), MakeFourCharCode("Ktbc"), MakeFourCharCode("RSet"));
    mDamaged = false;
    return true;
}

std::string CRailSet::DescribeOverwriteOfDamaged() const
{
    // Only a piece that could not be read is lost: a wrong count hides none since every piece
    // that follows it is read.
    const unsigned damage = GetDamage();
    const int read = GetNumberOfElements();
    std::string text = VKUStr::FormatIndString(VKUStr::ForCount(kSaveDamagedText, kSaveDamagedOnePieceText, read),
                                               GetName().c_str(), read);
    const STextKey pieces = (damage & kDamagePieces) != 0   ? kSaveDamagedPiecesLostText
                            : (damage & kDamageFields) != 0 ? kSaveDamagedEveryPieceText
                                                            : kSaveDamagedNothingLostText;
    text += " " + VKUStr::GetCStrFromIndString(pieces);
    if ((damage & kDamageFields) != 0) {
        text += " " + VKUStr::GetCStrFromIndString(kSaveDamagedFieldsLostText);
    }
    return text;
}

bool CRailSet::ConfirmOverwriteOfDamaged() const
{
    const std::string text = DescribeOverwriteOfDamaged() + " " + VKUStr::GetCStrFromIndString(kSaveDamagedQuestion);
    return VKUAlerts::AskOKCancel(VKUStr::GetCStrFromIndString(kSaveDamagedTitle).c_str(), text.c_str());
}

bool CRailSet::IsLibraryFile(const std::filesystem::path& file)
{
    // Looked at before anything is opened: a named pipe would otherwise hold the caller in
    // the open until some writer came, or let a writer waiting on it go on.
    URegularFile::EOpened opened = URegularFile::EOpened::kCannotOpen;
    std::error_code error;
    FilePtr stream(file.empty() ? nullptr : URegularFile::OpenForReading(file, opened, error));
    char magic[sizeof kMagic];
    return stream && std::fread(magic, 1, sizeof magic, stream.get()) == sizeof magic &&
           std::memcmp(magic, kMagic, sizeof kMagic) == 0;
}

// --- Pieces

CCompositeItemGeometry* CRailSet::FindGeometry(const std::string& name) const
{
    for (auto it = mElements.rbegin(); it != mElements.rend(); ++it) {
        if ((*it)->GetName() == name) {
            return it->get();
        }
    }
    return nullptr;
}

std::unique_ptr<CCompositeItemGeometry> CRailSet::Remove(const CCompositeItemGeometry* element)
{
    auto it = std::find_if(mElements.begin(), mElements.end(), [&](const auto& e) { return e.get() == element; });
    if (it == mElements.end()) {
        VKUAlerts::ShowInternalError("Can't find element to be deleted");
        return nullptr;
    }
    std::unique_ptr<CCompositeItemGeometry> removed = std::move(*it);
    mElements.erase(it);
    return removed;
}

void CRailSet::ImportRailset(const CRailSet& other)
{
    for (const auto& element : other.mElements) {
        mElements.push_back(std::make_unique<CCompositeItemGeometry>(element.get()));
    }
}

template <class Getter, class Setter>
int CRailSet::Synchronize(const CRailSet& other, bool dryRun, Getter get, Setter set)
{
    int count = 0;
    for (const auto& source : other.mElements) {
        for (auto it = mElements.rbegin(); it != mElements.rend(); ++it) {
            CCompositeItemGeometry& target = **it;
            if (target.GetName() == source->GetName() && get(target) != get(*source)) {
                if (!dryRun) {
                    set(target, *source);
                }
                ++count;
                break;
            }
        }
    }
    return count;
}

int CRailSet::SynchronizeDescriptions(const CRailSet& other, bool dryRun)
{
    return Synchronize(
        other, dryRun, [](const CCompositeItemGeometry& e) { return e.GetDescription(); },
        [](CCompositeItemGeometry& to, const CCompositeItemGeometry& from) {
            to.SetDescription(from.GetDescription().substr(0, kSyncDescriptionLength));
        });
}

int CRailSet::SynchronizePrices(const CRailSet& other, bool dryRun)
{
    return Synchronize(
        other, dryRun, [](const CCompositeItemGeometry& e) { return e.GetPrice(); },
        [](CCompositeItemGeometry& to, const CCompositeItemGeometry& from) { to.SetPrice(from.GetPrice()); });
}

int CRailSet::GetNumberOfSyncableElements(const CRailSet& other) const
{
    return static_cast<int>(std::count_if(other.mElements.begin(), other.mElements.end(),
                                          [&](const auto& e) { return FindGeometry(e->GetName()) != nullptr; }));
}

bool CRailSet::ExportAsTextfile(std::FILE* file) const
{
    std::string text = VKUStr::Format("Railset \"%s\"  (%s)\n\n", GetName().c_str(), mManufacturer.c_str());
    text += mDescription + "\n\n";
    text += mAdditionalText + "\n\n";
    text +=
        VKUStr::Format("%s  (%.2fmm)\n\n", URailConstants::GetModelScaleTxt(mModelScale, false).c_str(), mTrackGauge);
    text += mModificationDate + "\n\n\n";
    for (const auto& element : mElements) {
        text += element->GetName() + ", " + element->GetDescription() + "\n";
    }
    // A text file: UTF-8 like every other text file of the system.
    const std::string utf8 = MacRoman::ToUtf8(text);
    return std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size() && std::fflush(file) == 0;
}

// --- Header fields

std::string CRailSet::GetName() const
{
    return MacRoman::FromUtf8(mFile.filename().string());
}

std::string CRailSet::GetStoredName() const
{
    return GetName().substr(0, kElementRailsetNameLength);
}

void CRailSet::SetAuthor(const std::string& text)
{
    mAuthor = VKUStr::FitField(text, kAuthorSize);
}

void CRailSet::SetManufacturer(const std::string& text)
{
    mManufacturer = VKUStr::FitField(text, kManufacturerSize);
}

void CRailSet::SetURL1(const std::string& text)
{
    mURL1 = VKUStr::FitField(text, kURLSize);
}

void CRailSet::SetURL2(const std::string& text)
{
    mURL2 = VKUStr::FitField(text, kURLSize);
}

void CRailSet::SetCreationDate(const std::string& text)
{
    mCreationDate = VKUStr::FitField(text, kDateSize);
}

void CRailSet::SetModificationDate(const std::string& text)
{
    mModificationDate = VKUStr::FitField(text, kDateSize);
}

void CRailSet::SetPrefix(const std::string& text)
{
    mPrefix = VKUStr::FitField(text, kPrefixSize);
}

void CRailSet::SetAdditionalText(const std::string& text)
{
    mAdditionalText = VKUStr::FitField(text, kAdditionalTextSize);
}

void CRailSet::SetDescription(const std::string& text)
{
    mDescription = VKUStr::FitField(text, kDescriptionSize);
}

void CRailSet::SetCreationDateToNow()
{
    SetCreationDate(FormatDateNow());
}

std::string CRailSet::FormatDateNow()
{
    // English month names whatever the user's locale, as the files have always held them.
    static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        return "-";
    }
    return VKUStr::Format("%s %2d. %d, %02d:%02d:%02d", kMonths[local.tm_mon], local.tm_mday, local.tm_year + 1900,
                          local.tm_hour, local.tm_min, local.tm_sec);
}

void CRailSet::TakeLegacyHeader(const SLegacyRailSetHeader& header)
{
    mModelScale = header.modelScale;
    mCurrency = header.currency;
    mContentType = header.contentType;
    mTrackGauge = header.gauge;
    mAuthor = header.libraryText;
    mPrefix = header.prefix;
    mManufacturer = header.manufacturer;
    mURL1 = header.vendorUrl1;
    mURL2 = header.vendorUrl2;
    mCreationDate = header.creationDate;
    mModificationDate = header.modificationDate;
    mDescription = header.description;
    mTrackbedWidth = 2.0 * mTrackGauge;
    mRailWidth = URailConstants::GetDefaultRailWidth(mModelScale);
}
