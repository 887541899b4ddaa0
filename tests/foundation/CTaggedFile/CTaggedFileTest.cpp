/*
 * Pins the byte format of tagged records and the way they are searched, cut and refused. A record
 * is a two-byte tag, a two-byte payload length and the payload, with numbers stored high byte
 * first. The tests build such bytes by hand or catch what a writer produces, then read them
 * through a CTaggedFile or a CTag over a stdio stream. A CTaggedFile carries state from call to
 * call: its place in the stream, the count of skipped records, and whether the end or a failed
 * write was met. The order of calls within a test therefore matters.
 */
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"
#include "support/TaggedBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace TaggedBytes;

TEST(CTaggedFile, ValuesBecomeTheseBytesAndReadBack)
{
    // Each case is written under tag 10, compared with a record made by hand, and read back from
    // those same bytes. Comparing the bytes too catches a mistake that writer and reader share and
    // that a plain round trip would hide.
    struct Case
    {
        const char* name;
        std::function<void(CTaggedFile&)> write;
        Bytes payload;
        std::function<bool(CTaggedFile&)> readsBack;
    };
    // A double written as the bytes and read back as the exact value.
    auto doubleCase = [](const char* name, double value, Bytes payload, double readBack) {
        // Both lambdas capture by value because they run in the loop below, long after the
        // parameters of doubleCase are gone.
        return Case{name, [=](CTaggedFile& f) { f.Write(10, value); }, std::move(payload),
                    [=](CTaggedFile& f) {
                        double v = 0;
                        return f.Read(10, v) && v == readBack;
                    }};
    };
    // A double takes eight bytes: the whole number as one signed integer, then the decimals times
    // 10^7 as another. For 1.23456789 the second is 2345678, or 0x0023CACE; for -1.5 it is
    // -5000000, or 0xFFB3B4C0 in two's complement.
    const Case cases[] = {
        {"true",
         [](CTaggedFile& f) { f.Write(10, true); },
         {0x01},
         [](CTaggedFile& f) {
             bool v = false;
             return f.Read(10, v) && v;
         }},
        {"false",
         [](CTaggedFile& f) { f.Write(10, false); },
         {0x00},
         [](CTaggedFile& f) {
             // Starts as the opposite of the stored value, so a read that reports success without
             // storing anything fails the case.
             bool v = true;
             return f.Read(10, v) && !v;
         }},
        {"char",
         [](CTaggedFile& f) { f.Write(10, 'A'); },
         {0x41},
         [](CTaggedFile& f) {
             char v = 0;
             return f.Read(10, v) && v == 'A';
         }},
        {"text",
         [](CTaggedFile& f) { f.Write(10, "abc"); },
         {'a', 'b', 'c', 0},
         [](CTaggedFile& f) {
             // Filled with x up to its last byte, so the text only compares equal if the read
             // itself puts the terminator behind abc.
             char v[8] = "xxxxxxx";
             return f.Read(10, v, 8) && std::string(v) == "abc";
         }},
        {"empty text",
         [](CTaggedFile& f) { f.Write(10, ""); },
         {0},
         [](CTaggedFile& f) {
             char v[4] = "xxx";
             return f.Read(10, v, 4) && v[0] == 0;
         }},
        {"raw",
         [](CTaggedFile& f) { f.Write(10, "\x01\x02\x03", 3); },
         {1, 2, 3},
         [](CTaggedFile& f) {
             UInt8 v[3] = {};
             return f.Read(10, static_cast<void*>(v), 3) && v[2] == 3;
         }},
        {"int",
         [](CTaggedFile& f) { f.Write(10, 0x01020304); },
         {1, 2, 3, 4},
         [](CTaggedFile& f) {
             int v = 0;
             return f.Read(10, v) && v == 0x01020304;
         }},
        {"negative int",
         [](CTaggedFile& f) { f.Write(10, -2); },
         {0xFF, 0xFF, 0xFF, 0xFE},
         [](CTaggedFile& f) {
             int v = 0;
             return f.Read(10, v) && v == -2;
         }},
        // Seven decimals, truncated: 1 and 2345678.
        doubleCase("double", 1.23456789, {0, 0, 0, 1, 0x00, 0x23, 0xCA, 0xCE}, 1 + 2345678 / 1e7),
        // Both parts carry the sign: -1 and -5000000.
        doubleCase("negative double", -1.5, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xB3, 0xB4, 0xC0}, -1.5),
        // Within a rounding error of the next whole number the decimals would be 10^7, which
        // the second integer never holds: the whole number takes the carry.
        doubleCase("carried double", 95.999999996, {0, 0, 0, 96, 0, 0, 0, 0}, 96.0),
        doubleCase("carried negative double", -3.999999997, {0xFF, 0xFF, 0xFF, 0xFC, 0, 0, 0, 0}, -4.0),
        doubleCase("carried into the first whole number", -0.999999997, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, -1.0),
        // The last seventh decimal below the carry stays: 95 and 9999999.
        doubleCase("largest decimals", 95.99999994, {0, 0, 0, 95, 0x00, 0x98, 0x96, 0x7F}, 95 + 9999999 / 1e7),
    };
    for (const Case& c : cases) {
        Bytes bytes = Written(c.write);
        EXPECT_EQ(bytes, Record(10, c.payload)) << c.name;
        FilePtr stream = Reading(bytes);
        CTaggedFile file(stream.get());
        EXPECT_TRUE(c.readsBack(file)) << c.name;
    }
}

