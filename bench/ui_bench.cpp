// A click on a Go button of the real calculator window until its field texts
// are updated, beside the same core action on the in-memory panel: the cost
// of the window, the framework's dispatch and the edit controls.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "core/memory_panel.h"
#include "core/panel_actions.h"
#include "platform/framework.h"
#include "platform/qt/test_access.h"
#include "res/program_resources.h"
#include "res/resource.h"
#include "ui/level_calc_dlg.h"

namespace {

using namespace ampliq;

// Worked example 3: Rin 50, Pin -10. The action rewrites the texts it reads
// with the same values, so every round does the whole work again.
constexpr const char* kRin = "50";
constexpr const char* kPin = "-10";

CLevelCalcDlg* theDialog = nullptr;

void ClickGoPin(benchmark::State& state) {
    QWidget* button = platform::DialogItemOf(*theDialog, res::IDC_GO_PIN);
    auto* vin = static_cast<QLineEdit*>(platform::DialogItemOf(*theDialog, res::IDC_VIN));
    theDialog->SetDlgItemText(res::IDC_RIN, kRin);
    theDialog->SetDlgItemText(res::IDC_PIN, kPin);
    for (auto _ : state) {
        QTest::mouseClick(button, Qt::LeftButton);
        benchmark::DoNotOptimize(vin->text());
    }
    if (vin->text() != QLatin1String("2.0000E-001")) state.SkipWithError("Vin not converted");
}

// The same, until the window has also painted the new texts.
void ClickGoPinAndPaint(benchmark::State& state) {
    QWidget* button = platform::DialogItemOf(*theDialog, res::IDC_GO_PIN);
    theDialog->SetDlgItemText(res::IDC_RIN, kRin);
    theDialog->SetDlgItemText(res::IDC_PIN, kPin);
    QApplication::processEvents();
    for (auto _ : state) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }
}

void CoreOnGoPin(benchmark::State& state) {
    MemoryPanel panel;
    panel.Type(FieldId::Rin, kRin);
    panel.Type(FieldId::Pin, kPin);
    for (auto _ : state) {
        OnGoPin(panel);
        // Its characters: Google Benchmark 1.9 deprecates a const reference here.
        benchmark::DoNotOptimize(panel.Text(FieldId::Vin).data());
    }
    if (panel.Text(FieldId::Vin) != "2.0000E-001") state.SkipWithError("Vin not converted");
}

BENCHMARK(ClickGoPin);
BENCHMARK(ClickGoPinAndPaint);
BENCHMARK(CoreOnGoPin);

}  // namespace

// The benchmarks run inside the calculator's modal loop, as a user's clicks do.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QApplication application(argc, argv);
    platform::CWinApp app;
    platform::AfxSetResourceSet(res::ProgramResources());

    CLevelCalcDlg dialog;
    app.m_pMainWnd = &dialog;
    theDialog = &dialog;
    QTimer::singleShot(0, [&dialog] {
        benchmark::RunSpecifiedBenchmarks();
        dialog.EndDialog(platform::IDOK);
    });
    dialog.DoModal();
    benchmark::Shutdown();
    platform::AfxWinTerm();
    return 0;
}
