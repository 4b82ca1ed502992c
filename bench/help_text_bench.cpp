// The help file read into the help model and written as RTF as the Win32
// help window shows it (its text measured at a fixed width a character, as
// the window measures its table cells), and as HTML as the Qt window and the
// page show it: the
// real file beside the crafted files of help_files.py (those beyond the
// budget are refused: their figure is the time to refuse), and hostile
// files of growing size whose time per character must stay flat (the
// reading and the layout are linear).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/help_files.h"
#include "platform/help/budget.h"
#include "platform/help/html.h"
#include "platform/help/model.h"
#include "platform/help/rtf.h"

namespace {

// The model as HTML, or as RTF.
void Render(const ampliq::platform::HelpModel& model, bool rtf) {
    if (!rtf) return benchmark::DoNotOptimize(ampliq::platform::HelpHtml(model));
    ampliq::platform::HelpRtfLook look;
    look.width = [](std::u16string_view text, unsigned) {
        return static_cast<int>(text.size()) * 100;
    };
    benchmark::DoNotOptimize(ampliq::platform::WriteHelpRtf(model, look));
}

void HelpFile(benchmark::State& state, const std::u16string& text, bool rtf) {
    for (auto _ : state) {
        const ampliq::platform::HelpModelResult read = ampliq::platform::ReadHelpModel(text);
        if (read.fault != ampliq::platform::HelpModelFault::kNone) {
            state.SetLabel("refused");
            continue;
        }
        Render(read.model, rtf);
    }
}

// `unit` repeated to state.range(0) characters.
void Hostile(benchmark::State& state, std::u16string_view unit, bool rtf) {
    std::u16string text;
    while (text.size() + unit.size() <= static_cast<std::size_t>(state.range(0))) text += unit;
    for (auto _ : state) Render(ampliq::platform::ReadHelpModel(text).model, rtf);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
}

// Each unit repeated from a quarter of the engine's size limit to the limit
// itself: each would take seconds at the limit if any part of the layout read
// the input more than a fixed number of times.
struct Shape {
    const char* name;
    std::u16string_view unit;
};
constexpr Shape kShapes[] = {
    {"NestedLists", u"<ul><li>x"},
    {"NestedScripts", u"<sup>x"},
    {"ScriptsInARow", u"a<sup>b c</sup>"},
    {"Headings", u"<h1>x<h2>y"},
    {"HeaderCells", u"<th>x"},
    {"TitlesLeftOpen", u"<title>x"},
    {"QuotesLeftOpen", u"<a name=\"x>y"},
    {"Anchors", u"<a name=a></a><br>"},
    {"References", u"&#&amp"},
};

}  // namespace

int main(int argc, char** argv) {
    for (const bool rtf : {false, true}) {
        const std::string kind = rtf ? "Rtf" : "Html";
        for (const ampliq::bench::HelpFile& file : ampliq::bench::HelpFiles()) {
            benchmark::RegisterBenchmark((kind + "/" + file.name).c_str(), HelpFile, file.text, rtf)
                ->Unit(benchmark::kMillisecond);
        }
        for (const Shape& shape : kShapes) {
            benchmark::RegisterBenchmark((kind + "Hostile/" + std::string(shape.name)).c_str(),
                                         Hostile, shape.unit, rtf)
                ->Arg(ampliq::platform::kMaxHelpFileBytes / 4)
                ->Arg(ampliq::platform::kMaxHelpFileBytes)
                ->Complexity(benchmark::oN);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
