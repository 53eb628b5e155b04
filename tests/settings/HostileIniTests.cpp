/*
 * Puts damaged, oddly encoded, oversized, linked and contested settings files in the ini file's
 * place and checks what a load returns and which bytes a save leaves. Most cases go to
 * expectEachCase as a setup, the PositionX a read should give, the value to save and the bytes
 * expected after it. The later tests work on IniFile and the ruler saves directly: queued writes
 * reach the disk at updateFile, applied to the file as it stands then, and two processes saving at
 * once must not mix their states.
 */
#include "platform/SafeFile.h"
#include "settings/IniFile.h"
#include "settings/RulerSettings.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include "support/HostileIni.h"
#include "support/IniLayouts.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <memory>

namespace {

QByteArray Utf16(const QString &text, QStringConverter::Encoding encoding)
{
    return QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(text);
}

TEST_F(HostileIniTest, EachHostileFileReadsSafelyAndASaveKeepsItOrReplacesItWhole)
{
    // The comment line holds one character from Latin-1, one from higher in the BMP and one that
    // UTF-16 stores as a surrogate pair, so a save that drops or splits one of them shows up.
    const QString comment = QStringLiteral("[Position]\r\nPositionX=5\r\n;caf\u00e9 \u20ac \U0001F600\r\n");
    const QString commentSaved =
        QStringLiteral("[Position]\r\nPositionX=7\r\n;caf\u00e9 \u20ac \U0001F600\r\n");
    // QByteArrayLiteral takes its length from the literal, so the embedded NUL bytes stay in; a
    // plain char pointer would end at the first.
    const QByteArray nulFile = QByteArrayLiteral("[Position]\r\nA=\0\0\r\nPositionX=5\r\n\0=\0\r\n");
    QByteArray nulSaved(nulFile);
    nulSaved.replace("PositionX=5", "PositionX=7");
    const QByteArray longSection = positionFile(16000, "someKeyInTheSection=12345");
    const QByteArray longSaved = QByteArray(longSection).replace("PositionX=5", "PositionX=7");
    const QByteArray limits("[Position]\r\nPositionX=-2147483648\r\nPositionY=2147483647\r\n");
    // A k=00 line is four bytes before its line end, so a fifth of the limit in such lines, plus
    // the header, comes out above it.
    const QByteArray overCap = positionFile(int(kMaxProfileFileSize / 5), "k=00");
    // Semicolons fill the file to exactly the limit, so saving 7000 in place of 5 adds three bytes
    // and takes it over.
    const QByteArray atCap = positionFile(0) + QByteArray(kMaxProfileFileSize - positionFile(0).size(), ';');
    ASSERT_GT(overCap.size(), kMaxProfileFileSize);
    ASSERT_EQ(atCap.size(), kMaxProfileFileSize);

    // The integer limits case saves back the INT_MIN it read, so its bytes must come out
    // unchanged.
    expectEachCase({
        {"UTF-8 mark", [&] { writeIni("\xEF\xBB\xBF[Position]\r\nPositionX=5\r\n"); }, 5, 7,
         QByteArray("\xEF\xBB\xBF[Position]\r\nPositionX=7\r\n")},
        {"UTF-16 LE", [&] { writeIni(Utf16(comment, QStringConverter::Utf16LE)); }, 5, 7,
         Utf16(commentSaved, QStringConverter::Utf16LE)},
        {"UTF-16 BE", [&] { writeIni(Utf16(comment, QStringConverter::Utf16BE)); }, 5, 7,
         Utf16(commentSaved, QStringConverter::Utf16BE)},
        {"folder", [&] { ASSERT_TRUE(QDir().mkdir(iniPath())); }, -1, 7, std::nullopt},
        {"dangling link",
         [&] {
             makeSubFolder();
             link(sub("sub/missing.ini"));
         },
         -1, 7, QByteArray("[Position]\r\nPositionX=7\r\n")},
        {"link into a folder that is not there yet", [&] { link(sub("gone/deeper/missing.ini")); }, -1, 7,
         QByteArray("[Position]\r\nPositionX=7\r\n")},
        {"link into another folder",
         [&] {
             makeSubFolder();
             writeFile(sub("sub/real.ini"), "[Position]\r\nPositionX=5\r\n");
             link(QStringLiteral("sub/real.ini"));
         },
         5, 7, QByteArray("[Position]\r\nPositionX=7\r\n")},
        {"link loop", [&] { link(iniPath()); }, -1, 7, std::nullopt},
        {"over the size limit", [&] { writeIni(overCap); }, -1, 7, std::nullopt},
        {"at the size limit, growing past it", [&] { writeIni(atCap); }, 5, 7000, std::nullopt},
        {"16,000 lines in one section", [&] { writeIni(longSection); }, 5, 7, longSaved},
        {"NUL bytes", [&] { writeIni(nulFile); }, 5, 7, nulSaved},
        {"integer limits", [&] { writeIni(limits); }, INT_MIN, INT_MIN, limits},
    });
}

TEST_F(HostileIniTest, AFullDiskKeepsTheOldBytesAndRaisesTheWriteError)
{
    const QByteArray before = "[Position]\r\nPositionX=5\r\n";
    writeIni(before);
    expectAFullDiskToFailTheSave();
    EXPECT_TRUE(readIni() == before) << "the old bytes survive";
    // Hidden entries are listed too, so a temporary file left by the failed save would show as a
    // second name.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("Ruler.ini")});
}

TEST_F(HostileIniTest, AFolderLockedByAnotherLockFailsTheSaveWithinTheTimeout)
{
    expectALockedFolderToFailTheSave([](const QString &folder) {
        return std::make_unique<FolderLock>(folder, std::chrono::milliseconds(0));
    });
}

TEST_F(HostileIniTest, TwoCopiesSavingAtOnceLeaveOneCopysWholeState)
{
    // Orientation codes are 1 and 2 as well, so in an unmixed file every field but the unit equals
    // positionX; pixels and millimetres are 3 and 4, hence the x + 2 below.
    const RulerModel mine = SavedState{1, 1, 1, Orientation::Horizontal, Unit::Pixels, 1, 1}.model();
    const RulerModel theirs = SavedState{2, 2, 2, Orientation::Vertical, Unit::Millimetres, 2, 2}.model();
    for (int round = 0; round < 10; ++round) {
        QFile::remove(iniPath());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child has to leave through _exit: returning would run the rest of the test and the
        // fixture's cleanup a second time, on the folder the parent is using.
        if (child == 0) {
            IniFile ini(iniPath());
            for (int i = 0; i < 5; ++i)
                saveRulerStateAtShutdown(ini, theirs);
            ::_exit(0);
        }
        IniFile ini(iniPath());
        for (int i = 0; i < 5; ++i)
            saveRulerStateAtExit(ini, mine);
        ASSERT_EQ(::waitpid(child, nullptr, 0), child);
        const SavedState s = SavedState::of(loadRulerModel(IniFile(iniPath()), QRect(0, 0, 1024, 768)));
        const int x = s.positionX;
        EXPECT_TRUE(x == 1 || x == 2);
        for (const int value : {s.positionY, s.onTop, static_cast<int>(s.orientation), s.width, s.height})
            EXPECT_EQ(value, x) << "round " << round;
        EXPECT_EQ(s.unit, Unit{x + 2}) << "round " << round;
    }
}

TEST_F(HostileIniTest, AnUpdateAppliesItsKeysToTheFileAsItIsNow)
{
    writeIni("[A]\r\nx=1\r\n");
    IniFile ini(iniPath());
    EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("x"), 0), 1);
    ini.writeInteger(QStringLiteral("A"), QStringLiteral("y"), 2);
    EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("y"), 0), 2) << "reads see kept writes";
    EXPECT_EQ(readIni(), QByteArray("[A]\r\nx=1\r\n")) << "nothing is written before the update";

    // The file changes behind the IniFile's back: the queued y must join the new [A], and the x=1
    // read earlier must not overwrite x=9.
    writeIni("[B]\r\nz=3\r\n[A]\r\nx=9\r\n");
    ini.updateFile();
    EXPECT_EQ(readIni(), QByteArray("[B]\r\nz=3\r\n[A]\r\nx=9\r\ny=2\r\n"));
}

} // namespace
