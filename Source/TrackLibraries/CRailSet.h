#pragma once

#include "Source/Elements/Utilities/Prices.h"
#include "Source/Elements/Utilities/URailConstants.h"
#include "platform/system/MacTypes.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class CCompositeItemGeometry;

// What a track library holds.
using tRailSetContentType = SInt32;

enum : tRailSetContentType
{
    kRSContentTracks = 1,
    kRSContentAccessories = 2,
    kRSContentSlotCar = 3,
    kRSContentDigital = 4,
    kRSContentSymbols = 5
};

// One track library (railset): the header of its file and the pieces it holds, which it
// owns. Both programs read libraries through it; the library editor also writes them.
//
// The file: "RSet" and the version (big-endian 32 bits), then the header (version 2: the
// tagged records 100-115, always all and in order; version 1: a fixed block of 860 bytes),
// then as many element records as the header announces. Lengths are stored as integers in
// tenths of a millimetre. Only version 2 is written.
//
// Texts are Mac Roman, each cut to its stored field (less the terminating NUL). The
// library's name is its file name.
struct SLegacyRailSetHeader;

class CRailSet
{
public:
    using Elements = std::vector<std::unique_ptr<CCompositeItemGeometry>>;

    // Results of Load and LoadHeader. Only kLoadOK and kLoadDamaged read the header.
    enum : int
    {
        kLoadOK = 0,
        kLoadCannotOpen = 1,
        // The file does not begin with "RSet" and a version.
        kLoadNotALibrary = 2,
        kLoadUnknownVersion = 3,
        // A version-1 header shorter than its 860 bytes.
        kLoadShortHeader = 4,
        // A header record missing or out of order, or other pieces than the header announced
        // (fewer, or more following): what could be read is kept, and the library counts as
        // damaged (IsDamaged).
        kLoadDamaged = 5
    };
    // Whether a result of Load or LoadHeader read the library (whole, or as far as the damage
    // let it): what was read may be used.
    static bool IsRead(int result) { return result == kLoadOK || result == kLoadDamaged; }

    // The stored text fields, terminating NUL included.
    static constexpr int kAuthorSize = 128;
    static constexpr int kManufacturerSize = 128;
    static constexpr int kURLSize = 256;
    static constexpr int kDateSize = 32;
    static constexpr int kPrefixSize = 8;
    static constexpr int kAdditionalTextSize = 256;
    static constexpr int kDescriptionSize = 512;
    // What a loaded or saved piece takes of the library's name and prefix.
    static constexpr std::size_t kElementRailsetNameLength = 126;
    static constexpr std::size_t kElementPrefixLength = 6;
    // What synchronising copies of a description.
    static constexpr std::size_t kSyncDescriptionLength = 62;
    static constexpr SInt32 kFileVersion = 2;

    // The defaults of a new library; no file is touched.
    explicit CRailSet(std::filesystem::path file);
    ~CRailSet();
    CRailSet(const CRailSet&) = delete;
    CRailSet& operator=(const CRailSet&) = delete;

    // --- Reading and writing

    // Reads the file once, right after construction. A damaged library (kLoadDamaged) keeps
    // what could be read and tells the user once how many pieces that was; the other failures
    // say nothing of their own (a file that cannot be opened is reported by the opener).
    int Load();
    // The header alone, silently: enough for the scale, content type and texts of a library
    // without reading its pieces. The same results as Load, without the pieces' part.
    int LoadHeader();
    // Writes the whole library to its file, safely: a failed save is reported and leaves the
    // file as it was. A library that was damaged when read is written over the file it came
    // from only after the user agreed. Sets the modification date, and in every piece the
    // library name, the currency and a black fill colour. False when nothing was written.
    bool Save();
    // The version-2 header section at the stream's position. Each record is taken only when
    // it is the next one, so a missing record never makes the reader search on into the
    // pieces; count is -1 when its record is missing or negative. False when any other record
    // was missing.
    bool ReadRailsetParameter(std::FILE* file, int& count);
    // False when a write failed.
    bool WriteRailsetParameter(std::FILE* file);
    // Whether the file is a regular file that begins with the library magic "RSet".
    static bool IsLibraryFile(const std::filesystem::path& file);

