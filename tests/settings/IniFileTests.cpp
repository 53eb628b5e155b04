/*
 * Checks the ini reader and writer on real files, from the integer syntax up to two processes
 * writing at once. Tests put raw bytes in place and read them through a fresh IniFile, or queue
 * integers, call updateFile and compare the resulting bytes. Together they fix the text rules:
 * names match without regard to case, the first duplicate wins, existing entries are replaced
 * where they stand, and a rewritten file gets CRLF line ends. A failed update must throw
 * IniFileError and leave the disk as it was.
 */
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "support/IniFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

class IniFileTest : public IniFolderTest
{
protected:
    // The default of -99 stands in none of the test files, so getting it back means the key was
    // not found or its text was no integer. A new IniFile is built for the call, so the answer
    // comes from the disk and not from writes another object still holds.
    int readInt(const char *section, const char *key, int def = -99) const
    {
        return IniFile(iniPath()).readInteger(QString::fromLatin1(section), QString::fromLatin1(key), def);
    }
    // One key written as its own update of the file.
    void writeKey(const char *section, const char *key, int value) const
    {
        IniFile ini(iniPath());
        ini.writeInteger(QString::fromLatin1(section), QString::fromLatin1(key), value);
        ini.updateFile();
    }
};

struct IntegerCase {
    const char *text;
    std::optional<int> expected;
};

TEST(ParseProfileInteger, FollowsTheProfileIntegerRule)
{
    // Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF is -1, while the same number in
    // decimal, 4294967295, is out of range. Size is judged by value and not by digit count:
    // $000000001 and $100000000 both have nine digits, and only the first fits. A sign goes with
    // decimal digits but not with a hexadecimal prefix, and blanks may lead but not trail.
    const IntegerCase cases[] = {
        {"0x1F", 31},
        {"0X1f", 31},
        {"$1f", 31},
        {"+7", 7},
        {"-7", -7},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"$FFFFFFFF", -1},
        {"$000000001", 1},
        {"  12", 12},
        {"007", 7},
        {"0x", std::nullopt},
        {"-0x10", std::nullopt},
        {"42abc", std::nullopt},
        {"2147483648", std::nullopt},
        {"4294967295", std::nullopt},
        {"", std::nullopt},
        {"$", std::nullopt},
        {"$100000000", std::nullopt},
        {"-$10", std::nullopt},
        {"+$10", std::nullopt},
        {"+", std::nullopt},
        {"4 2", std::nullopt},
        {"12 ", std::nullopt},
        {"\xd9\xa3", std::nullopt},
    };
    for (const IntegerCase &c : cases)
        EXPECT_EQ(parseProfileInteger(QString::fromLatin1(c.text)), c.expected) << "text: " << c.text;
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    EXPECT_EQ(readInt("Position", "PositionX", 5), 5);
    writeIni("[Position]\r\nPositionY=3\r\n");
    EXPECT_EQ(readInt("Position", "PositionX", 5), 5);
    EXPECT_EQ(readInt("Other", "PositionY", 5), 5);
    EXPECT_FALSE(QFile::exists(iniPath() + QStringLiteral(".lock")));
}

TEST_F(IniFileTest, MatchesNamesWithoutRegardToCaseAndTrimsBlanks)
{
    writeIni("[colorsettings]\r\n  FONTCOLOR  =   42  \r\n");
    EXPECT_EQ(readInt("ColorSettings", "fontcolor"), 42);
    EXPECT_EQ(IniFile(iniPath()).readString(QStringLiteral("COLORSETTINGS"), QStringLiteral("Fontcolor"), {}),
              QStringLiteral("42"));
}

TEST_F(IniFileTest, ReadsAnyLineEndAndAMissingLastOne)
{
    for (const QByteArray &text : {QByteArray("[A]\rx=1\ry=2"), QByteArray("[A]\nx=1\ny=2"),
                                   QByteArray("[A]\r\nx=1\r\ny=2"), QByteArray("[A]\n\r\nx=1\r\r\ny=2\n")}) {
        writeIni(text);
        EXPECT_EQ(readInt("A", "x"), 1) << text.toStdString();
        EXPECT_EQ(readInt("A", "y"), 2) << text.toStdString();
    }
}

