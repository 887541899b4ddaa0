// A plain driver for the fuzz targets where libFuzzer is not used: it runs every file of
// the seed corpus, then seeded random mutations of them for a time budget, so a tree under
// sanitizers costs the same wall time as a plain one. The mutations come in a fixed order,
// so a failure at mutation N comes again with QV_FUZZ_RUNS=N+1 on any machine.
//   QV_FUZZ_SECONDS  time budget for the mutations (default 5; at least one runs)
//   QV_FUZZ_RUNS     run exactly this many mutations instead, whatever the time
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_FUZZ_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define QV_FUZZ_UNDER_SANITIZER 1
#endif
#endif
#if QV_FUZZ_UNDER_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace
{
std::vector<uint8_t> ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Mutate(std::vector<uint8_t>& data, std::mt19937& random)
{
    std::uniform_int_distribution<int> op(0, 5);
    int edits = 1 + static_cast<int>(random() % 8);
    for (int i = 0; i < edits; ++i) {
        size_t size = data.size();
        switch (op(random)) {
        case 0: // flip a bit
            if (size) {
                data[random() % size] ^= static_cast<uint8_t>(1u << (random() % 8));
            }
            break;
        case 1: // set a byte to an interesting value
            if (size) {
                static const uint8_t values[] = {0x00, 0x01, 0x7f, 0x80, 0xff, 0xfe};
                data[random() % size] = values[random() % sizeof values];
            }
            break;
        case 2: // truncate
            if (size) {
                data.resize(random() % size);
            }
            break;
        case 3: // insert random bytes
        {
            size_t at = size ? random() % (size + 1) : 0;
            size_t count = 1 + random() % 16;
            std::vector<uint8_t> bytes(count);
            for (auto& b : bytes) {
                b = static_cast<uint8_t>(random());
            }
            data.insert(data.begin() + static_cast<long>(at), bytes.begin(), bytes.end());
            break;
        }
        case 4: // erase a span
            if (size) {
                size_t at = random() % size;
                size_t count = 1 + random() % std::min<size_t>(16, size - at);
                data.erase(data.begin() + static_cast<long>(at), data.begin() + static_cast<long>(at + count));
            }
            break;
        case 5: // duplicate a span
            if (size) {
                size_t at = random() % size;
                size_t count = 1 + random() % std::min<size_t>(64, size - at);
                std::vector<uint8_t> span(data.begin() + static_cast<long>(at),
                                          data.begin() + static_cast<long>(at + count));
                data.insert(data.begin() + static_cast<long>(random() % (data.size() + 1)), span.begin(), span.end());
            }
            break;
        }
    }
}

// A non-negative number from the environment, or fallback where it is unset or not one.
double EnvNumber(const char* name, double fallback)
{
    const char* text = std::getenv(name);
    if (!text || !*text) {
        return fallback;
    }
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    return (*end == '\0' && value >= 0) ? value : fallback;
}

// Which input is running, so that a failing run says how to repeat it: the seed file's
// name, or the number of the mutation.
const char* gSeedName = nullptr;
long gMutation = -1;

void SayWhichInput()
{
    char line[1200];
    int length = gMutation >= 0 ? std::snprintf(line, sizeof line,
                                                "fuzz driver: mutation %ld failed (QV_FUZZ_RUNS=%ld runs up to it)\n",
                                                gMutation, gMutation + 1)
                                : std::snprintf(line, sizeof line, "fuzz driver: seed input '%s' failed\n",
                                                gSeedName && *gSeedName ? gSeedName : "(empty)");
    if (length > 0) {
        ssize_t ignored = write(STDERR_FILENO, line, std::min<size_t>(static_cast<size_t>(length), sizeof line - 1));
        (void)ignored;
    }
}

void OnFatalSignal(int signal)
{
    SayWhichInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A failed check aborts; a sanitizer reports through its death callback. Without a
// sanitizer the driver also reports crashes; with one, the sanitizer keeps its own handlers.
void InstallFailureReport()
{
    std::signal(SIGABRT, OnFatalSignal);
#if QV_FUZZ_UNDER_SANITIZER
    __sanitizer_set_death_callback(SayWhichInput);
#else
    std::signal(SIGSEGV, OnFatalSignal);
    std::signal(SIGBUS, OnFatalSignal);
    std::signal(SIGFPE, OnFatalSignal);
#endif
}
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;
    for (int i = 1; i < argc; ++i) {
        fs::path p(argv[i]);
        if (fs::is_directory(p)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(p)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
            std::sort(files.begin(), files.end());
            for (const auto& f : files) {
                seeds.emplace_back(f.string(), ReadFile(f));
            }
        } else if (fs::is_regular_file(p)) {
            seeds.emplace_back(p.string(), ReadFile(p));
        }
    }
    seeds.emplace_back("", std::vector<uint8_t>());

    InstallFailureReport();
    for (const auto& [name, input] : seeds) {
        gSeedName = name.c_str();
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }

    const double seconds = EnvNumber("QV_FUZZ_SECONDS", 5.0);
    const double maxRuns = EnvNumber("QV_FUZZ_RUNS", -1.0);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    std::mt19937 random(12345);
    long runs = 0;
    while (maxRuns >= 0 ? runs < maxRuns : (runs == 0 || Clock::now() < end)) {
        std::vector<uint8_t> input = seeds[random() % seeds.size()].second;
        Mutate(input, random);
        gMutation = runs;
        LLVMFuzzerTestOneInput(input.data(), input.size());
        ++runs;
    }
    std::printf("%zu seed inputs and %ld mutations in %.1f s ran cleanly\n", seeds.size(), runs,
                std::chrono::duration<double>(Clock::now() - start).count());
    return 0;
}
