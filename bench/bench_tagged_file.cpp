// Writes and reads 1,000,000 tagged records of mixed types and, in the same run, the same
// bytes through plain stdio: record by record (a header read, then the payload) and in bulk.
// Counters: ratio_to_record_io and ratio_to_bulk_io (tagged time / raw time; target: within 4).
#include "foundation/CTaggedFile/CTaggedFile.h"
#include "foundation/VKUByteOrdering/VKUByteOrdering.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kRecords = 1000000;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// Six kinds in turn, as an element record mixes them.
void WriteTagged(std::FILE* f)
{
    CTaggedFile file(f);
    const UInt8 colour[6] = {0, 1, 2, 3, 4, 5};
    for (int i = 0; i < kRecords; ++i) {
        // Ids run 200 to 205 in step with the kind, so i = 13 gives id 201 and a double.
        // ReadTagged repeats this formula and must change with it.
        const UInt16 id = static_cast<UInt16>(200 + i % 6);
        switch (i % 6) {
        case 0:
            file.Write(id, i);
            break;
        case 1:
            file.Write(id, i * 0.125);
            break;
        case 2:
            file.Write(id, (i & 1) != 0);
            break;
        case 3:
            file.Write(id, static_cast<char>('a' + i % 26));
            break;
        case 4:
            file.Write(id, "Curve R2 30 degrees");
            break;
        default:
            file.Write(id, colour, sizeof colour);
            break;
        }
    }
    // Checked once after the loop, so the timed loop holds no test per record; a failed write ends
    // the program instead of giving a false time.
    if (file.WriteFailed()) {
        std::abort();
    }
}

// Asks for the records in the order and with the types WriteTagged used. A read that fails adds 0,
// and the sum is returned so that the caller can keep the compiler from dropping the reads.
long ReadTagged(std::FILE* f)
{
    CTaggedFile file(f);
    long sum = 0;
    int n = 0;
    double d = 0;
    bool b = false;
    char c = 0;
    // Must hold the longest text written: "Curve R2 30 degrees" is 19 characters, 20 with its
    // terminator.
    char text[64];
    UInt8 colour[6];
    for (int i = 0; i < kRecords; ++i) {
        const UInt16 id = static_cast<UInt16>(200 + i % 6);
        switch (i % 6) {
        case 0:
            sum += file.Read(id, n) ? n : 0;
            break;
        case 1:
            // Truncated to a whole number: record 13 holds 1.625 and adds 1.
            sum += file.Read(id, d) ? static_cast<long>(d) : 0;
            break;
        case 2:
            sum += file.Read(id, b) && b;
            break;
        case 3:
            sum += file.Read(id, c) ? c : 0;
            break;
        case 4:
            sum += file.Read(id, text, sizeof text) ? text[0] : 0;
            break;
        default:
            sum += file.Read(id, static_cast<void*>(colour), sizeof colour) ? colour[5] : 0;
            break;
        }
    }
    return sum;
}

// Finds the size by seeking to the end, then rewinds to read everything from the start. A short
// read aborts, since both raw baselines depend on these bytes.
std::vector<UInt8> Contents(std::FILE* f)
{
    std::fseek(f, 0, SEEK_END);
    std::vector<UInt8> bytes(static_cast<size_t>(std::ftell(f)));
    std::rewind(f);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::abort();
    }
    return bytes;
}

void WriteRecordByRecord(std::FILE* f, const std::vector<UInt8>& bytes)
{
    for (size_t at = 0; at < bytes.size();) {
        // The payload length is the big-endian 16-bit value at offset 2 of the header: bytes 00 06
        // make a record of kHeaderSize + 6. The next record starts right after it, so bytes must
        // hold whole records only.
        const size_t size = CTag::kHeaderSize + VKUByteOrdering::GetBig16(&bytes[at + 2]);
        fwrite_unlocked(&bytes[at], 1, size, f);
        at += size;
    }
}

long ReadRecordByRecord(std::FILE* f)
{
    long sum = 0;
    UInt8 header[CTag::kHeaderSize];
    // Static, to keep a buffer of the longest payload off the stack.
    static UInt8 payload[CTag::kMaxLength];
    // Anything less than a full header, as at the end of the file, ends the loop; so does a
    // payload cut short below.
    while (fread_unlocked(header, 1, sizeof header, f) == sizeof header) {
        const size_t length = VKUByteOrdering::GetBig16(header + 2);
        if (fread_unlocked(payload, 1, length, f) != length) {
            break;
        }
        sum += payload[0];
    }
    return sum;
}

void BM_TaggedFile(benchmark::State& state)
{
    double tagged = 0;
    double recordIO = 0;
    double bulkIO = 0;
    for (auto _ : state) {
        std::FILE* taggedFile = std::tmpfile();
        std::FILE* recordFile = std::tmpfile();
        std::FILE* bulkFile = std::tmpfile();

        auto t0 = Clock::now();
        WriteTagged(taggedFile);
        // The flush is timed as part of writing. Between writing and reading one stream, C also
        // requires a flush or a repositioning.
        std::fflush(taggedFile);
        std::rewind(taggedFile);
        benchmark::DoNotOptimize(ReadTagged(taggedFile));
        auto t1 = Clock::now();
        tagged += Seconds(t0, t1);
        state.SetIterationTime(Seconds(t0, t1));

        // Taken between the timed parts, so that both baselines move exactly the tagged bytes
        // without this read counting.
        const std::vector<UInt8> bytes = Contents(taggedFile);
        // Sized here so that allocating and zeroing the buffer stays out of the bulk time.
        std::vector<UInt8> back(bytes.size());

        t0 = Clock::now();
        WriteRecordByRecord(recordFile, bytes);
        std::fflush(recordFile);
        std::rewind(recordFile);
        benchmark::DoNotOptimize(ReadRecordByRecord(recordFile));
        t1 = Clock::now();
        recordIO += Seconds(t0, t1);

        t0 = Clock::now();
        std::fwrite(bytes.data(), 1, bytes.size(), bulkFile);
        std::fflush(bulkFile);
        std::rewind(bulkFile);
        benchmark::DoNotOptimize(std::fread(back.data(), 1, back.size(), bulkFile));
        t1 = Clock::now();
        bulkIO += Seconds(t0, t1);

        state.counters["bytes"] = static_cast<double>(bytes.size());
        std::fclose(taggedFile);
        std::fclose(recordFile);
        std::fclose(bulkFile);
    }
    // Ratios of the totals over all iterations, not means of each iteration's ratio: 3 s tagged
    // against 1.5 s raw gives 2.
    state.counters["ratio_to_record_io"] = tagged / recordIO;
    state.counters["ratio_to_bulk_io"] = tagged / bulkIO;
    state.counters["records"] = kRecords;
}
} // namespace

// Manual time makes the library use the tagged time set in the loop; otherwise the file set-up and
// both baselines would count too.
BENCHMARK(BM_TaggedFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
