// Creating, showing and destroying the calculator's 31-control dialog from
// its template, against the same widgets created directly with Qt: the cost
// of the framework's layer over Qt. Both run the same modal round: build the
// window, centre it, show it, run an event loop until a zero timer ends it,
// hide and destroy it. Runs on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <vector>

#include "platform/framework.h"
#include "platform/qt/test_access.h"
#include "res/program_resources.h"
#include "res/resource.h"

namespace {

using namespace ampliq;
using namespace ampliq::platform;

void FrameworkDialog(benchmark::State& state) {
    for (auto _ : state) {
        CDialog dialog(res::IDD_CALC);
        QTimer::singleShot(0, [&dialog] { dialog.EndDialog(IDOK); });
        benchmark::DoNotOptimize(dialog.DoModal());
    }
}

// The same window as a hand-written Qt dialog would make it: pixel geometry
// fixed beforehand (as a designer file would hold it), the same kinds of
// widgets, font, texts and picture.
struct Control {
    platform::ControlKind kind;
    QString text;
    QRect geometry;
    int image;
};

struct Layout {
    QString caption;
    QFont font;
    QSize size;
    std::vector<Control> controls;
};

Layout MeasureOnce() {
    // Pixel geometry taken from a framework-made window, so that both
    // dialogs are identical.
    Layout layout;
    CDialog dialog(res::IDD_CALC);
    QTimer::singleShot(0, [&] {
        QWidget* window = WidgetOf(dialog);
        layout.caption = window->windowTitle();
        layout.font = window->font();
        layout.size = window->size();
        const platform::DialogTemplate& tmpl = *AfxFindDialogTemplate(res::IDD_CALC);
        const auto children = window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        for (std::size_t i = 0; i < tmpl.controls.size(); ++i) {
            const platform::ControlTemplate& item = tmpl.controls[i];
            layout.controls.push_back(
                {item.kind, QString::fromUtf8(item.text.data(), qsizetype(item.text.size())),
                 children[qsizetype(i)]->geometry(), item.image});
        }
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    return layout;
}

QImage Picture(int id) {
    for (const res::ImageResource& image : AfxGetResourceSet().bitmaps) {
        if (image.id == id) return QImage::fromData(image.png.data(), int(image.png.size()));
    }
    return {};
}

void QtDialog(benchmark::State& state) {
    static const Layout layout = MeasureOnce();
    for (auto _ : state) {
        auto* window =
            new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                     Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        window->setWindowTitle(layout.caption);
        window->setFont(layout.font);
        window->setFixedSize(layout.size);
        for (const Control& control : layout.controls) {
            QWidget* widget = nullptr;
            switch (control.kind) {
                case platform::ControlKind::PushButton: {
                    auto* button = new QPushButton(control.text, window);
                    button->setAutoDefault(false);
                    QObject::connect(button, &QPushButton::clicked, window, [] {});
                    widget = button;
                    break;
                }
                case platform::ControlKind::Edit:
                    widget = new QLineEdit(control.text, window);
                    break;
                case platform::ControlKind::StaticText: {
                    auto* label = new QLabel(control.text, window);
                    label->setWordWrap(true);
                    widget = label;
                    break;
                }
                case platform::ControlKind::StaticIcon:
                case platform::ControlKind::StaticBitmap: {
                    auto* label = new QLabel(window);
                    label->setPixmap(QPixmap::fromImage(Picture(control.image)));
                    label->setAlignment(Qt::AlignCenter);
                    widget = label;
                    break;
                }
            }
            widget->setGeometry(control.geometry);
        }
        window->winId();
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        window->move(area.center() - window->rect().center());
        window->show();
        window->activateWindow();
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::DialogExec);
        window->hide();
        delete window;
    }
}

BENCHMARK(FrameworkDialog)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtDialog)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    AfxSetResourceSet(res::ProgramResources());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    AfxWinTerm();
    return 0;
}