TEST_F(IniFileTest, FirstOfDuplicateSectionsAndKeysWins)
{
    // [a] is a second [A], so it is passed over whole: y stands only there and still reads as the
    // default.
    writeIni("[A]\r\nx=1\r\nx=2\r\n[a]\r\nx=3\r\ny=4\r\n");
    EXPECT_EQ(readInt("A", "x"), 1);
    EXPECT_EQ(readInt("A", "y"), -99);
}

TEST_F(IniFileTest, SurvivesJunkNulBytesAndOverlongValues)
{
    QByteArray junk("[A]\r\nx=1\r\n");
    // The length is given because the constructor would otherwise stop at the first NUL, here the
    // very first byte.
    junk += QByteArray("\0\xff\xfe[\x01=\x02\r\n", 9);
    junk += "long=" + QByteArray(5000, '7') + "\r\n";
    // The literal is split after the NUL because \02 would be taken as one octal escape.
    junk += QByteArray("nul=1\0"
                       "2\r\n",
                       9);
    junk += "[unclosed\r\n=novalue\r\nnoequals\r\n;x=9\r\n[B]\r\ny=5";
    writeIni(junk);
    const IniFile ini(iniPath());
    EXPECT_EQ(readInt("A", "x"), 1);
    // The 5000 sevens come back cut to the length limit, and what is left is still too large for
    // an integer, so readInt falls back to its default.
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("long"), {}).size(), kMaxProfileValueLength);
    EXPECT_EQ(readInt("A", "long"), -99);
    EXPECT_EQ(readInt("A", "nul"), -99);
    EXPECT_EQ(readInt("B", "y"), 5);
    EXPECT_EQ(readInt("unclosed", "x"), -99);
}

TEST_F(IniFileTest, WritesCreateReplaceInPlaceAndAppend)
{
    IniFile ini(iniPath());
    ini.writeInteger(QStringLiteral("Position"), QStringLiteral("PositionX"), 437);
    ini.updateFile();
    EXPECT_EQ(readIni(), QByteArray("[Position]\r\nPositionX=437\r\n"));

    // PositionY is queued after the new Ontop section yet lands in [Position], which already
    // exists; the new section goes to the end. POSITION and positionx find the existing entry,
    // which keeps its own spelling.
    ini.writeInteger(QStringLiteral("Ontop"), QStringLiteral("Ontop"), 1);
    ini.writeInteger(QStringLiteral("position"), QStringLiteral("PositionY"), 354);
    ini.writeInteger(QStringLiteral("POSITION"), QStringLiteral("positionx"), -5);
    ini.updateFile();
    EXPECT_EQ(readIni(), QByteArray("[Position]\r\nPositionX=-5\r\nPositionY=354\r\n[Ontop]\r\nOntop=1\r\n"));
}

TEST_F(IniFileTest, AppendsAKeyAfterTheSectionsLastEntryAndBeforeBlankLines)
{
    // The LF ends and the missing last one come out as CRLF, and z goes in before the blank line
    // that parts the sections.
    writeIni("[A]\nx=1\n\n[B]\ny=2");
    writeKey("A", "z", 3);
    writeKey("C", "w", 4);
    EXPECT_EQ(readIni(), QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n"));
}

TEST_F(IniFileTest, FirstSaveMakesTheFilesFolder)
{
    const QString path = folder_.filePath(QStringLiteral("config/lintro-ruler/Ruler.ini"));
    IniFile ini(path);
    ini.writeInteger(QStringLiteral("A"), QStringLiteral("x"), 1);
    ini.updateFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("[A]\r\nx=1\r\n"));
}

TEST_F(IniFileTest, WriteKeepsTheFilesMode)
{
    writeIni("[A]\r\nx=1\r\n");
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(iniPath(), mode));
    writeKey("A", "x", 2);
    // QFile::permissions also reports what the current user may do, in the bits 0x0F00; the mask
    // removes them, as mode sets none.
    EXPECT_EQ(QFile::permissions(iniPath()) & 0xF0FF, mode) << "owner, group and others";
    EXPECT_EQ(readInt("A", "x"), 2);
}

