// The help file's plain-text layout: the real file, and hostile files of
// growing size whose time per character must stay flat (the layout is
// linear), beside the real file's time per character in the same run.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/help_file_check.h"
#include "platform/help_model.h"
#include "platform/help_text.h"

namespace {

using ampliq::platform::DecodeHelpFile;

// Read into the help model and laid out, as the Win32 help window does.
ampliq::platform::HelpPage RenderHelpText(std::u16string_view html) {
    return ampliq::platform::LayOutHelpText(ampliq::platform::ReadHelpModel(html).model);
}

void RealHelpFile(benchmark::State& state) {
    std::ifstream file(AMPLIQ_HELP_FILE, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(file), {}};
    const std::u16string text = DecodeHelpFile(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(RenderHelpText(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(RealHelpFile);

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
