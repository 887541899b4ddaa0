// The 3D view's model work, each figure against a plain baseline measured in the same run:
//   - the terrain of layouts of 5,000 and 20,000 elements on areas 1 : 4 (rows of sectional
//     straights, every fourth row raised on grades, one flex track the layout's length along
//     its bottom), at the normal and the fine cell, against one relaxation pass over the same
//     grid. 20,000 stays within 5 × the 5,000 time when the work is linear in the grid; the
//     long flex track costs the contour scan little (its scan with and without it); the
//     terrain's own memory (grid and proposed heights) and the process's peak are reported;
//   - the terrain of a layout of 20,000 mixed pieces (turnouts, curves, straights and flex
//     tracks at all angles, a third of the rows raised, a third on grades) of about 2.05
//     million grid points: goal 3 s; with the time of each phase (the contour scan with the
//     grid's making, the seeding, the five relaxation passes, the spikes, the noise).
//     Each terrain's grid is printed as a fingerprint of its heights and fixed points, so
//     that builds of other versions can be checked for the same terrain;
//   - reading a 1024 × 1024 run-length texture, from memory and from a file, against a
//     memcpy of its raw pixel bytes into a new block.
#include "BenchSupport.h"

#include "Source/BuildingBlocks/BasicGeometries/CFlexTrackBIG.h"
#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGenerator.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "Source/Elements/Rendering/Terrain/CTerrainHeightSeeder.h"
#include "Source/Elements/Rendering/Terrain/CTrackContourScanner.h"
#include "Source/Layouts/CDDItem.h"
#include "foundation/SGIImage/SGIImage.h"
#include "tests/support/ElementBuilders.h"
#include "tools/textures/CTextureMaker.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <tuple>
#include <unistd.h>

using namespace BenchSupport;

