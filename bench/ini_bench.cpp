// Time of loading and saving Ruler.ini when it is large: the profile parsed, read and
// rewritten in memory at 20 MB and with a long section, and the real load and save of
// a file on disk just under the size limit and of one over it, which is refused.
#include "settings/IniFile.h"
#include "settings/IniProfile.h"
#include "settings/RulerSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

const QRect kScreen(0, 0, 1024, 768);
// A fresh ruler's state.
RulerModel freshRuler()
{
    RulerModel model;
    model.place = QPoint(437, 354);
    model.size = QSize(300, 90);
    model.onTop = 1;
    model.orientation = Orientation::Horizontal;
    model.unit = Unit::Pixels;
    return model;
}
const RulerModel kState = freshRuler();

// A [Position] section of short filler lines, about this many bytes, with the real keys last.
QByteArray largeFile(qint64 bytes)
{
    const QByteArray filler = "someKeyInTheSection=12345\r\n";
    QByteArray text("[Position]\r\n");
    text.reserve(bytes + 256);
    while (text.size() + filler.size() < bytes - 200)
        text += filler;
    return text + "PositionX=10\r\nPositionY=20\r\n[Orientation]\r\nStartRuler=2\r\nStartMes=4\r\n";
}

QByteArray fileOfLines(int lines)
{
    return largeFile(27 * static_cast<qint64>(lines) + 250);
}

void profileInMemory(benchmark::State &state, const QByteArray &data)
{
    for (auto _ : state) {
        IniProfile profile = IniProfile::fromBytes(data);
        benchmark::DoNotOptimize(profile.read(QStringLiteral("Position"), QStringLiteral("PositionX")));
        profile.write(QStringLiteral("Position"), QStringLiteral("PositionX"), QStringLiteral("11"));
        profile.write(QStringLiteral("RulerSize"), QStringLiteral("sizew"), QStringLiteral("300"));
        benchmark::DoNotOptimize(profile.toBytes());
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

// Ruler.ini of the given bytes in a folder of its own, for the real load and save.
class FileOnDisk
{
public:
    explicit FileOnDisk(const QByteArray &data) : path_(folder_.filePath(QStringLiteral("Ruler.ini")))
    {
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size())
            throw std::runtime_error("cannot write the bench file");
    }
    const QString &path() const { return path_; }

private:
    QTemporaryDir folder_;
    QString path_;
};

void loadFromDisk(benchmark::State &state, qint64 bytes)
{
    const FileOnDisk file(largeFile(bytes));
    for (auto _ : state)
        benchmark::DoNotOptimize(loadRulerModel(IniFile(file.path()), kScreen));
    state.SetBytesProcessed(state.iterations() * bytes);
}

void saveToDisk(benchmark::State &state, qint64 bytes)
{
    const FileOnDisk file(largeFile(bytes));
    for (auto _ : state) {
        IniFile ini(file.path());
        saveRulerStateAtExit(ini, kState);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

constexpr qint64 kMegabyte = 1024 * 1024;

BENCHMARK_CAPTURE(profileInMemory, 20MB, largeFile(20 * kMegabyte))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(profileInMemory, 16000LinesInOneSection, fileOfLines(16000))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadFromDisk, JustUnderTheLimit, kMaxProfileFileSize - 1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(saveToDisk, JustUnderTheLimit, kMaxProfileFileSize - 1024)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadFromDisk, 20MBRefused, 20 * kMegabyte)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
