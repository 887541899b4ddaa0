// A data browser of 10,000 rows: filled (each row added, as a list fills itself, then the
// turn of the event loop after it, in which the changes settle: the view fits its columns
// and paints), then sorted by its comparator, beside std::sort of the same rows by the same
// key, which is the baseline. Headless (the class library's own work) and with the Qt view
// over it; there also beside the same fill into columns that fill the view, which leave no
// room to fit (goal: at most twice as long with the fitting).
#include "bench/BenchSupport.h"
#include "platform/framework/LComparator.h"
#include "platform/framework/LDataBrowser.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/qt/CQtControlImpFactory.h"
#include "platform/qt/CQtDataBrowser.h"
#include "platform/qt/CQtServices.h"

#include <QCoreApplication>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using BenchSupport::Clock;
using BenchSupport::Require;
using BenchSupport::Seconds;

constexpr int kRows = 10000;
constexpr DataBrowserPropertyID kName = MakeFourCharCode("name");
constexpr DataBrowserPropertyID kCount = MakeFourCharCode("cnt ");

class CRow : public LDataBrowserItem
{
public:
    CRow(std::string name, int count) : name(std::move(name)), count(count) {}

    std::string name;
    int count;

    std::int32_t GetSetData(DataBrowserPropertyID property, SDataBrowserItemData& data, bool setValue) override
    {
        if (setValue || (property != kName && property != kCount)) {
            return errDataBrowserPropertyNotSupported;
        }
        data.text = property == kName ? name : std::to_string(count);
        return kDataBrowserNoErr;
    }
};

// Orders by the sort column: names by their bytes, counts by value.
class CRowComparator : public LComparator
{
public:
    std::int32_t Compare(const void* one, const void* two, std::uint32_t, std::uint32_t) const override
    {
        const auto& a = *static_cast<const CRow*>(static_cast<const LDataBrowserItem*>(one));
        const auto& b = *static_cast<const CRow*>(static_cast<const LDataBrowserItem*>(two));
        return mProperty == kCount ? (a.count < b.count ? -1 : a.count > b.count) : a.name.compare(b.name);
    }
    std::int32_t CompareToKey(const void*, std::uint32_t, const void* key) override
    {
        mProperty = *static_cast<const DataBrowserPropertyID*>(key);
        return 0;
    }

private:
    DataBrowserPropertyID mProperty = kName;
};

struct SRowData
{
    std::string name;
    int count;
};

std::vector<SRowData> RowData()
{
    std::mt19937 random(14);
    std::vector<SRowData> rows;
    rows.reserve(kRows);
    for (int row = 0; row < kRows; ++row) {
        rows.push_back({"Part " + std::to_string(random() % 100000), int(random() % 1000)});
    }
    return rows;
}

struct STimes
{
    double fill = 0;
    double sort = 0;
    double stdSort = 0;
};

// The browser's column widths: name, count.
struct SWidths
{
    std::int32_t name;
    std::int32_t count;
};
// Room to the right of the columns, which goes to a column whose texts are cut.
constexpr SWidths kRoomToFit{300, 100};
// As wide as the view together: nothing to fit.
constexpr SWidths kNoRoom{500, 200};

STimes Measure(const std::vector<SRowData>& data, int rounds, SWidths widths)
{
    STimes best{1e9, 1e9, 1e9};
    for (int round = 0; round < rounds; ++round) {
        SWindowInfo windowInfo;
        windowInfo.bounds = SRect32{50, 50, 650, 850};
        LWindow window(windowInfo, nullptr);
        SPaneInfo paneInfo;
        paneInfo.paneID = 1;
        paneInfo.width = 700;
        paneInfo.height = 500;
        SDataBrowserInfo info;
        info.columns = {{kName, kDataBrowserTextType, kDataBrowserListViewDefaultColumnFlags, "Name", widths.name},
                        {kCount, kDataBrowserTextType, kDataBrowserListViewDefaultColumnFlags, "Count", widths.count}};
        auto* browser = new LDataBrowser(paneInfo, info, &window);
        window.AdoptSubPane(std::unique_ptr<LPane>(browser));
        window.Show();
        browser->SetComparator(std::make_unique<CRowComparator>());
        browser->SetSortProperty(kName);

        auto t0 = Clock::now();
        for (const SRowData& row : data) {
            browser->AddItem(std::make_unique<CRow>(row.name, row.count));
        }
        QCoreApplication::processEvents();
        auto t1 = Clock::now();
        browser->SetSortProperty(kCount);
        auto t2 = Clock::now();
        Require(browser->CountItems() == kRows);

        // The same rows, the same key, by std::sort.
        std::vector<std::unique_ptr<CRow>> rows;
        rows.reserve(data.size());
        for (const SRowData& row : data) {
            rows.push_back(std::make_unique<CRow>(row.name, row.count));
        }
        std::sort(rows.begin(), rows.end(),
                  [](const std::unique_ptr<CRow>& a, const std::unique_ptr<CRow>& b) { return a->name < b->name; });
        auto t3 = Clock::now();
        std::sort(rows.begin(), rows.end(),
                  [](const std::unique_ptr<CRow>& a, const std::unique_ptr<CRow>& b) { return a->count < b->count; });
        auto t4 = Clock::now();
        benchmark::DoNotOptimize(rows.front().get());

        best.fill = std::min(best.fill, Seconds(t0, t1));
        best.sort = std::min(best.sort, Seconds(t1, t2));
        best.stdSort = std::min(best.stdSort, Seconds(t3, t4));
    }
    return best;
}

void Run(benchmark::State& state, bool withView)
{
    const std::vector<SRowData> data = RowData();
    STimes times;
    STimes noRoom;
    for (auto _ : state) {
        times = Measure(data, 5, kRoomToFit);
        if (withView) {
            noRoom = Measure(data, 5, kNoRoom);
        }
        state.SetIterationTime(times.fill + times.sort);
    }
    if (withView) {
        state.counters["ms_fill_nothing_to_fit"] = 1e3 * noRoom.fill;
        state.counters["ratio_fill_to_nothing_to_fit"] = times.fill / noRoom.fill;
        state.counters["ratio_goal"] = 2;
    }
    state.counters["ms_fill_10000_rows"] = 1e3 * times.fill;
    state.counters["us_sort"] = 1e6 * times.sort;
    state.counters["us_std_sort"] = 1e6 * times.stdSort;
    state.counters["ratio_sort_to_std_sort"] = times.sort / times.stdSort;
}

void DataBrowserOf10000RowsHeadless(benchmark::State& state)
{
    Run(state, false);
}

void DataBrowserOf10000RowsWithQtView(benchmark::State& state)
{
    CQtServices services(true);
    CQtDataBrowser::Register(ControlImpFactory::Get());
    Run(state, true);
    UDesktop::DeleteClosedWindows();
}
} // namespace

BENCHMARK(DataBrowserOf10000RowsHeadless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DataBrowserOf10000RowsWithQtView)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