namespace
{
constexpr double kPiece = 115.0;
constexpr double kRowPitch = 120.0;
constexpr double kGauge = 16.5;
constexpr double kTrackbed = 33.0;

struct SLayout
{
    std::vector<std::unique_ptr<CDDItem>> panes;
    std::vector<CDDItem*> elements;
    double width = 0.0;
    double height = 0.0;
};

CDDItem* AddElement(SLayout& layout, std::unique_ptr<CBasicItemGeometry> component, const CPoint& at, double rise)
{
    auto e = std::make_unique<CCompositeItemGeometry>();
    std::vector<CPoint> ends;
    component->DefineTrackItemOutline(1.0, 0.0, 0.0, ends);
    e->AppendBIG(component);
    e->AlignComponentsLeftTop(nullptr);
    e->SetModelScale(16);
    e->SetPosition(at);
    if (rise != 0.0) {
        ends.clear();
        e->GetBIGAtIndex(0)->DefineTrackItemOutline(1.0, 0.0, 0.0, ends);
        e->SetGrade(CGradeVector(CPoint(ends[1].x, ends[1].y, 0.0), CPoint(ends[0].x, ends[0].y, 0.0), rise));
    }
    layout.panes.push_back(std::make_unique<CDDItem>(std::move(e)));
    layout.elements.push_back(layout.panes.back().get());
    return layout.panes.back().get();
}

// rows × perRow straights; every fourth row climbs 2 mm a piece to 100 mm and stays there.
SLayout MakeLayout(int rows, int perRow, bool flex)
{
    SLayout layout;
    layout.width = perRow * kPiece + 100.0;
    layout.height = rows * kRowPitch + 120.0;
    for (int r = 0; r < rows; ++r) {
        for (int k = 0; k < perRow; ++k) {
            auto s = std::make_unique<CStraightBIG>();
            s->SpecifyStraightGeometry(0.0, 0.0, kPiece, 0.0, kGauge, kTrackbed, true, true);
            const bool raised = r % 4 == 3;
            const double z = raised ? 2.0 * std::min(k, 50) : 0.0;
            const double rise = raised && k < 50 ? 2.0 : 0.0;
            AddElement(layout, std::move(s), CPoint(50.0 + k * kPiece, 40.0 + r * kRowPitch, z), rise);
        }
    }
    if (flex) {
        auto f = std::make_unique<CFlexTrackBIG>();
        const double length = layout.width - 100.0;
        f->SpecifyFlexGeometry(0.0, 0.0, CPoint(0.0, 0.0, 0.0), CPoint(length, 30.0, 0.0), length + 10.0, kGauge,
                               kTrackbed, true, true);
        AddElement(layout, std::move(f), CPoint(50.0, rows * kRowPitch + 40.0, 0.0), 0.0);
    }
    return layout;
}

// 20,000 pieces in rows, about three joints each and every kind of corridor: turnouts (a
// straight and a curve), curves, straights and flex tracks, turned to all angles; a third of
// the rows raised, a third on grades. The sheet gives about 2.05 million points at the H0 cell.
SLayout MakeMixedLayout()
{
    constexpr int kCount = 20000;
    constexpr int kColumns = 160;
    constexpr double kPitchX = 200.0;
    constexpr double kPitchY = 140.0;
    SLayout layout;
    layout.width = kColumns * kPitchX;
    layout.height = (kCount / kColumns) * kPitchY + 100.0;
    using namespace ElementBuilders;
    auto turnout = Library("W15");
    Append(*turnout, Straight(0.0, 0.0, 188.0));
    Append(*turnout, Curve(0.0, 0.0, 437.5, 15.0));
    turnout->AlignComponentsLeftTop(nullptr);
    auto curve = Library("R1");
    Append(*curve, Curve(0.0, 0.0, 360.0, 30.0));
    curve->AlignComponentsLeftTop(nullptr);
    const auto straight = StraightElement(188.0);
    const auto flex = Flex({{0, 16.5, 0}, {150, 60, 0}, {300, 16.5, 0}, {450, 80, 0}});
    const CCompositeItemGeometry* pieces[] = {turnout.get(), curve.get(), straight.get(), turnout.get(),
                                              curve.get(),   flex.get(),  straight.get()};
    for (int n = 0; n < kCount; ++n) {
        const int row = n / kColumns;
        auto pane =
            std::make_unique<CDDItem>(nullptr, 20.0 + kPitchX * (n % kColumns), 20.0 + kPitchY * row, pieces[n % 7]);
        CCompositeItemGeometry& e = *pane->GetElement();
        e.SetAngle((n * 37) % 360);
        CPoint position = e.GetPosition();
        if (row % 3 == 1) {
            position.z = 40.0 + (n % kColumns) * 0.5;
        } else if (row % 3 == 2) {
            position.z = 10.0;
            e.SetGrade(CGradeVector(CPoint(0.0, 0.0, 0.0), CPoint(100.0, 30.0, 0.0), 12.0 + n % 5));
        }
        e.SetPosition(position);
        layout.elements.push_back(pane.get());
        layout.panes.push_back(std::move(pane));
    }
    return layout;
}

// FNV-1a over every height's bits and fixed flag, in index order.
std::uint64_t Fingerprint(const CTerrainGrid& grid)
{
    std::uint64_t hash = 14695981039346656037ULL;
    auto add = [&hash](const void* bytes, std::size_t size) {
        for (std::size_t k = 0; k < size; ++k) {
            hash = (hash ^ static_cast<const unsigned char*>(bytes)[k]) * 1099511628211ULL;
        }
    };
    for (SInt32 j = 0; j <= grid.GetNY(); ++j) {
        for (SInt32 i = 0; i <= grid.GetNX(); ++i) {
            const double z = grid.GetZ(i, j);
            const unsigned char fixed = grid.IsFixed(i, j) ? 1 : 0;
            add(&z, sizeof z);
            add(&fixed, 1);
        }
    }
    return hash;
}

void PrintFingerprint(const std::string& name, const CTerrainGrid& grid)
{
    std::printf("terrain %s: %zu points, fingerprint %016llx\n", name.c_str(), grid.GetPoints().size(),
                static_cast<unsigned long long>(Fingerprint(grid)));
}

double PeakRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void TerrainGeneration(benchmark::State& state)
{
    std::map<std::string, double> figures;
    for (auto _ : state) {
        double total = 0.0;
        for (const auto& [name, rows, perRow] : {std::tuple{"5000", 50, 100}, std::tuple{"20000", 100, 200}}) {
            const SLayout layout = MakeLayout(rows, perRow, true);
            Require(layout.elements.size() == std::size_t(rows * perRow + 1));
            for (const bool fine : {false, true}) {
                const double cell = CTerrainGenerator::CellSizeFor(layout.elements, fine);
                const std::string key = std::string(name) + (fine ? "_fine" : "_normal");
                std::unique_ptr<CTerrainGenerator> terrain;
                const double generated = Best(2, [&](int) {
                    terrain =
                        std::make_unique<CTerrainGenerator>(layout.width, layout.height, layout.elements, cell, 2, 0);
                });
                Require(terrain->HasGrid());
                // One pass of the smoothing over a copy of the same grid.
                CTerrainGrid copy = *terrain->GetGrid();
                const double pass = Best(3, [&](int) { CTerrainGenerator::Relax(copy, 1); });
                const CTerrainGrid& grid = *terrain->GetGrid();
                const double points = static_cast<double>(grid.GetPoints().size());
                figures[key + "_ms"] = generated * 1000.0;
                figures[key + "_ratio_to_relax_pass"] = generated / pass;
                figures[key + "_points_k"] = points / 1000.0;
                // Points, fixed flags and the seeder's proposed heights.
                figures[key + "_terrain_MB"] = (points * (sizeof(CPoint) + sizeof(double)) + points / 8.0) / 1048576.0;
                PrintFingerprint(key, grid);
                total += generated;
            }
            if (std::string(name) == "5000") {
                const SLayout plain = MakeLayout(rows, perRow, false);
                const double step = CTerrainGenerator::CellSizeFor(layout.elements, false);
                const double with = Best(
                    3, [&](int) { CTrackContourScanner scanner(layout.width, layout.height, layout.elements, step); });
                const double without = Best(
                    3, [&](int) { CTrackContourScanner scanner(plain.width, plain.height, plain.elements, step); });
                figures["flex_scan_ratio_with_to_without"] = with / without;
            }
        }
        state.SetIterationTime(total);
    }
    for (const auto& [key, value] : figures) {
        state.counters[key] = value;
    }
    state.counters["ratio_20000_to_5000_normal"] = figures["20000_normal_ms"] / figures["5000_normal_ms"];
    state.counters["ratio_20000_to_5000_fine"] = figures["20000_fine_ms"] / figures["5000_fine_ms"];
    state.counters["peak_rss_MB"] = PeakRssMB();
}

// The mixed layout of about 2.05 million points, whole and phase by phase.
void TerrainOfMixedLayout(benchmark::State& state)
{
    const SLayout layout = MakeMixedLayout();
    const double cell = CTerrainGenerator::CellSizeFor(layout.elements, false);
    std::map<std::string, double> figures;
    for (auto _ : state) {
        std::unique_ptr<CTerrainGenerator> terrain;
        const double generated = Best(2, [&](int) {
            terrain.reset();
            terrain = std::make_unique<CTerrainGenerator>(layout.width, layout.height, layout.elements, cell, 2, 0);
        });
        Require(terrain->HasGrid());
        const double step = terrain->GetStep();
        std::unique_ptr<CTerrainGrid> grid;
        const double scan = Best(2, [&](int) {
            grid.reset();
            grid = CTrackContourScanner(layout.width, layout.height, layout.elements, step).TakeGrid();
        });
        auto timed = [](auto work) {
            const auto start = std::chrono::steady_clock::now();
            work();
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        const double seed = timed([&] { CTerrainHeightSeeder(*grid, step, terrain->GetSlopeFactor()).Seed(); });
        const double relax = timed([&] { CTerrainGenerator::Relax(*grid, 3); });
        const double spikes = timed([&] { CTerrainGenerator::RemoveSpikes(*grid); });
        const double noise = timed([&] { CTerrainGenerator::AddNoise(*grid, terrain->GetRoughness(), 3); });
        const double last = timed([&] { CTerrainGenerator::Relax(*grid, 2); });
        // The phases in order give the generator's grid.
        Require(Fingerprint(*grid) == Fingerprint(*terrain->GetGrid()));
        figures["ms"] = generated * 1000.0;
        figures["points_k"] = double(terrain->GetGrid()->GetPoints().size()) / 1000.0;
        figures["scan_ms"] = scan * 1000.0;
        figures["seed_ms"] = seed * 1000.0;
        figures["relax_5_passes_ms"] = (relax + last) * 1000.0;
        figures["spikes_ms"] = spikes * 1000.0;
        figures["noise_ms"] = noise * 1000.0;
        std::size_t fixed = 0;
        for (SInt32 j = 0; j <= grid->GetNY(); ++j) {
            for (SInt32 i = 0; i <= grid->GetNX(); ++i) {
                fixed += grid->IsFixed(i, j) ? 1 : 0;
            }
        }
        figures["fixed_points_k"] = double(fixed) / 1000.0;
        PrintFingerprint("20000_mixed", *terrain->GetGrid());
        state.SetIterationTime(generated);
    }
    for (const auto& [key, value] : figures) {
        state.counters[key] = value;
    }
    state.counters["goal_3000_ms"] = figures["ms"] <= 3000.0 ? 1.0 : 0.0;
    state.counters["peak_rss_MB"] = PeakRssMB();
}

// The lawn drawn four times across and down: a 1024-pixel square of real texture, grain and
// all.
std::vector<std::uint8_t> LargeTexture()
{
    const std::vector<std::uint8_t> tile = CTextureMaker::Make("lawn");
    constexpr int kTile = CTextureMaker::kSide;
    constexpr int kSide = 4 * kTile;
    std::vector<std::uint8_t> pixels(std::size_t(kSide) * kSide * 3);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::memcpy(&pixels[(std::size_t(y) * kSide + x) * 3],
                        &tile[(std::size_t(y % kTile) * kTile + x % kTile) * 3], 3);
        }
    }
    return pixels;
}