TEST(CTaggedFile, OddPayloadsRead)
{
    // Any non-zero byte is true; short payloads read as if padded with zeros.
    Bytes bytes = Concat({Record(1, {2}), Record(2, {0x01, 0x02}), Record(3, {0, 0, 0, 2})});
    FilePtr stream = Reading(bytes);
    CTaggedFile file(stream.get());
    bool flag = false;
    int number = 0;
    double real = 9.0;
    EXPECT_TRUE(file.Read(1, flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(file.Read(2, number));
    // The two bytes present are the high ones and the padding follows them, so 01 02 gives
    // 0x01020000 and not 0x0102.
    EXPECT_EQ(number, 0x01020000);
    EXPECT_TRUE(file.Read(3, real));
    // Four bytes cover just the whole number, 2; the decimals count as zero, and nothing is left
    // of the 9.0 set before.
    EXPECT_EQ(real, 2.0);
}

TEST(CTaggedFile, SearchOnlyMovesForwards)
{
    const Bytes tens = Record(10, {0, 0, 0, 1});
    const Bytes nineties = Record(99, {0, 0, 0, 2});
    const Bytes twelves = Record(12, {0, 0, 0, 3});
    struct Step
    {
        UInt16 id;
        bool found;
    };
    struct Case
    {
        const char* name;
        Bytes file;
        std::vector<Step> steps;
        int skipped;
        bool hitEnd;
    };
    // A search passes over records with other tags and cannot go back to them. Looking for 11
    // after 10 skips 99 and 12 and reaches the end, so the 12 asked for next is already behind:
    // two skipped, end hit. A zero-length record or a cut one ends the search just as the end of
    // the file does, and does not count as skipped.
    const Case cases[] = {
        {"10, 11, 12 of 10, 99, 12",
         Concat({tens, nineties, twelves}),
         {{10, true}, {11, false}, {12, false}},
         2,
         true},
        {"10 and 12 of 10, 99, 12", Concat({tens, nineties, twelves}), {{10, true}, {12, true}}, 1, false},
        {"12 before 10", Concat({tens, nineties, twelves}), {{12, true}, {10, false}}, 2, true},
        {"past a zero-length record", Concat({tens, Record(20, {}), twelves}), {{10, true}, {12, false}}, 0, true},
        {"truncated payload", Concat({tens, Bytes{0, 12, 0, 4, 0, 0}}), {{10, true}, {12, false}}, 0, true},
        {"truncated header", Concat({tens, Bytes{0, 12, 0}}), {{10, true}, {12, false}}, 0, true},
        {"empty file", {}, {{10, false}}, 0, true},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.file;
        FilePtr stream = Reading(bytes);
        CTaggedFile file(stream.get());
        for (const Step& step : c.steps) {
            // No record holds -7, so finding it afterwards shows that a failed read stored
            // nothing.
            int value = -7;
            EXPECT_EQ(file.Read(step.id, value), step.found) << c.name << ", tag " << step.id;
            if (!step.found) {
                EXPECT_EQ(value, -7) << c.name << ": a missing tag leaves the target alone";
            }
        }
        // The count adds up over the steps of a case; it does not start again with each search.
        EXPECT_EQ(file.GetSkippedCount(), c.skipped) << c.name;
        EXPECT_EQ(file.HitEndOfFile(), c.hitEnd) << c.name;
    }
}

TEST(CTaggedFile, TextReadsAreCutAndTerminated)
{
    struct Case
    {
        Bytes payload;
        int capacity;
        const char* expected;
    };
    // The capacity includes the terminator. The six letters fit whole into 7, while a capacity of
    // 4 leaves abc and a capacity of 1 leaves just the NUL. A payload without a NUL gets one
    // added, so abc read into 3 bytes becomes ab.
    const Case cases[] = {
        {{'a', 'b', 'c', 'd', 'e', 'f', 0}, 16, "abcdef"},
        {{'a', 'b', 'c', 'd', 'e', 'f', 0}, 7, "abcdef"},
        {{'a', 'b', 'c', 'd', 'e', 'f', 0}, 4, "abc"},
        {{'a', 'b', 'c', 'd', 'e', 'f', 0}, 1, ""},
        {{'a', 'b', 'c'}, 16, "abc"}, // no NUL in the file
        {{'a', 'b', 'c'}, 3, "ab"},
    };
    for (const Case& c : cases) {
        Bytes bytes = Record(5, c.payload);
        FilePtr stream = Reading(bytes);
        CTaggedFile file(stream.get());
        std::vector<char> field(c.capacity + 1, '#'); // one guard byte past the capacity
        ASSERT_TRUE(file.Read(5, field.data(), c.capacity));
        EXPECT_STREQ(field.data(), c.expected) << "capacity " << c.capacity;
        EXPECT_EQ(field[c.capacity], '#') << "capacity " << c.capacity;
    }
}

TEST(CTaggedFile, RawReadsCopyAtMostTheCapacity)
{
    Bytes bytes = Concat({Record(5, {1, 2, 3, 4, 5, 6}), Record(6, {9})});
    FilePtr stream = Reading(bytes);
    CTaggedFile file(stream.get());
    UInt8 target[6] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    // A raw read adds no terminator: with a capacity of 4 the fifth byte keeps its 0xEE. The two
    // payload bytes that did not fit are passed over, since the next read finds tag 6.
    ASSERT_TRUE(file.Read(5, static_cast<void*>(target), 4));
    EXPECT_EQ(Bytes(target, target + 6), (Bytes{1, 2, 3, 4, 0xEE, 0xEE}));
    ASSERT_TRUE(file.Read(6, static_cast<void*>(target), 6));
    // The one-byte payload replaces one byte only. Unlike a short number, a short raw payload is
    // not padded with zeros, so 2, 3, 4 remain from the read before.
    EXPECT_EQ(Bytes(target, target + 6), (Bytes{9, 2, 3, 4, 0xEE, 0xEE}));
}

TEST(CTaggedFile, NumbersBeyondTheFormatAreWrittenClamped)
{
    struct Case
    {
        double value;
        Bytes payload;
        bool reported;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Clamped values get zero decimals, and NaN is written as zero. The last two rows lie on the
    // edge and still fit: -2147483648.5 is the lowest whole number with decimals of -5000000, so
    // it is stored exactly and nothing is reported.
    const Case cases[] = {
        {inf, {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, true},
        {3e9, {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, true},
        {-inf, {0x80, 0, 0, 0, 0, 0, 0, 0}, true},
        {-1e300, {0x80, 0, 0, 0, 0, 0, 0, 0}, true},
        {std::nan(""), {0, 0, 0, 0, 0, 0, 0, 0}, true},
        {2147483647.0, {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}, false},
        {-2147483648.5, {0x80, 0, 0, 0, 0xFF, 0xB3, 0xB4, 0xC0}, false},
    };
    for (const Case& c : cases) {
        // The capture has to start before the write and is ended by fetching the text below;
        // googletest allows one stderr capture at a time. The write returns true even when it
        // clamps, so the report is the only sign of it.
        testing::internal::CaptureStderr();
        Bytes bytes = Written([&](CTaggedFile& f) { EXPECT_TRUE(f.Write(3, c.value)); });
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_EQ(bytes, Record(3, c.payload)) << c.value;
        EXPECT_EQ(!report.empty(), c.reported) << c.value;
    }
}

TEST(CTaggedFile, DoublesReadBackAreSavedAgainWithTheSameBytes)
{
    // 344.8617773, 32.7635033 and -71.6171498 each lost 1e-7 per save before.
    const double values[] = {0.3,           344.8617773, 32.7635033,       -71.6171498,  -0.0000001,
                             99999.9999999, 1.0 / 3.0,   25000000.1234567, 95.999999996, -3.999999997};
    for (double value : values) {
        // The first save may drop digits past the seventh decimal. What it leaves has to be
        // stable: n / 1e7 can lie just below its decimal value in binary, and truncating that
        // alone would store n - 1.
        Bytes first = Written([&](CTaggedFile& f) { EXPECT_TRUE(f.Write(3, value)); });
        double current = 0;
        for (int generation = 0; generation < 5; ++generation) {
            FilePtr stream = Reading(first);
            CTaggedFile reader(stream.get());
            ASSERT_TRUE(reader.Read(3, current));
            Bytes again = Written([&](CTaggedFile& f) { EXPECT_TRUE(f.Write(3, current)); });
            EXPECT_EQ(again, first) << value << " generation " << generation;
        }
    }
}

TEST(CTaggedFile, RecordsThatCannotBeWrittenAreRefusedAndRemembered)
{
    // The length field has 16 bits and a text is stored with its NUL: 65534 characters make 65535
    // bytes, the most it can hold. One character more is too long as text, yet its 65535
    // characters still fit as raw data, which has no NUL.
    const std::string longest(65534, 'x');
    const std::string tooLong(65535, 'x');
    const std::vector<char> overLong(65536, 'x');
    struct Case
    {
        const char* name;
        std::function<bool(CTaggedFile&)> write;
        bool written;
    };
    const Case cases[] = {
        {"longest text", [&](CTaggedFile& f) { return f.Write(1, longest.c_str()); }, true},
        {"text over 65535 bytes", [&](CTaggedFile& f) { return f.Write(1, tooLong.c_str()); }, false},
        {"raw of 65535", [&](CTaggedFile& f) { return f.Write(1, tooLong.data(), 65535); }, true},
        {"raw over 65535", [&](CTaggedFile& f) { return f.Write(1, overLong.data(), 65536); }, false},
        {"empty raw", [&](CTaggedFile& f) { return f.Write(1, longest.data(), 0); }, false},
        {"tag 0", [&](CTaggedFile& f) { return f.Write(0, 5); }, false},
    };
    for (const Case& c : cases) {
        // Both flags start as the opposite of what is expected, so they only come out right if the
        // lambda has run and set them.
        bool result = !c.written;
        bool failed = c.written;
        Bytes bytes = Written([&](CTaggedFile& f) {
            result = c.write(f);
            failed = f.WriteFailed();
        });
        EXPECT_EQ(result, c.written) << c.name;
        EXPECT_EQ(failed, !c.written) << c.name;
        if (!c.written) {
            // A refused record must leave no bytes at all; a header without its payload would make
            // every later record unreadable.
            EXPECT_TRUE(bytes.empty()) << c.name;
        } else {
            // The length sits behind the two-byte tag and counts the payload alone, which is the
            // total less the four header bytes.
            EXPECT_EQ(VKUByteOrdering::GetBig16(bytes.data() + 2), bytes.size() - 4) << c.name;
        }
    }
}

TEST(CTaggedFile, FailedWritesAreNoticed)
{
    // Unbuffered, so a full buffer shows at the write that overflows it.
    char buffer[10];
    FilePtr small(fmemopen(buffer, sizeof buffer, "wb"));
    ASSERT_TRUE(small);
    std::setvbuf(small.get(), nullptr, _IONBF, 0);
    CTaggedFile file(small.get());
    // An int record takes 4 header and 4 payload bytes. The first one fits into the 10 bytes; the
    // second would need 16 in total.
    EXPECT_TRUE(file.Write(1, 7));
    EXPECT_FALSE(file.WriteFailed());
    EXPECT_FALSE(file.Write(2, 8));
    EXPECT_TRUE(file.WriteFailed());

    // Buffered: the failure arrives with a flush inside some later write and stays.
    FilePtr full(std::fopen("/dev/full", "wb"));
    // On Linux, writing to /dev/full fails with a full-disk error, while opening it succeeds.
    ASSERT_TRUE(full);
    CTaggedFile onFull(full.get());
    // At 8 bytes each, the records come to 80000 bytes, enough to overflow an ordinary stdio
    // buffer and force a flush. Single results are not checked because the failing call depends on
    // the buffer size.
    for (int i = 0; i < 10000; ++i) {
        onFull.Write(1, i);
    }
    EXPECT_TRUE(onFull.WriteFailed());
    EXPECT_FALSE(onFull.Write(1, true));
}

TEST(CTag, RecordsReadTheSameWhereverTheStreamBufferEnds)
{
    // Payloads of 1 to 300 bytes, so that records of every length straddle the end of a
    // small stream buffer at every offset, and short ones lie whole inside it.
    Bytes file;
    std::vector<Bytes> payloads;
    for (int i = 0; i < 400; ++i) {
        // 37 and 300 have no common factor, so the first 300 records take each length from 1 to
        // 300 once, in mixed order: 1, 38, 75 and so on.
        Bytes payload(1 + (i * 37) % 300);
        for (std::size_t k = 0; k < payload.size(); ++k) {
            // The bytes depend on both record and position, so a payload read from a shifted place
            // does not compare equal.
            payload[k] = UInt8(i + k);
        }
        const Bytes record = Record(UInt16(1 + i), payload);
        file.insert(file.end(), record.begin(), record.end());
        payloads.push_back(std::move(payload));
    }
    for (const std::size_t bufferSize :
         {std::size_t(0), std::size_t(1), std::size_t(7), std::size_t(64), std::size_t(300), std::size_t(BUFSIZ)}) {
        FilePtr stream = Reading(file);
        std::vector<char> buffer(std::max<std::size_t>(bufferSize, 1));
        // setvbuf has to come before the first read on the stream. Size 0 selects no buffering at
        // all instead of a buffer of no bytes.
        ASSERT_EQ(
            std::setvbuf(stream.get(), bufferSize ? buffer.data() : nullptr, bufferSize ? _IOFBF : _IONBF, bufferSize),
            0);
        CTag tag;
        for (std::size_t i = 0; i < payloads.size(); ++i) {
            UInt16 next = 0;
            // Peeking must leave the record in place, since the Read that follows has to deliver
            // the same tag, even when the stream has no buffer to look ahead in.
            ASSERT_TRUE(CTag::PeekID(stream.get(), next)) << "buffer " << bufferSize << ", record " << i;
            ASSERT_TRUE(tag.Read(stream.get())) << "buffer " << bufferSize << ", record " << i;
            EXPECT_EQ(next, tag.GetID()) << "buffer " << bufferSize << ", record " << i;
            EXPECT_EQ(tag.GetID(), i + 1) << "buffer " << bufferSize;
            EXPECT_EQ(Bytes(tag.GetBytes(), tag.GetBytes() + tag.GetLength()), payloads[i])
                << "buffer " << bufferSize << ", record " << i;
        }
        EXPECT_FALSE(tag.Read(stream.get())) << "buffer " << bufferSize;
    }
}

TEST(CTag, WritesOnlyWhatTheLengthFieldCanHold)
{
    const std::vector<char> overLong(65536, 'x');
    char* buffer = nullptr;
    size_t size = 0;
    // The stream grows its own memory. Buffer and size are only valid after a flush or close,
    // hence the fclose before the bytes are copied, and the memory is then the caller's to free.
    std::FILE* stream = open_memstream(&buffer, &size);
    // The four refused tags are too long, empty, numbered 0 and default-made. The stream must end
    // up holding just the one good record, so none of them may leave part of a header behind.
    EXPECT_FALSE(CTag(7, overLong.size(), overLong.data()).Write(stream));
    EXPECT_FALSE(CTag(7, 0, "").Write(stream));
    EXPECT_FALSE(CTag(0, 2, "ab").Write(stream));
    EXPECT_FALSE(CTag().Write(stream));
    EXPECT_TRUE(CTag(7, 2, "ab").Write(stream));
    std::fclose(stream);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    EXPECT_EQ(bytes, Record(7, {'a', 'b'}));

    FilePtr reading = Reading(bytes);
    CTag tag;
    char target[4] = "---";
    // A tag that has read nothing yet has no data to give and says so.
    EXPECT_FALSE(tag.GetData(target, 4));
    ASSERT_TRUE(tag.Read(reading.get()));
    EXPECT_TRUE(tag.GetData(target, 1));
    // One byte is copied and no terminator is added; the dashes behind it remain.
    EXPECT_STREQ(target, "a--");
    EXPECT_FALSE(tag.Read(reading.get()));
    // The failed read also dropped the record held before, so ab can no longer be fetched and
    // mistaken for new data.
    EXPECT_FALSE(tag.GetData(target, 4));
}
