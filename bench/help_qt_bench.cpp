// The help window's document on Qt: the help file read into the help model,
// written as HTML, built into the window's document with its pictures and
// laid out whole at the window's width. The real help file beside the
// crafted ones of help_files.py: those within the budget must stay well
// under a second, those beyond it are refused (their figure is the time to
// refuse).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QTextBrowser>

#include "bench/help_files.h"
#include "platform/help/html.h"
#include "platform/help/model.h"
#include "platform/qt/help_document.h"
#include "platform/qt/help_viewer.h"
#include "platform/rules/window_place.h"

namespace {

using namespace ampliq;

void LayOut(benchmark::State& state, const std::u16string& text) {
    for (auto _ : state) {
        const platform::HelpModelResult read = platform::ReadHelpModel(text);
        if (read.fault != platform::HelpModelFault::kNone) {
            state.SetLabel("refused");
            continue;
        }
        platform::HelpDocument document;
        document.SetPictures(read.model);
        document.setHtml(QString::fromStdString(platform::HelpHtml(read.model)));
        document.setTextWidth(platform::kHelpWindowWidth);
        benchmark::DoNotOptimize(document.size());
    }
}

// The same in the help window, as F1 shows it: placed, shown at the top,
// and laid out to its end.
void Window(benchmark::State& state, const std::u16string& text) {
    for (auto _ : state) {
        const platform::HelpModelResult read = platform::ReadHelpModel(text);
        if (read.fault != platform::HelpModelFault::kNone) {
            state.SetLabel("refused");
            continue;
        }
        platform::HelpViewer viewer;
        viewer.Present(nullptr);
        viewer.SetModel(read.model);
        viewer.ShowTopic({});
        benchmark::DoNotOptimize(viewer.Browser()->document()->size());
        QApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const bench::HelpFile& file : bench::HelpFiles()) {
        benchmark::RegisterBenchmark(("Qt/" + file.name).c_str(), LayOut, file.text)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("QtWindow/" + file.name).c_str(), Window, file.text)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