    // Quorvel reads a library again and again (the palette, the stock, each layout's pieces):
    // with this on, the damage of a file is told once in a run, and again only once the file
    // has changed. Off, every load that finds damage tells it (the library editor's opening).
    static void TellDamageOncePerFile(bool once);

    // The last Load found the file damaged, and the library was not saved since.
    bool IsDamaged() const { return mDamaged; }
    // What the last Load found damaged, as flags; 0 when the library is not damaged.
    enum : unsigned
    {
        // The header's count was missing, or not the number of pieces the file holds: every
        // piece was read all the same.
        kDamageCount = 1,
        // Header records were lost: those fields have their defaults.
        kDamageFields = 2,
        // A piece could not be read: reading stopped there, and the pieces from it on are not
        // in the library.
        kDamagePieces = 4
    };
    unsigned GetDamage() const { return mDamaged ? mDamage : 0; }
    // What saving over the damaged file does to it: the pieces it gets and what is lost (Mac
    // Roman). The question before such a save says it.
    std::string DescribeOverwriteOfDamaged() const;
    // The library editor calls this once it has asked the user itself; Save then asks no more.
    void ClearDamage() { mDamaged = false; }
    // What the header announced (-1 when it did not say) and what could be read.
    int GetAnnouncedCount() const { return mAnnouncedCount; }

    // --- Pieces

    Elements& GetElements() { return mElements; }
    const Elements& GetElements() const { return mElements; }
    int GetNumberOfElements() const { return static_cast<int>(mElements.size()); }
    // The last piece, in list order, whose name (product number) is the text, byte for byte.
    CCompositeItemGeometry* FindGeometry(const std::string& name) const;
    // Takes the piece out of the list and hands it over; a piece that is not in the list is
    // an internal error and gives null.
    std::unique_ptr<CCompositeItemGeometry> Remove(const CCompositeItemGeometry* element);
    // The library's trackbed and rail widths to every component of the piece, as reading the
    // library gives them: a piece made or pasted in the editor then equals its saved copy.
    // True when a width changed.
    bool GiveLibraryWidths(CCompositeItemGeometry& element) const;
    // Appends a copy of every piece of the other library, in its order.
    void ImportRailset(const CRailSet& other);
    // From the other library into this one: for each of its pieces, the last piece here of the
    // same name whose description (price) differs takes its description (price). The count of
    // pieces that change (would change, in a dry run).
    int SynchronizeDescriptions(const CRailSet& other, bool dryRun);
    int SynchronizePrices(const CRailSet& other, bool dryRun);
    // The pieces of the other library whose name occurs here.
    int GetNumberOfSyncableElements(const CRailSet& other) const;
    // A plain-text listing of the library and its pieces (UTF-8). False when a write failed.
    bool ExportAsTextfile(std::FILE* file) const;

    // --- Header fields

    const std::filesystem::path& GetFile() const { return mFile; }
    // Save As: a library written to another file can no longer lose pieces of the damaged one.
    void SetFile(const std::filesystem::path& file) { mFile = file; }
    // The file name, Mac Roman.
    std::string GetName() const;
    // The library name every piece stores: the file name in Mac Roman ('?' for what it
    // cannot hold), cut to the pieces' field. Look-ups by library name compare names made so.
    std::string GetStoredName() const;