TEST_F(IniFileTest, FailedWriteRaisesTheMessageAndChangesNothing)
{
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("Ruler.ini")));
    IniFile ini(iniPath());
    try {
        ini.writeInteger(QStringLiteral("A"), QStringLiteral("x"), 1);
        ini.updateFile();
        FAIL() << "the write did not fail";
    } catch (const IniFileError &error) {
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("Unable to write to ") + iniPath());
    }
    EXPECT_TRUE(QFileInfo(iniPath()).isDir());
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
}

// A relative name would read and write wherever the run was started: it reads as no file,
// and its save fails as any other, leaving the file that stands there as it was.
TEST_F(IniFileTest, ARelativeNameIsNeitherReadNorWritten)
{
    const QString started = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder_.path()));
    // The working directory belongs to the whole process, so the guard puts it back even when an
    // ASSERT returns early.
    const auto back = qScopeGuard([&started] { QDir::setCurrent(started); });
    // The tilde is an ordinary folder name here, since neither Qt nor the kernel expands it, so
    // the path stays relative.
    const QString relative = QStringLiteral("~/.config/lintro-ruler/Ruler.ini");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(relative).path()));
    QFile there(relative);
    ASSERT_TRUE(there.open(QIODevice::WriteOnly));
    there.write("[A]\r\nx=5\r\n");
    there.close();

    IniFile ini(relative);
    EXPECT_EQ(ini.readInteger(QStringLiteral("A"), QStringLiteral("x"), 7), 7);
    ini.writeInteger(QStringLiteral("A"), QStringLiteral("x"), 1);
    try {
        ini.updateFile();
        FAIL() << "the write did not fail";
    } catch (const IniFileError &error) {
        EXPECT_EQ(QString::fromStdString(error.what()), QStringLiteral("Unable to write to ") + relative);
    }
    ASSERT_TRUE(there.open(QIODevice::ReadOnly));
    EXPECT_EQ(there.readAll(), QByteArray("[A]\r\nx=5\r\n"));
}

TEST_F(IniFileTest, ReadOnlyFileRefusesWritesAndKeepsItsBytes)
{
    if (runningAsRoot())
        GTEST_SKIP() << "root ignores permission bits; the unprivileged ctest entry runs this";
    // The bare LF and the missing last line end would change in a rewrite, so the comparison
    // catches more than a changed value.
    const QByteArray before("[A]\nx=1");
    writeIni(before);
    ASSERT_TRUE(QFile::setPermissions(iniPath(), QFile::ReadOwner));
    EXPECT_THROW(writeKey("A", "x", 2), IniFileError);
    EXPECT_EQ(readIni(), before);
}

TEST_F(IniFileTest, ReadOnlyFolderRefusesWritesAndLeavesNoFile)
{
    if (runningAsRoot())
        GTEST_SKIP() << "root ignores permission bits; the unprivileged ctest entry runs this";
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_THROW(writeKey("A", "x", 2), IniFileError);
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_TRUE(QDir(folder_.path()).isEmpty());
}

TEST_F(IniFileTest, TwoProcessesWritingAtOnceKeepEachOthersKeys)
{
    constexpr int kKeys = 40;
    // Each key is its own read, change and write of the file, so without a lock one process could
    // write back an old text and lose a key the other had just added.
    const auto writeKeys = [this](const char *prefix) {
        for (int i = 0; i < kKeys; ++i)
            writeKey("S", (prefix + std::to_string(i)).c_str(), i);
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        writeKeys("child");
        ::_exit(0);
    }
    writeKeys("parent");
    int status = 0;
    ::waitpid(child, &status, 0);
    // WEXITSTATUS has a meaning only once WIFEXITED holds. A child that died early is reported
    // here and not as a run of missing keys.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int i = 0; i < kKeys; ++i) {
        EXPECT_EQ(readInt("S", ("child" + std::to_string(i)).c_str()), i);
        EXPECT_EQ(readInt("S", ("parent" + std::to_string(i)).c_str()), i);
    }
}

} // namespace
