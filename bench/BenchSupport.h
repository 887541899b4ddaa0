#pragma once

// What the benchmark programs share: a stopwatch in seconds, a check that ends the run, and
// the plain baseline of reading files whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <source_location>
#include <vector>

namespace BenchSupport
{
using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// The best of several rounds of the work (given the round's number), so that a busy moment
// of the machine does not count; seconds.
template <class Work> double Best(int rounds, Work work)
{
    double best = 1e9;
    for (int round = 0; round < rounds; ++round) {
        const auto t0 = Clock::now();
        work(round);
        best = std::min(best, Seconds(t0, Clock::now()));
    }
    return best;
}

// A failed check names its place, so that a benchmark that cannot start says why.
inline void Require(bool condition, std::source_location where = std::source_location::current())
{
    if (!condition) {
        std::fprintf(stderr, "%s:%u: a benchmark's requirement failed\n", where.file_name(), unsigned(where.line()));
        std::abort();
    }
}

// Every file read whole, as plain bytes; the seconds it took.
inline double RawRead(const std::vector<std::filesystem::path>& files)
{
    const auto t0 = Clock::now();
    std::size_t total = 0;
    std::vector<char> bytes;
    for (const std::filesystem::path& file : files) {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        Require(f != nullptr);
        bytes.resize(static_cast<std::size_t>(std::filesystem::file_size(file)));
        total += std::fread(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    benchmark::DoNotOptimize(total);
    return Seconds(t0, Clock::now());
}
} // namespace BenchSupport
