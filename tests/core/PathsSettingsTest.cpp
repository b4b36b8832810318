/*
 * Tests that Paths puts the settings file and the uploader program inside the working folder, and
 * that it takes the DMS folder from the CartellaDMS setting, with a platform-dependent default.
 * Other tests check that Settings reads keys of the params section and parses boolean text. Each
 * test builds its own WorkFolder, and the paths are expected to resolve against that folder.
 */
#include "app/Settings.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>

namespace {

// What the original platform fixed: on Windows its own paths, elsewhere their stand-ins.
#ifdef Q_OS_WIN
const QString kUploader = QStringLiteral("Marlquist/Sendavo.exe");
const QString kDefaultDmsFolder = QStringLiteral("C:/IDAPI/STAMPA");
const QString kAbsoluteDmsFolder = QStringLiteral("D:/dms");
#else
const QString kUploader = QStringLiteral("Marlquist/Sendavo");
const QString kDefaultDmsFolder = QDir::home().filePath(QStringLiteral("IDAPI/STAMPA"));
const QString kAbsoluteDmsFolder = QStringLiteral("/srv/dms");
#endif

TEST(Paths, FilesOfTheWorkingFolder) {
    WorkFolder folder;
    EXPECT_EQ(Paths::settingsFile(), folder.path("KORVADEX.ini"));
    EXPECT_EQ(Paths::uploaderProgram(), folder.path(kUploader));
}

TEST(Paths, DmsFolderFromCartellaDMS) {
    WorkFolder folder;
    const struct {
        const char* setting;  // nullptr: no settings file
        QString expected;
    } cases[] = {
        {nullptr, kDefaultDmsFolder},
        {"", kDefaultDmsFolder},
        {"STAMPA", folder.path("STAMPA")},
        {"./dms/../STAMPA/", folder.path("STAMPA")},
    };
    for (const auto& c : cases) {
        // Deleting the file first means the nullptr case really has no settings, and no case sees
        // what an earlier one wrote.
        QFile::remove(folder.path("KORVADEX.ini"));
        if (c.setting != nullptr) {
            folder.writeSettings({{"CartellaDMS", c.setting}});
        }
        // A missing or empty setting falls back to the default. A relative one is taken from the
        // working folder and normalized, so "./dms/../STAMPA/" gives folder.path("STAMPA").
        EXPECT_EQ(Paths::dmsFolder(), c.expected) << (c.setting ? c.setting : "(no file)");
    }
    // An absolute setting is kept as written, and both documents are file names appended to it.
    folder.writeSettings({{"CartellaDMS", kAbsoluteDmsFolder}});
    EXPECT_EQ(Paths::dmsFolder(), kAbsoluteDmsFolder);
    EXPECT_EQ(Paths::dmsDocument(), kAbsoluteDmsFolder + "/DOCT.ini");
    EXPECT_EQ(Paths::exportDocument(), kAbsoluteDmsFolder + "/KORVADEX.XML");
}

TEST(Settings, ReadsParamsOfTheWorkingFolder) {
    WorkFolder folder;
    // With no settings file the key reads as an empty string.
    EXPECT_EQ(Settings::read("DBPath"), "");
    // The key matches despite different case and leading spaces, and the single quotes are
    // stripped from the value.
    writeFile(folder.path("KORVADEX.ini"), "[params]\n dbpath = 'dati/KORVADEX.db'\n");
    EXPECT_EQ(Settings::read("DBPath"), "dati/KORVADEX.db");
}

TEST(Settings, ParseBoolean) {
    const struct {
        QString text;
        bool value;
    } valid[] = {{"true", true}, {"TRUE", true}, {"False", false}, {"1", true},
                 {"0", false},   {"2.5", true},  {"-1", true},     {"0.0", false}};
    // Words match in any case, and numbers are true when nonzero: "2.5" and "-1" give true, "0.0"
    // gives false.
    for (const auto& c : valid) {
        EXPECT_EQ(Settings::parseBoolean(c.text), c.value) << c.text.toStdString();
    }
    // Other words, empty text, inf, nan and trailing characters must all throw ConversionError
    // with the quoted text in its message.
    for (const QString text : {"yes", "", "si", "inf", "nan", "1x"}) {
        try {
            Settings::parseBoolean(text);
            ADD_FAILURE() << text.toStdString() << " was accepted";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.message(), "'" + text + "' is not a valid boolean value");
        }
    }
}

}  // namespace