    tModelScale GetModelScale() const { return mModelScale; }
    void SetModelScale(tModelScale scale) { mModelScale = scale; }
    SInt32 GetCurrency() const { return mCurrency; }
    void SetCurrency(SInt32 currency) { mCurrency = currency; }
    tRailSetContentType GetContentType() const { return mContentType; }
    void SetContentType(tRailSetContentType type) { mContentType = type; }
    // Millimetres.
    double GetTrackGauge() const { return mTrackGauge; }
    void SetTrackGauge(double gauge) { mTrackGauge = gauge; }
    double GetRailWidth() const { return mRailWidth; }
    void SetRailWidth(double width) { mRailWidth = width; }
    double GetTrackbedWidth() const { return mTrackbedWidth; }
    void SetTrackbedWidth(double width) { mTrackbedWidth = width; }

    // Text 107, the author of the library.
    const std::string& GetAuthor() const { return mAuthor; }
    void SetAuthor(const std::string& text);
    const std::string& GetManufacturer() const { return mManufacturer; }
    void SetManufacturer(const std::string& text);
    const std::string& GetURL1() const { return mURL1; }
    void SetURL1(const std::string& text);
    const std::string& GetURL2() const { return mURL2; }
    void SetURL2(const std::string& text);
    const std::string& GetCreationDate() const { return mCreationDate; }
    void SetCreationDate(const std::string& text);
    const std::string& GetModificationDate() const { return mModificationDate; }
    void SetModificationDate(const std::string& text);
    // The product-number prefix of the pieces.
    const std::string& GetPrefix() const { return mPrefix; }
    void SetPrefix(const std::string& text);
    // Text 113, printed after the description by the text listing.
    const std::string& GetAdditionalText() const { return mAdditionalText; }
    void SetAdditionalText(const std::string& text);
    const std::string& GetDescription() const { return mDescription; }
    void SetDescription(const std::string& text);

    void SetCreationDateToNow();
    // The current local time as libraries store dates: "%b %e. %Y, %T", English month names.
    static std::string FormatDateNow();

private:
    // Takes the fields of a version-1 header; that version stored neither width.
    void TakeLegacyHeader(const SLegacyRailSetHeader& header);

    int Read(bool pieces);
    // After a damaged version-2 header (at headerStart): the records still whole taken again,
    // count among them (-1 when lost), and the stream put at the first piece (at the end of
    // the file without one). fieldsWhole: every record but the count was still whole. False
    // when the file could not be read.
    bool RecoverHeader(std::FILE* file, long headerStart, int& count, bool& fieldsWhole);
    // The header fields of the other library (not its file, pieces or damage).
    void TakeHeaderFields(const CRailSet& other);
    // The pieces after the header, all the records there are; false when a record could not be
    // read, where reading stopped. beyondCount: pieces followed those announced.
    bool ReadElements(std::FILE* file, int announced, bool& beyondCount);
    // Name and prefix: the library's, as a piece holds them.
    void AdoptElement(std::unique_ptr<CCompositeItemGeometry> element, const std::string& name,
                      const std::string& prefix);
    // Detail: what the element reader said of the damage, Mac Roman; may be empty.
    // beyondCount: more pieces followed than the header announced.
    void ReportDamage(const std::string& detail, bool beyondCount) const;
    bool ConfirmOverwriteOfDamaged() const;
    template <class Getter, class Setter> int Synchronize(const CRailSet& other, bool dryRun, Getter get, Setter set);

    Elements mElements;
    std::filesystem::path mFile;
    tModelScale mModelScale = kDefaultModelScale;
    SInt32 mCurrency = kDefaultCurrency;
    tRailSetContentType mContentType = kRSContentTracks;
    double mTrackGauge = 16.5;
    double mRailWidth;
    double mTrackbedWidth = 33.0;
    std::string mAuthor = "-";
    std::string mManufacturer = "-";
    std::string mURL1;
    std::string mURL2;
    std::string mCreationDate = "-";
    std::string mModificationDate = "-";
    std::string mPrefix;
    std::string mAdditionalText = "-";
    std::string mDescription = "-";

    // Damage found by the last Load (kDamage flags), and the file it was read from.
    bool mDamaged = false;
    unsigned mDamage = 0;
    std::filesystem::path mDamagedFile;
    int mAnnouncedCount = 0;
};
