// Time of one face painted whole, of one readout redraw as a pointer move makes it (the
// window's paint over the kept face, flushed), and of the bare fill of a picture of the
// same size, for short and long rulers in every unit.
#include "app/RulerApp.h"
#include "platform/GlobalCursor.h"
#include "platform/QtSettingsFolder.h"
#include "platform/QtStart.h"
#include "ruler/Face.h"
#include "ruler/RulerWindow.h"
#include "settings/SettingsPath.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::unique_ptr<RulerApp> program;

QSize Configure(benchmark::State &state)
{
    RulerModel &model = program->Model();
    model.orientation = Orientation{static_cast<int>(state.range(0))};
    model.unit = Unit{static_cast<int>(state.range(1))};
    const int length = static_cast<int>(state.range(2));
    const QSize size = model.orientation == Orientation::Horizontal ? QSize(length, 90) : QSize(90, length);
    program->Ruler().setGeometry(QRect(QPoint(0, 0), size));
    program->Ruler().RedrawFace();
    QCoreApplication::processEvents();
    state.SetLabel(QStringLiteral("%1 %2 px, unit %3")
                       .arg(model.orientation == Orientation::Horizontal ? "horizontal" : "vertical")
                       .arg(length)
                       .arg(state.range(1))
                       .toStdString());
    return size;
}

void FacePaint(benchmark::State &state)
{
    const QSize size = Configure(state);
    const RulerModel &model = program->Model();
    for (auto _ : state)
        benchmark::DoNotOptimize(PaintFace(size, 1.0, model.orientation, model.unit, FaceColoursOf(model)));
}

// One pixel per tick, as a slow mouse gives: most ticks change the text, in pixels.
void PointerMove(benchmark::State &state)
{
    Configure(state);
    int x = 0;
    SetCursorPositionSource([&x] { return QPoint(x, x); });
    for (auto _ : state) {
        ++x;
        program->Ruler().FollowPointer();
        QCoreApplication::processEvents();
    }
    SetCursorPositionSource({});
}

void BareFill(benchmark::State &state)
{
    const QSize size = Configure(state);
    for (auto _ : state) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        benchmark::DoNotOptimize(picture);
    }
}

void Rulers(benchmark::internal::Benchmark *bench)
{
    for (const int unit : {3, 4, 5}) {
        bench->Args({1, unit, 300});
        bench->Args({1, unit, 1209});
        bench->Args({2, unit, 1209});
    }
}

BENCHMARK(FacePaint)->Apply(Rulers);
BENCHMARK(PointerMove)->Apply(Rulers);
BENCHMARK(BareFill)->Args({1, 3, 1209})->Args({2, 3, 1209});

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BENCH_SCREENS_JSON);
    QtStart start(argc, argv);
    KeepQtSettingsOutOfHome();
    QTemporaryDir folder;
    SetSettingsFolder(folder.path());
    QApplication app(start.Argc(), start.Argv());
    program = std::make_unique<RulerApp>();
    program->Ruler().show();
    benchmark::Initialize(&start.Argc(), start.Argv());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program.reset();
    return 0;
}