void TextureRead(benchmark::State& state)
{
    const std::vector<std::uint8_t> pixels = LargeTexture();
    const std::vector<std::uint8_t> file = EncodeSGIImage(pixels.data(), 1024, 1024, 3, true);
    char path[] = "/tmp/qv-bench-texture-XXXXXX";
    const int fd = mkstemp(path);
    Require(fd >= 0);
    Require(write(fd, file.data(), file.size()) == static_cast<ssize_t>(file.size()));
    close(fd);
    {
        int w = 0;
        int h = 0;
        int c = 0;
        unsigned char* read = ReadSGITextureFromBytes(file.data(), file.size(), w, h, c);
        Require(read && std::memcmp(read, pixels.data(), pixels.size()) == 0);
        std::free(read);
    }
    double fromMemory = 0.0;
    double fromFile = 0.0;
    double rawRead = 0.0;
    double fromGrey = 0.0;
    const std::vector<std::uint8_t> greyFile = EncodeSGIImage(pixels.data(), 3072, 1024, 1, true);
    double copying = 0.0;
    for (auto _ : state) {
        int w = 0;
        int h = 0;
        int c = 0;
        const double memory = Best(5, [&](int) {
            unsigned char* read = ReadSGITextureFromBytes(file.data(), file.size(), w, h, c);
            Require(read != nullptr);
            benchmark::DoNotOptimize(read[0]);
            std::free(read);
        });
        // The same bytes as one grey channel of three times the width: no interleaving.
        const double grey = Best(5, [&](int) {
            unsigned char* read = ReadSGITextureFromBytes(greyFile.data(), greyFile.size(), w, h, c);
            Require(read != nullptr);
            benchmark::DoNotOptimize(read[0]);
            std::free(read);
        });
        fromGrey += grey;
        const double disk = Best(5, [&](int) {
            unsigned char* read = ReadSGITexture(path, w, h, c);
            Require(read != nullptr);
            benchmark::DoNotOptimize(read[0]);
            std::free(read);
        });
        // A reader of raw pixels would return a new block too.
        const double plain = Best(5, [&](int) {
            auto* block = static_cast<unsigned char*>(std::malloc(pixels.size()));
            std::memcpy(block, pixels.data(), pixels.size());
            benchmark::DoNotOptimize(block);
            std::free(block);
        });
        fromMemory += memory;
        fromFile += disk;
        rawRead += Best(5, [&](int) { RawRead({path}); });
        copying += plain;
        state.SetIterationTime(memory);
    }
    unlink(path);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["file_KB"] = file.size() / 1024.0;
    state.counters["read_ms"] = fromMemory / iterations * 1000.0;
    state.counters["read_ratio_to_memcpy"] = fromMemory / copying;
    state.counters["grey_read_ratio_to_memcpy"] = fromGrey / copying;
    // From a file, against reading the file's bytes plainly: the disk's share is the same.
    state.counters["file_read_ratio_to_raw_read"] = fromFile / rawRead;
}
} // namespace

BENCHMARK(TerrainGeneration)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TerrainOfMixedLayout)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(TextureRead)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
