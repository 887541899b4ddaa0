// Writing the interchange file, version 2, of a layout of 20,000 straights (rows of them, every
// fourth row on a grade) with terrain grids of about 250,000 and 1,000,000 points, each figure
// beside the same bytes written raw in the same run:
//   - "slif": the exporter writes the document of the layout and the given grid straight to
//     the file, safely, as the command does (the terrain itself is built beforehand: its cost
//     belongs to the terrain generator's own benchmark);
//   - "raw": the finished file's bytes saved the same safe way, without any document.
// Goals: slif within 5 × raw at both sizes, and the 1,000,000-point file within about 4 × the
// 250,000-point one (the work grows with the points, not with their square).
#include "BenchSupport.h"

#include "output/Interchange/CWorksheetToSLIFExporter.h"

#include "Source/BuildingBlocks/BasicGeometries/CStraightBIG.h"
#include "Source/BuildingBlocks/CCompositeItemGeometry.h"
#include "Source/BuildingBlocks/CGradeVector.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGenerator.h"
#include "Source/Elements/Rendering/Terrain/CTerrainGrid.h"
#include "Source/Layouts/CDDItem.h"
#include "Source/Layouts/CWorksheet.h"
#include "foundation/CXMLDocument/CXMLStreamWriter.h"
#include "platform/framework/CSafeFileWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

using namespace BenchSupport;

namespace
{
constexpr double kPiece = 115.0;
constexpr double kRowPitch = 120.0;
constexpr int kRows = 100;
constexpr int kPerRow = 200;

// 100 rows of 200 straights, every fourth row climbing 2 mm a piece.
void FillLayout(CWorksheet& worksheet)
{
    worksheet.Settings().width = int(kPerRow * kPiece + 100.0);
    worksheet.Settings().height = int(kRows * kRowPitch + 120.0);
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < kPerRow; ++k) {
            auto s = std::make_unique<CStraightBIG>();
            s->SpecifyStraightGeometry(0.0, 0.0, kPiece, 0.0, 16.5, 33.0, true, true);
            std::unique_ptr<CBasicItemGeometry> component = std::move(s);
            auto e = std::make_unique<CCompositeItemGeometry>();
            e->AppendBIG(component);
            e->AlignComponentsLeftTop(nullptr);
            e->SetName("G115");
            e->SetModelScale(16);
            const bool raised = r % 4 == 3;
            e->SetPosition(CPoint(50.0 + k * kPiece, 40.0 + r * kRowPitch, raised ? 2.0 * k : 0.0));
            if (raised) {
                e->SetGrade(CGradeVector(CPoint(0.0, 16.5, 0.0), CPoint(kPiece, 16.5, 0.0), 2.0));
            }
            e->DefineAllJoints();
            worksheet.AddItem(std::make_unique<CDDItem>(std::move(e)));
        }
    }
}

double PeakRssMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void InterchangeVersion2(benchmark::State& state)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("bench_interchange." + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    CWorksheet worksheet;
    FillLayout(worksheet);
    Require(worksheet.GetElements().size() == std::size_t(kRows * kPerRow));
    const double width = worksheet.Settings().width;
    const double height = worksheet.Settings().height;

    // Cells of 33 and 16.5 mm give grids of about 250,000 and 1,000,000 points.
    std::map<std::string, double> figures;
    std::map<std::string, std::unique_ptr<CTerrainGenerator>> terrains;
    for (const auto& [name, cell] : {std::pair{"250k", 33.0}, std::pair{"1M", 16.5}}) {
        terrains[name] = std::make_unique<CTerrainGenerator>(width, height, worksheet.GetElements(), cell, 2, 0);
        Require(terrains[name]->HasGrid());
        figures[std::string(name) + "_points_k"] = double(terrains[name]->GetGrid()->GetPoints().size()) / 1000.0;
    }

    for (auto _ : state) {
        double total = 0.0;
        for (const auto& [name, terrain] : terrains) {
            const std::filesystem::path slif = folder / (name + ".slif");
            const std::filesystem::path raw = folder / (name + ".raw");
            CWorksheetToSLIFExporter exporter(&worksheet, nullptr);
            exporter.UseTerrainGrid(terrain->GetGrid());
            const double written = Best(3, [&](int) { Require(exporter.WriteFile(slif)); });
            std::string bytes;
            {
                CXMLStreamWriter out(bytes);
                exporter.BuildDocument(out);
            }
            Require(bytes.size() == std::filesystem::file_size(slif));
            const double plain = Best(3, [&](int) { Require(!CSafeFileWriter::WriteWholeFile(raw, bytes)); });
            figures[name + "_slif_ms"] = written * 1000.0;
            figures[name + "_raw_ms"] = plain * 1000.0;
            figures[name + "_ratio_to_raw"] = written / plain;
            figures[name + "_file_MB"] = double(bytes.size()) / 1048576.0;
            total += written;
        }
        state.SetIterationTime(total);
    }
    for (const auto& [key, value] : figures) {
        state.counters[key] = value;
    }
    state.counters["ratio_1M_to_250k"] = figures["1M_slif_ms"] / figures["250k_slif_ms"];
    state.counters["peak_rss_MB"] = PeakRssMB();
    std::filesystem::remove_all(folder);
}
} // namespace

BENCHMARK(InterchangeVersion2)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
