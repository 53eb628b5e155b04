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

QSize configure(benchmark::State &state)
{
    RulerModel &model = program->model();
    model.orientation = Orientation{static_cast<int>(state.range(0))};
    model.unit = Unit{static_cast<int>(state.range(1))};
    const int length = static_cast<int>(state.range(2));
    const QSize size = model.orientation == Orientation::Horizontal ? QSize(length, 90) : QSize(90, length);
    program->ruler().setGeometry(QRect(QPoint(0, 0), size));
    program->ruler().redrawFace();
    QCoreApplication::processEvents();
    state.SetLabel(QStringLiteral("%1 %2 px, unit %3")
                       .arg(model.orientation == Orientation::Horizontal ? "horizontal" : "vertical")
                       .arg(length)
                       .arg(state.range(1))
                       .toStdString());
    return size;
}

void facePaint(benchmark::State &state)
{
    const QSize size = configure(state);
    const RulerModel &model = program->model();
    for (auto _ : state)
        benchmark::DoNotOptimize(paintFace(size, 1.0, model.orientation, model.unit, faceColoursOf(model)));
}

// One pixel per tick, as a slow mouse gives: most ticks change the text, in pixels.
void pointerMove(benchmark::State &state)
{
    configure(state);
    int x = 0;
    setCursorPositionSource([&x] { return QPoint(x, x); });
    for (auto _ : state) {
        ++x;
        program->ruler().followPointer();
        QCoreApplication::processEvents();
    }
    setCursorPositionSource({});
}

void bareFill(benchmark::State &state)
{
    const QSize size = configure(state);
    for (auto _ : state) {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::white);
        benchmark::DoNotOptimize(picture);
    }
}

void rulers(benchmark::internal::Benchmark *bench)
{
    for (const int unit : {3, 4, 5}) {
        bench->Args({1, unit, 300});
        bench->Args({1, unit, 1209});
        bench->Args({2, unit, 1209});
    }
}

BENCHMARK(facePaint)->Apply(rulers);
BENCHMARK(pointerMove)->Apply(rulers);
BENCHMARK(bareFill)->Args({1, 3, 1209})->Args({2, 3, 1209});

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BENCH_SCREENS_JSON);
    QtStart start(argc, argv);
    keepQtSettingsOutOfHome();
    QTemporaryDir folder;
    setSettingsFolder(folder.path());
    QApplication app(start.argc(), start.argv());
    program = std::make_unique<RulerApp>();
    program->ruler().show();
    benchmark::Initialize(&start.argc(), start.argv());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    program.reset();
    return 0;
}
