// A plain driver for the fuzz targets where libFuzzer is not used: it runs every file of
// the seed corpus, then a fixed number of seeded random mutations of them, so a run is
// repeatable. QV_FUZZ_RUNS sets the number of mutations (default 20000).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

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
} // namespace

int main(int argc, char** argv)
{
    std::vector<std::vector<uint8_t>> corpus;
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
                corpus.push_back(ReadFile(f));
            }
        } else if (fs::is_regular_file(p)) {
            corpus.push_back(ReadFile(p));
        }
    }
    corpus.push_back({});

    for (const auto& input : corpus) {
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }

    long runs = 20000;
    if (const char* env = std::getenv("QV_FUZZ_RUNS")) {
        runs = std::strtol(env, nullptr, 10);
    }
    std::mt19937 random(12345);
    for (long i = 0; i < runs; ++i) {
        std::vector<uint8_t> input = corpus[random() % corpus.size()];
        Mutate(input, random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%zu seed inputs and %ld mutations ran cleanly\n", corpus.size(), runs);
    return 0;
}
