// Time of one readout redraw with the whole scale painted again, of one over the kept
// face, and of the bare fill of the same bitmap, for short and long rulers in every unit.
#include "platform/Application.h"
#include "platform/GlobalCursor.h"
#include "platform/QtStart.h"
#include "ruler/URule.h"
#include "settings/RulerSettings.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void Configure(benchmark::State &state)
{
    const int orientation = static_cast<int>(state.range(0));
    const int unit = static_cast<int>(state.range(1));
    const int length = static_cast<int>(state.range(2));
    frmRuler->MeasureUnit = TMeasureUnit{unit};
    frmRuler->Orientation = TOrientation{orientation};
    frmRuler->FirstDraw = false;
    const QSize size = orientation == 1 ? QSize(length, 90) : QSize(90, length);
    frmRuler->SetBounds(0, 0, size.width(), size.height());
    frmRuler->imRuler->SetBitmapSize(size.width(), size.height());
    state.SetLabel(QStringLiteral("%1 %2 px, unit %3")
                       .arg(orientation == 1 ? "horizontal" : "vertical")
                       .arg(length)
                       .arg(unit)
                       .toStdString());
}

void FullRedraw(benchmark::State &state)
{
    Configure(state);
    int x = 0;
    SetCursorPosSource([&x] { return QPoint(x, x); });
    for (auto _ : state) {
        ++x;
        // Painting the scale outside the readout makes the readout start from its face again.
        if (frmRuler->Orientation == TOrientation::Horizontal)
            frmRuler->DrawHorizontalScale();
        else
            frmRuler->DrawVerticalScale();
        frmRuler->tmrPosTimer();
        frmRuler->imRuler->Bitmap();
    }
}

// One pixel per tick, as a slow mouse gives: most ticks change the text, in pixels.
void CachedRedraw(benchmark::State &state)
{
    Configure(state);
    int x = 0;
    SetCursorPosSource([&x] { return QPoint(x, x); });
    for (auto _ : state) {
        ++x;
        frmRuler->tmrPosTimer();
        frmRuler->imRuler->Bitmap();
    }
}

void BareFill(benchmark::State &state)
{
    Configure(state);
    TCanvas &canvas = frmRuler->imRuler->Canvas();
    for (auto _ : state) {
        canvas.SetBrushColor(frmRuler->BackgroundColor);
        canvas.FillRect(0, 0, frmRuler->Width(), frmRuler->Height());
        frmRuler->imRuler->Bitmap();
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

BENCHMARK(FullRedraw)->Apply(Rulers);
BENCHMARK(CachedRedraw)->Apply(Rulers);
BENCHMARK(BareFill)->Args({1, 3, 1209})->Args({2, 3, 1209});

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" BENCH_SCREENS_JSON);
    TQtStart start(argc, argv);
    KeepQtSettingsOutOfHome();
    QTemporaryDir folder;
    SetSettingsFolder(folder.path());
    TApplication app(start);
    app.CreateForm(frmRuler);
    frmRuler->show();
    benchmark::Initialize(&start.Argc(), start.Argv());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
