// A dialog of 200 panes built from its layout, beside parsing the same XML alone (every
// token and attribute read by QXmlStreamReader, nothing checked or kept), which is the
// baseline: the ratios say what checking the file, keeping its structs and making the
// panes cost on top of reading it. The panes are built headless (the class library's own
// work) and, apart, with the Qt window system (a widget per control), whose widgets wait
// for the window to need them; the last case also polishes the window, as its first
// showing does, which makes every widget.
#include "bench/BenchSupport.h"
#include "platform/framework/LWindow.h"
#include "platform/framework/UDesktop.h"
#include "platform/framework/UReanimator.h"
#include "platform/framework/URegistrar.h"
#include "platform/qt/CQtServices.h"
#include "platform/system/CLanguageResources.h"
#include "platform/system/CLayoutResources.h"

#include <QByteArray>
#include <QWidget>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>
#include <string>

namespace
{
using BenchSupport::Clock;
using BenchSupport::Require;
using BenchSupport::Seconds;

constexpr int kPanes = 200;

CLanguageResources Texts()
{
    std::string data = "<qvresources><strings id=\"700\">";
    for (int item = 1; item <= 20; ++item) {
        data += "<item n=\"" + std::to_string(item) + "\">Text " + std::to_string(item) + "</item>";
    }
    data += "</strings></qvresources>";
    CLanguageResources texts;
    Require(texts.LoadData(data));
    return texts;
}

// A dialog of four columns of fields, check boxes, radio buttons in groups of four, static
// texts and pop-ups, with OK and Cancel: 200 panes in all.
std::string DialogXML()
{
    std::string xml = "<qvlayouts>\n<layout id=\"700\">\n<window class=\"dlog\" title=\"700/1\" "
                      "frame=\"0 0 900 1400\" default=\"900\" cancel=\"901\">\n<group class=\"tabg\">\n";
    int id = 1;
    for (; id <= 40; ++id) {
        xml += "<pane class=\"etxt\" id=\"" + std::to_string(id) + "\" frame=\"10 " + std::to_string(id * 30) +
               " 160 22\" text=\"700/" + std::to_string(1 + id % 20) + "\" maxchars=\"40\" bind=\"left top\"/>\n";
    }
    xml += "</group>\n";
    for (int group = 0; group < 10; ++group) {
        xml += "<group class=\"radg\">\n";
        for (int i = 0; i < 4; ++i, ++id) {
            xml += "<pane class=\"rdbt\" id=\"" + std::to_string(id) + "\" frame=\"200 " + std::to_string(id * 30) +
                   " 160 18\" title=\"700/" + std::to_string(1 + id % 20) + "\" message=\"" + std::to_string(id) +
                   "\"" + (i == 0 ? " value=\"1\"" : "") + "/>\n";
        }
        xml += "</group>\n";
    }
    const char* classes[] = {"chbx", "stxt", "popb"};
    for (int i = 0; id <= kPanes - 2; ++i, ++id) {
        const std::string type = classes[i % 3];
        xml += "<pane class=\"" + type + "\" id=\"" + std::to_string(id) + "\" frame=\"400 " +
               std::to_string((id - 80) * 12) + " 160 20\"";
        xml += type == "stxt"   ? " text=\"700/3\""
               : type == "popb" ? " items=\"700/4 700/5 700/6\""
                                : " title=\"700/7\"";
        xml += "/>\n";
    }
    xml +=
        "<pane class=\"push\" id=\"901\" frame=\"700 1360 80 20\" title=\"700/8\" message=\"901\"/>\n"
        "<pane class=\"push\" id=\"900\" frame=\"800 1360 80 20\" title=\"700/9\" message=\"900\" default=\"true\"/>\n"
        "</window>\n</layout>\n</qvlayouts>\n";
    return xml;
}

// Every token, element name and attribute of the XML read, nothing kept.
void ParseAlone(const std::string& xml)
{
    QXmlStreamReader reader(QByteArray::fromRawData(xml.data(), qsizetype(xml.size())));
    std::size_t seen = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            seen += std::size_t(reader.name().size());
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                seen += std::size_t(attribute.value().size());
            }
        }
    }
    Require(!reader.hasError());
    benchmark::DoNotOptimize(seen);
}

struct STimes
{
    double parse = 0;
    double read = 0;  // the layout file reader: checked, kept as structs
    double build = 0; // the window made from the structs
};

// The best of several runs of each, so a busy moment does not count.
STimes Measure(const std::string& xml, const CLanguageResources& texts, int rounds, bool polish)
{
    STimes best{1e9, 1e9, 1e9};
    for (int round = 0; round < rounds; ++round) {
        auto t0 = Clock::now();
        ParseAlone(xml);
        auto t1 = Clock::now();
        std::shared_ptr<const SResourceFile> file = CLayoutResources::Read(xml, "bench.qv", texts);
        auto t2 = Clock::now();
        Require(file != nullptr);
        std::unique_ptr<LWindow> window = UReanimator::MakeWindow(*file, 700, nullptr);
        if (polish) {
            static_cast<QWidget*>(window->GetHost().GetNativeHandle())->ensurePolished();
        }
        auto t3 = Clock::now();
        Require(window != nullptr && window->FindPaneByID(kPanes - 2) != nullptr);
        best.parse = std::min(best.parse, Seconds(t0, t1));
        best.read = std::min(best.read, Seconds(t1, t2));
        best.build = std::min(best.build, Seconds(t2, t3));
    }
    return best;
}

void Report(benchmark::State& state, const STimes& times)
{
    state.counters["us_parse_alone"] = 1e6 * times.parse;
    state.counters["us_read"] = 1e6 * times.read;
    state.counters["us_build"] = 1e6 * times.build;
    state.counters["ratio_build_to_parse"] = times.build / times.parse;
    state.counters["ratio_read_and_build_to_parse"] = (times.read + times.build) / times.parse;
}

void RunDialog(benchmark::State& state, bool polish = false)
{
    URegistrar::Reset();
    URegistrar::RegisterStandardClasses();
    UReanimator::SetReporter([](const std::string&) { Require(false); });
    const CLanguageResources texts = Texts();
    const std::string xml = DialogXML();
    STimes times;
    for (auto _ : state) {
        times = Measure(xml, texts, 20, polish);
        state.SetIterationTime(times.read + times.build);
    }
    Report(state, times);
    UReanimator::SetReporter({});
    URegistrar::Reset();
}

void DialogOf200PanesHeadless(benchmark::State& state)
{
    RunDialog(state);
}

void DialogOf200PanesWithQtWidgets(benchmark::State& state)
{
    CQtServices services(true);
    RunDialog(state);
    UDesktop::DeleteClosedWindows();
}

void DialogOf200PanesWithQtWidgetsPolished(benchmark::State& state)
{
    CQtServices services(true);
    RunDialog(state, true);
    UDesktop::DeleteClosedWindows();
}
} // namespace

BENCHMARK(DialogOf200PanesHeadless)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(DialogOf200PanesWithQtWidgets)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
BENCHMARK(DialogOf200PanesWithQtWidgetsPolished)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(3);
