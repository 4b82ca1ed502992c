// The core against the C library doing the nearest thing: formatting beside
// snprintf with the same formats, reading beside strtod, and a whole
// voltage-to-level conversion with its gain refresh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "core/field_values.h"
#include "core/format.h"
#include "core/memory_panel.h"
#include "core/panel_actions.h"

namespace {

using namespace ampliq;

// Values as the calculator meets them: resistances, voltages and levels.
std::vector<double> SampleValues() {
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> decade(-9, 6);
    std::uniform_real_distribution<double> level(-150, 60);
    std::vector<double> values;
    for (int i = 0; i < 1024; ++i) {
        values.push_back(i % 2 ? std::pow(10.0, decade(random)) : level(random));
    }
    return values;
}

std::vector<std::string> SampleTexts() {
    std::vector<std::string> texts;
    for (const double value : SampleValues()) {
        texts.push_back(FormatFieldValue(value, FieldKind::Voltage));
    }
    return texts;
}

void FormatScientific(benchmark::State& state) {
    const auto values = SampleValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFieldValue(values[i++ & 1023], FieldKind::Voltage));
    }
}
BENCHMARK(FormatScientific);

void SnprintfScientific(benchmark::State& state) {
    const auto values = SampleValues();
    std::size_t i = 0;
    char buffer[32];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.4E", values[i++ & 1023]);
        benchmark::DoNotOptimize(std::string(buffer));
    }
}
BENCHMARK(SnprintfScientific);

void FormatFixed(benchmark::State& state) {
    const auto values = SampleValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFieldValue(values[i++ & 1023], FieldKind::Level));
    }
}
BENCHMARK(FormatFixed);

void SnprintfFixed(benchmark::State& state) {
    const auto values = SampleValues();
    std::size_t i = 0;
    char buffer[400];
    for (auto _ : state) {
        std::snprintf(buffer, sizeof buffer, "%.1f", values[i++ & 1023]);
        benchmark::DoNotOptimize(std::string(buffer));
    }
}
BENCHMARK(SnprintfFixed);

// The same read without PauseTiming, whose own cost would swamp the figure:
// typing the text into the panel is part of both this and the reference.
void ReadFieldWithTyping(benchmark::State& state) {
    const auto texts = SampleTexts();
    MemoryPanel panel;
    std::size_t i = 0;
    for (auto _ : state) {
        panel.Type(FieldId::Vin, texts[i++ & 1023]);
        benchmark::DoNotOptimize(ReadFieldValue(panel, FieldId::Vin));
    }
}
BENCHMARK(ReadFieldWithTyping);

void StrtodWithTyping(benchmark::State& state) {
    const auto texts = SampleTexts();
    MemoryPanel panel;
    std::size_t i = 0;
    for (auto _ : state) {
        panel.Type(FieldId::Vin, texts[i++ & 1023]);
        benchmark::DoNotOptimize(std::strtod(panel.Text(FieldId::Vin).c_str(), nullptr));
    }
}
BENCHMARK(StrtodWithTyping);

void GoVinWithGains(benchmark::State& state) {
    MemoryPanel panel;
    for (auto _ : state) {
        panel.Type(FieldId::Rin, "600");
        panel.Type(FieldId::Vin, "2.19");
        panel.Type(FieldId::Rout, "1k");
        panel.Type(FieldId::Vout, "10m");
        panel.Type(FieldId::Pout, "-20");
        OnGoVin(panel);
        // Its characters: Google Benchmark 1.9 deprecates a const reference here.
        benchmark::DoNotOptimize(panel.Text(FieldId::VoltageGain).data());
    }
}
BENCHMARK(GoVinWithGains);

}  // namespace

BENCHMARK_MAIN();
