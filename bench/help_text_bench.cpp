// The help file read into the help model and laid out as plain text: the
// real file beside the crafted files of help_files.py (those beyond the
// budget are refused: their figure is the time to refuse), and hostile
// files of growing size whose time per character must stay flat (the
// reading and the layout are linear).
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/help_files.h"
#include "platform/help_file_check.h"
#include "platform/help_model.h"
#include "platform/help_text.h"

namespace {

// Read into the help model and laid out, as the Win32 help window does.
ampliq::platform::HelpPage RenderHelpText(std::u16string_view html) {
    return ampliq::platform::LayOutHelpText(ampliq::platform::ReadHelpModel(html).model);
}

void HelpFile(benchmark::State& state, const std::u16string& text) {
    for (auto _ : state) {
        const ampliq::platform::HelpModelResult read = ampliq::platform::ReadHelpModel(text);
        if (read.fault != ampliq::platform::HelpModelFault::kNone) {
            state.SetLabel("refused");
            continue;
        }
        benchmark::DoNotOptimize(ampliq::platform::LayOutHelpText(read.model));
    }
}

// `unit` repeated to state.range(0) characters.
void Hostile(benchmark::State& state, std::u16string_view unit) {
    std::u16string text;
    while (text.size() + unit.size() <= static_cast<std::size_t>(state.range(0))) text += unit;
    for (auto _ : state) benchmark::DoNotOptimize(RenderHelpText(text));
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
    for (const ampliq::bench::HelpFile& file : ampliq::bench::HelpFiles()) {
        benchmark::RegisterBenchmark(("PlainText/" + file.name).c_str(), HelpFile, file.text)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Shape& shape : kShapes) {
        benchmark::RegisterBenchmark((std::string("Hostile/") + shape.name).c_str(), Hostile,
                                     shape.unit)
            ->Arg(ampliq::platform::kMaxHelpFileBytes / 4)
            ->Arg(ampliq::platform::kMaxHelpFileBytes)
            ->Complexity(benchmark::oN);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
