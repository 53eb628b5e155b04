// Time of a double click's span in measure mode's still picture of a 7680 x 4320 screen of
// one colour, the longest span there is: the read of the picture, the measurement and the
// repaint of its marks.
#include "measure/MeasureOverlay.h"
#include "platform/QtStart.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

MeasureOverlay *overlay = nullptr;

void doubleClickSpan(benchmark::State &state)
{
    const QPoint at(3840, 2160);
    for (auto _ : state) {
        QTest::mouseDClick(overlay, Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(overlay->marks());
    }
}

BENCHMARK(doubleClickSpan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    QFile screens(folder.filePath(QStringLiteral("screens.json")));
    if (!screens.open(QIODevice::WriteOnly) ||
        screens.write(R"({"screens":[{"name":"S1","x":0,"y":0,"width":7680,"height":4320,)"
                      R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})") < 0)
        return 1;
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    QtStart start(argc, argv);
    QApplication app(start.argc(), start.argv());
    QWidget ruler;
    ruler.setGeometry(100, 100, 300, 90);
    ruler.show();
    overlay = new MeasureOverlay(&ruler, {Qt::red, Qt::white, Qt::black}, Unit::Pixels, false);
    overlay->open();
    if (!QTest::qWaitFor([] { return overlay->isVisible(); }))
        return 1;
    // A run that measured nothing times nothing.
    QTest::mouseDClick(overlay, Qt::LeftButton, {}, {3840, 2160});
    if (overlay->marks().labels.size() != 2 ||
        !overlay->marks().labels[0].text.startsWith(QStringLiteral("7680 ")))
        return 1;
    benchmark::Initialize(&start.argc(), start.argv());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
