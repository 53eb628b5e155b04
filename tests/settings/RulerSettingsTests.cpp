/*
 * Checks how stored values become a RulerModel and how the saves, of the ruler's state and of its
 * colours, put them back. A load goes from IniFile through loadRulerModel, which is given the
 * primary screen for the default place, and LoadedValues makes the result easy to compare. Missing
 * or unparsable values take defaults. Saves are compared by their bytes, because the order of
 * sections depends on which save came first. Opacity and the readout options are written only when
 * they differ from their default or already have a key in the file.
 */
#include "settings/Colour.h"
#include "settings/RulerSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include "support/IniFolder.h"
#include "support/IniLayouts.h"

#include <gtest/gtest.h>

namespace {

const QRect kScreen(0, 0, 1024, 768);

TEST(StoredColour, LowByteIsRedAndTheTopByteIsIgnored)
{
    // Bytes run red, green, blue from the low end: 0x00404000 has red 00, green 40 and blue 40,
    // which is 0, 64, 64.
    EXPECT_EQ(colourFromStored(0x00404000), QColor(0, 64, 64));
    EXPECT_EQ(colourFromStored(static_cast<int>(0xFF808040u)), QColor(64, 128, 128));
    // 64 + 128 * 256 + 128 * 65536 = 8421440, with a zero top byte.
    EXPECT_EQ(storedColour(QColor(64, 128, 128)), 8421440);
}

class RulerSettingsTest : public IniFolderTest
{
protected:
    LoadedValues load(const QRect &primary = kScreen) const
    {
        return LoadedValues::of(loadRulerModel(IniFile(iniPath()), primary));
    }
};

TEST_F(RulerSettingsTest, DefaultPlaceComesFromThePrimaryScreenWithTiesToEven)
{
    struct Case {
        QRect primary;
        int x;
        int y;
    };
    // No ini file exists here, so the place is the default: half the screen's size less 75 across
    // and 30 down, plus its corner. A width of 1023 gives 511.5 - 75 = 436.5, which goes to the
    // even 436; 1025 gives 437.5 and goes to 438; a height of 767 gives 353.5 and goes to 354. An
    // empty screen gives -75 and -30, with no clamping to zero.
    for (const Case &c :
         {Case{{0, 0, 1024, 768}, 437, 354}, Case{{0, 0, 1023, 767}, 436, 354},
          Case{{0, 0, 1025, 769}, 438, 354}, Case{{0, 0, 1027, 765}, 438, 352}, Case{{0, 0, 0, 0}, -75, -30},
          // A primary screen right of or above another adds its corner.
          Case{{800, 0, 1024, 768}, 1237, 354}, Case{{0, -600, 1025, 769}, 438, -246},
          Case{{-1280, 200, 1280, 1024}, -715, 682}}) {
        const LoadedValues s = load(c.primary);
        EXPECT_EQ(s.positionX, c.x) << c.primary.x() << "," << c.primary.width();
        EXPECT_EQ(s.positionY, c.y) << c.primary.y() << "," << c.primary.height();
    }
}

TEST_F(RulerSettingsTest, MissingFileGivesEveryDefaultAndCreatesNothing)
{
    const LoadedValues s = load();
    EXPECT_EQ(s.lineColour, 4210688);
    EXPECT_EQ(s.backgroundColour, 8421440);
    EXPECT_EQ(s.fontColour, 12632256);
    EXPECT_TRUE(s.transparent);
    EXPECT_EQ(s.onTop, 1);
    EXPECT_EQ(s.positionX, 437);
    EXPECT_EQ(s.positionY, 354);
    EXPECT_EQ(s.orientation, Orientation::Horizontal);
    EXPECT_EQ(s.unit, Unit::Pixels);
    EXPECT_EQ(s.width, 300);
    EXPECT_EQ(s.height, 90);
    EXPECT_EQ(s.opacity, 100);
    EXPECT_TRUE(s.magnifier);
    EXPECT_FALSE(s.decimals);
    EXPECT_FALSE(s.marker);
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(RulerSettingsTest, FontColourReadsUnderEitherSpelling)
{
    for (const char *key : {"fontcolor", "Fontcolor"}) {
        writeIni(QByteArray("[ColorSettings]\r\n") + key + "=255\r\n");
        EXPECT_EQ(load().fontColour, 255) << key;
    }
}

TEST_F(RulerSettingsTest, TransparentIsAnIntegerWhoseDefaultIsTrue)
{
    struct Case {
        const char *line;
        bool expected;
    };
    // abc is no integer and so falls back to the default, true, while 2 counts as on by being
    // other than zero.
    for (const Case &c : {Case{"Transparent=0", false}, Case{"Transparent=2", true},
                          Case{"Transparent=abc", true}, Case{"Other=0", true}}) {
        writeIni(QByteArray("[ColorSettings]\r\n") + c.line + "\r\n");
        EXPECT_EQ(load().transparent, c.expected) << c.line;
    }
}

// A whole percent from 30 to 100, read as every integer key is read (blanks around it,
// a sign, "$" or "0x" hexadecimal); anything else reads as fully opaque.
TEST_F(RulerSettingsTest, OpacityReadsAsAWholePercentFrom30To100AndAnythingElseAs100)
{
    struct Case {
        QByteArray ini;
        int expected;
    };
    const QByteArray section = "[Appearance]\r\n";
    // 4294967336 is 2^32 + 40: cut to 32 bits it would be 40, a valid percent, so the overflow has
    // to be noticed and not wrapped. The 7 and 0 must not be joined into 70, and the last case
    // shows that the key does not count under [ColorSettings].
    for (const Case &c : {Case{"", 100},
                          Case{section, 100},
                          Case{section + "Opacity=55", 55},
                          Case{section + "Opacity=30", 30},
                          Case{section + "Opacity=100", 100},
                          Case{section + "opacity=64", 64},
                          Case{section + "Opacity=29", 100},
                          Case{section + "Opacity=101", 100},
                          Case{section + "Opacity=0", 100},
                          Case{section + "Opacity=-5", 100},
                          Case{section + "Opacity=abc", 100},
                          Case{section + "Opacity=", 100},
                          Case{section + "Opacity=55%", 100},
                          Case{section + "Opacity=55.5", 100},
                          Case{section + "Opacity=7 0", 100},
                          Case{section + "Opacity=4294967336", 100},
                          Case{section + "Opacity= 70", 70},
                          Case{section + "Opacity=\t70  ", 70},
                          Case{section + "Opacity=+40", 40},
                          Case{section + "Opacity=$46", 70},
                          Case{section + "Opacity=0x1E", 30},
                          Case{"[ColorSettings]\r\nOpacity=55", 100}}) {
        writeIni(c.ini + "\r\n");
        EXPECT_EQ(load().opacity, c.expected) << c.ini.toStdString();
    }
}

// 0 hides the lens; any other integer shows it, and so does anything that is no integer.
TEST_F(RulerSettingsTest, MagnifierReadsZeroAsOffAndAnythingElseAsOn)
{
    struct Case {
        QByteArray ini;
        bool expected;
    };
    const QByteArray section = "[Measure]\r\n";
    // The last case puts the key under [Appearance], where it is not looked for, so the lens stays
    // on.
    for (const Case &c : {Case{"", true}, Case{section, true}, Case{section + "Magnifier=1", true},
                          Case{section + "Magnifier=0", false}, Case{section + "magnifier= 0 ", false},
                          Case{section + "Magnifier=0x0", false}, Case{section + "Magnifier=2", true},
                          Case{section + "Magnifier=off", true}, Case{section + "Magnifier=", true},
                          Case{"[Appearance]\r\nMagnifier=0", true}}) {
        writeIni(c.ini + "\r\n");
        EXPECT_EQ(load().magnifier, c.expected) << c.ini.toStdString();
    }
}

// 1 turns a readout option on; 0, any other number and anything that is no number read as off.
TEST_F(RulerSettingsTest, ReadoutOptionsReadOnlyOneAsOn)
{
    struct Case {
        QByteArray value;
        bool expected;
    };
    for (const char *key : {"Decimals", "Marker"}) {
        for (const Case &c :
             {Case{"1", true}, Case{" 0x1 ", true}, Case{"0", false}, Case{"7", false}, Case{"-1", false},
              Case{"2", false}, Case{"yes", false}, Case{"", false}, Case{"1.0", false}}) {
            const QByteArray line = QByteArray(key) + "=" + c.value;
            writeIni("[Readout]\r\n" + line + "\r\n");
            const LoadedValues s = load();
            EXPECT_EQ(key == QByteArray("Decimals") ? s.decimals : s.marker, c.expected)
                << line.toStdString();
            // The other option has no key in the file and must stay off, which shows that the two
            // are not read from one key.
            EXPECT_FALSE(key == QByteArray("Decimals") ? s.marker : s.decimals) << line.toStdString();
        }
        writeIni(QByteArray("[Appearance]\r\n") + key + "=1\r\n");
        EXPECT_FALSE(load().decimals || load().marker) << "only the [Readout] section counts";
    }
}

TEST_F(RulerSettingsTest, OutOfRangeValuesLoadAsTheyAre)
{
    // Loading neither clamps nor replaces these, unlike the opacity, where a value out of range
    // becomes 100. Code that uses the model has to expect an orientation of 3 or a width of -4.
    writeIni(
        "[Ontop]\r\nOntop=2\r\n[Orientation]\r\nStartRuler=3\r\nStartMes=9\r\n[RulerSize]\r\nsizew=-4\r\n"
        "sizeh=0\r\n[Position]\r\nPositionX=-5000\r\n[ColorSettings]\r\nlinecolor=$FF0000FF\r\n");
    const LoadedValues s = load();
    EXPECT_EQ(s.onTop, 2);
    EXPECT_EQ(s.orientation, Orientation{3});
    EXPECT_EQ(s.unit, Unit{9});
    EXPECT_EQ(s.width, -4);
    EXPECT_EQ(s.height, 0);
    EXPECT_EQ(s.positionX, -5000);
}

// Drawing ignores a colour's top byte; a save writes back what was read while the colour
// is unchanged, and the new colour once it changed.
TEST_F(RulerSettingsTest, AColourWithATopByteShowsWithoutItAndIsWrittenBackAsRead)
{
    // $FF0000FF has red FF under a top byte of FF; as a signed 32-bit integer it is -16776961, the
    // form a save writes. 16777216 is 0x01000000, a top byte alone, so it shows as black.
    writeIni("[ColorSettings]\r\nlinecolor=$FF0000FF\r\nBackgroundcolor=16777216\r\n");
    RulerModel model = loadRulerModel(IniFile(iniPath()), kScreen);
    EXPECT_EQ(model.loaded.lineColour, QColor(255, 0, 0));
    EXPECT_EQ(model.loaded.backgroundColour, QColor(0, 0, 0));
    IniFile ini(iniPath());
    saveColours(ini, model);
    // Only the start is compared, since the save adds further keys after these two.
    EXPECT_TRUE(
        readIni().startsWith("[ColorSettings]\r\nlinecolor=-16776961\r\nBackgroundcolor=16777216\r\n"));
    // Blue 254 is stored as 254 * 65536 = 16646144, without the old top byte, while the untouched
    // background keeps its own.
    model.loaded.lineColour = QColor(0, 0, 254);
    saveColours(ini, model);
    EXPECT_TRUE(
        readIni().startsWith("[ColorSettings]\r\nlinecolor=16646144\r\nBackgroundcolor=16777216\r\n"));
}

TEST_F(RulerSettingsTest, ExitFirstLaysOutTheNewFileInItsOrder)
{
    IniFile ini(iniPath());
    saveRulerStateAtExit(ini, kDefaultRulerState.model());
    const QByteArray expected = exitLayout(kDefaultRulerState);
    EXPECT_EQ(readIni(), expected);
    // The keys exist by now, so the shutdown save replaces them where they stand and leaves the
    // exit order alone.
    saveRulerStateAtShutdown(ini, kDefaultRulerState.model());
    EXPECT_EQ(readIni(), expected);
}

TEST_F(RulerSettingsTest, DestroyFirstPutsOrientationBeforeOntop)
{
    IniFile ini(iniPath());
    const SavedState state{-10, 20, 2, Orientation::Vertical, Unit::Inches, 60, 400};
    // With no file to begin with, the save's own order of writing decides the layout, which is why
    // it differs from that of the exit save.
    saveRulerStateAtShutdown(ini, state.model());
    EXPECT_EQ(readIni(), destroyLayout(state));
}

TEST_F(RulerSettingsTest, ColoursFirstMakeTheOnlySectionsAndLaterSavesAppend)
{
    IniFile ini(iniPath());
    // An opacity of 55 makes the save add [Appearance], so the last check can show that [Position]
    // is appended directly after it.
    saveColours(ini, withColours(storedColours(1, 2, 3, false, 55)));
    EXPECT_EQ(readIni(), coloursLayout(storedColours(1, 2, 3, false, 55)));
    saveRulerStateAtShutdown(ini, kDefaultRulerState.model());
    EXPECT_TRUE(readIni().startsWith("[ColorSettings]\r\nlinecolor=1\r\n"));
    EXPECT_TRUE(readIni().contains("Transparent=0\r\n[Appearance]\r\nOpacity=55\r\n[Position]\r\n"));
}

TEST_F(RulerSettingsTest, ColourSaveKeepsOneEntryForTheFontColour)
{
    writeIni("[ColorSettings]\r\nfontcolor=255\r\n");
    IniFile ini(iniPath());
    saveColours(ini, withColours(storedColours(1, 2, 3, true, 100)));
    // The existing fontcolor is reused in its old place and spelling, and the missing keys follow
    // it. If a second Fontcolor were appended instead, a load would still give 255, because the
    // first of two duplicates is the one read.
    EXPECT_EQ(readIni(),
              QByteArray(
                  "[ColorSettings]\r\nfontcolor=3\r\nlinecolor=1\r\nBackgroundcolor=2\r\nTransparent=1\r\n"));
    EXPECT_EQ(load().fontColour, 3);
}

// A file that never had the opacity gets it only once it is other than full; one that has
// it keeps it, full again or not.
TEST_F(RulerSettingsTest, ColourSaveAddsTheOpacityOnlyWhenItIsNotFull)
{
    const QByteArray colours =
        "[ColorSettings]\r\nlinecolor=1\r\nBackgroundcolor=2\r\nFontcolor=3\r\nTransparent=1\r\n";
    IniFile ini(iniPath());
    saveColours(ini, withColours(storedColours(1, 2, 3, true, 100)));
    EXPECT_EQ(readIni(), colours);
    saveColours(ini, withColours(storedColours(1, 2, 3, true, 60)));
    EXPECT_EQ(readIni(), colours + "[Appearance]\r\nOpacity=60\r\n");
    saveColours(ini, withColours(storedColours(1, 2, 3, true, 100)));
    EXPECT_EQ(readIni(), colours + "[Appearance]\r\nOpacity=100\r\n");
}

// A file that never had the readout options keeps its bytes through an OK that leaves them
// off; once one was on, the section stays, and what was read is written back.
TEST_F(RulerSettingsTest, ColourSaveAddsTheReadoutOptionsOnlyOnceOneIsOn)
{
    // These bytes already have the spelling, order and line ends a save writes, so replacing each
    // colour by itself must give the same file.
    const QByteArray before = "[Position]\r\nPositionX=5\r\n[ColorSettings]\r\nlinecolor=1\r\n"
                              "Backgroundcolor=2\r\nFontcolor=3\r\nTransparent=1\r\n";
    writeIni(before);
    RulerModel model = loadRulerModel(IniFile(iniPath()), kScreen);
    IniFile ini(iniPath());
    saveColours(ini, model);
    EXPECT_EQ(readIni(), before);

    // Decimals is off and has no key yet, so this save leaves it out.
    model.loaded.marker = true;
    saveColours(ini, model);
    EXPECT_EQ(readIni(), before + "[Readout]\r\nMarker=1\r\n");
    // Marker is written as 0 because its key is there, and Decimals, new to the file, goes after
    // it.
    model.loaded.decimals = true;
    model.loaded.marker = false;
    saveColours(ini, model);
    EXPECT_EQ(readIni(), before + "[Readout]\r\nMarker=0\r\nDecimals=1\r\n");

    const QByteArray bad = before + "[Readout]\r\nMarker=yes\r\nDecimals=7\r\n";
    writeIni(bad);
    const RulerModel read = loadRulerModel(IniFile(iniPath()), kScreen);
    EXPECT_FALSE(read.loaded.decimals || read.loaded.marker);
    IniFile again(iniPath());
    // Both keys exist, so both are written although the options are off. Unlike a colour's top
    // byte, the text yes and the number 7 are not kept: the save writes what the model holds.
    saveColours(again, read);
    EXPECT_EQ(readIni(), before + "[Readout]\r\nMarker=0\r\nDecimals=0\r\n")
        << "bad values are saved as the off they read as";
}

} // namespace
