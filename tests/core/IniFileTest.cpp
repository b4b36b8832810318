/*
 * Tests of IniFile reading, editing and saving settings files, and of the function that decodes
 * document text. Reading cases are parameterised by file bytes, section and key, and check
 * valueExists and readString with a default. Writing cases start from given bytes, call
 * writeString and then save, compare the resulting bytes exactly, and read the value back through
 * a fresh IniFile. The remaining tests cover missing files, paths that are no regular file, values
 * the file's code page cannot hold, and saves that must replace the file whole or leave it
 * untouched.
 */
#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/TextDecoding.h"
#include "support/ErrorOf.h"
#include "support/FileSizeLimit.h"
#include "support/WorkFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// --- Reading ----------------------------------------------------------------------------

struct ReadCase {
    const char* name;
    QByteArray file;
    QString section;
    QString key;
    bool exists;
    QString value;  // read with the default "DEFAULT"
};

// Lets googletest name a failing case by its name, instead of printing the struct's raw bytes.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class IniRead : public testing::TestWithParam<ReadCase> {};

TEST_P(IniRead, FindsTheValue) {
    const ReadCase& c = GetParam();
    WorkFolder folder;
    writeFile(folder.path("test.ini"), c.file);
    const IniFile ini(folder.path("test.ini"));
    EXPECT_EQ(ini.valueExists(c.section, c.key), c.exists);
    EXPECT_EQ(ini.readString(c.section, c.key, "DEFAULT"), c.value);
}

// Section and key names match regardless of case and surrounding blanks. Values lose their
// surrounding blanks and then one matching pair of quotes; a lone or mismatched quote is kept.
// Only the first occurrence of a key or section name counts, so keys under a later section with
// the same name are never seen. CR, LF and CRLF each end a line, even when mixed in one file. A
// UTF-16 mark fixes the encoding; a UTF-8 mark still gives way to Windows-1252 when the text after
// it is not valid UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniRead,
    testing::Values(
        ReadCase{"plain", "[Params]\nDBPath=KORVADEX.db\n", "Params", "DBPath", true,
                 "KORVADEX.db"},
        ReadCase{"names ignore case and blanks", "[ Params ]\n  DBPath  =  db  \n", " PARAMS ",
                 "dbpath ", true, "db"},
        ReadCase{"CRLF lines", "[Params]\r\nDBPath=db\r\nX=1\r\n", "Params", "DBPath", true, "db"},
        ReadCase{"double quotes", "[P]\nK= \"a b\" \n", "P", "K", true, "a b"},
        ReadCase{"single quotes", "[P]\nK='a b'\n", "P", "K", true, "a b"},
        ReadCase{"only one pair of quotes", "[P]\nK=\"\"a\"\"\n", "P", "K", true, "\"a\""},
        ReadCase{"mismatched quotes kept", "[P]\nK=\"a'\n", "P", "K", true, "\"a'"},
        ReadCase{"a lone quote kept", "[P]\nK=\"\n", "P", "K", true, "\""},
        ReadCase{"equals sign inside the value", "[P]\nK=a=b\n", "P", "K", true, "a=b"},
        ReadCase{"empty value exists", "[P]\nK=\n", "P", "K", true, ""},
        ReadCase{"first key wins", "[P]\nK=first\nk=second\n", "P", "K", true, "first"},
        ReadCase{"first section wins", "[P]\nK=first\n[p]\nK=second\nL=x\n", "P", "K", true,
                 "first"},
        ReadCase{"repeated section not read", "[P]\nK=1\n[p]\nL=x\n", "P", "L", false, "DEFAULT"},
        ReadCase{"commented key", "[P]\n;K=hidden\n", "P", "K", false, "DEFAULT"},
        ReadCase{"key of another section", "[A]\nK=a\n[B]\nL=b\n", "B", "K", false, "DEFAULT"},
        ReadCase{"key before any section", "K=x\n[P]\n", "P", "K", false, "DEFAULT"},
        ReadCase{"line without equals", "[P]\nK\n", "P", "K", false, "DEFAULT"},
        ReadCase{"byte order mark", "\xEF\xBB\xBF[P]\nK=v\n", "P", "K", true, "v"},
        ReadCase{"CR-only lines", "[P]\rJ=1\rK=v\r", "P", "K", true, "v"},
        ReadCase{"CR, LF and CRLF mixed", "[P]\rJ=1\nK=v\r\nL=2", "P", "K", true, "v"},
        ReadCase{"UTF-8 mark before Windows-1252 text", "\xEF\xBB\xBF[P]\nK=Citt\xE0\n", "P", "K",
                 true, "Città"},
        ReadCase{"UTF-16 little endian with its mark",
                 QByteArray("\xFF\xFE[\0P\0]\0\r\0\n\0K\0=\0\xE0\0\r\0\n\0", 22), "P", "K", true,
                 "à"},
        ReadCase{"UTF-16 big endian with its mark",
                 QByteArray("\xFE\xFF\0[\0P\0]\0\n\0K\0=\x20\xAC\0\n", 18), "P", "K", true, "€"},
        ReadCase{"UTF-8 text", "[P]\nK=Citt\xC3\xA0\n", "P", "K", true, "Città"},
        ReadCase{"Windows-1252 text", "[P]\nK=Citt\xE0 \x80 \x96\n", "P", "K", true, "Città € –"},
        ReadCase{"binary file", QByteArray("\x00\x01\xFF[P]\n\x00", 7), "P", "K", false,
                 "DEFAULT"}));

// A missing file reads as an empty document: no section exists, every read returns its default,
// and reading never creates the file.
TEST(IniFile, MissingFileIsAnEmptyDocument) {
    WorkFolder folder;
    const IniFile ini(folder.path("missing.ini"));
    EXPECT_FALSE(ini.fileExists());
    EXPECT_FALSE(ini.sectionExists("Params"));
    EXPECT_EQ(ini.readString("Params", "DBPath", "d"), "d");
    EXPECT_FALSE(QFile::exists(folder.path("missing.ini")));
}

// Opening a FIFO waits for a writer that never comes; what is no regular file is refused.
TEST(IniFile, WhatIsNoRegularFileIsRefusedWithoutWaiting) {
    WorkFolder folder;
    const QString fifo = folder.path("DOCT.ini");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    // Three paths that are no regular file: a FIFO, a directory and a device. Each counts as
    // existing, yet gives the same read error instead of being read.
    for (const QString& path : {fifo, folder.dmsFolder(), QStringLiteral("/dev/null")}) {
        const IniFile ini(path);
        EXPECT_TRUE(ini.fileExists()) << path.toStdString();
        EXPECT_EQ(ini.readError(), "non è un file regolare") << path.toStdString();
    }
}

// The same decision the reading cases depend on, tested on bare bytes without any file.
TEST(TextDecoding, Utf8WhenValidWindows1252Otherwise) {
    EXPECT_EQ(decodeDocumentText("perch\xC3\xA9 \xE2\x82\xAC"), "perché €");
    // One invalid sequence makes the whole document Windows-1252, even beside valid UTF-8.
    EXPECT_EQ(decodeDocumentText("\xC3\xA9 \xE8"), "Ã© è");
    // A UTF-8 sequence cut at the end of the file is not valid UTF-8.
    EXPECT_EQ(decodeDocumentText("a\xC3"), "aÃ");
    // The bytes Windows-1252 leaves undefined survive as the control characters.
    EXPECT_EQ(decodeWindows1252("\x81\x8D\x8F\x90\x9D"),
              QString(QChar(0x81)) + QChar(0x8D) + QChar(0x8F) + QChar(0x90) + QChar(0x9D));
}

// --- Writing ----------------------------------------------------------------------------

struct WriteCase {
    const char* name;
    QByteArray before;  // empty: no file
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class IniWrite : public testing::TestWithParam<WriteCase> {};

// Each case writes one key and saves, then the bytes must match exactly. So every untouched line,
// line end, mark and encoding is kept as it was. Reading back through a fresh IniFile checks the
// stored value, with line breaks turned into blanks.
TEST_P(IniWrite, KeepsEveryOtherLine) {
    const WriteCase& c = GetParam();
    WorkFolder folder;
    const QString path = folder.path("test.ini");
    if (!c.before.isEmpty()) {
        writeFile(path, c.before);
    }
    IniFile ini(path);
    ini.writeString(c.section, c.key, c.value);
    ini.save();
    EXPECT_EQ(readFile(path), c.after);
    EXPECT_EQ(IniFile(path).readString(c.section, c.key), QString(c.value).replace('\n', ' '));
}

// A key that is found is rewritten on its own line, keeping the section's original spelling. A new
// key goes right after the section's last key, before comments and blank lines. A new section goes
// at the end, after a blank line. Lines added to the file end with CRLF in a file whose lines end
// so, and with LF otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWrite,
    testing::Values(WriteCase{"in place, CRLF kept", "; settings\r\n[Params]\r\nA=1\r\nB=2\r\n",
                              "Params", "A", "9", "; settings\r\n[Params]\r\nA=9\r\nB=2\r\n"},
                    WriteCase{"in place, matched without case", "[Params]\nDBPath=old\n", "params",
                              "DBPath", "new", "[Params]\nDBPath=new\n"},
                    WriteCase{"appended after the section's last key",
                              "[Params]\nA=1\n;note\n\n[Other]\nC=3\n", "Params", "B", "2",
                              "[Params]\nA=1\nB=2\n;note\n\n[Other]\nC=3\n"},
                    WriteCase{"into an empty section", "[Params]\n[Other]\nC=3\n", "Params", "B",
                              "2", "[Params]\nB=2\n[Other]\nC=3\n"},
                    WriteCase{"new section at the end", "[Params]\nA=1", "Nuova", "K", "v",
                              "[Params]\nA=1\n\n[Nuova]\nK=v\n"},
                    WriteCase{"new file", "", "Params", "DBPath", "KORVADEX.db",
                              "[Params]\nDBPath=KORVADEX.db\n"},
                    WriteCase{"line breaks in the value become blanks", "[P]\nK=1\n", "P", "K",
                              "a\nb", "[P]\nK=a b\n"},
                    // Written back in the encoding it was read in: only the written line changes.
                    WriteCase{"Windows-1252 kept", "[P]\nN=Citt\xE0\nK=1\n", "P", "K", "\u00E8",
                              "[P]\nN=Citt\xE0\nK=\xE8\n"},
                    WriteCase{"UTF-8 with its mark kept", "\xEF\xBB\xBF[P]\nN=Citt\xC3\xA0\nK=1\n",
                              "P", "K", "\u00E8", "\xEF\xBB\xBF[P]\nN=Citt\xC3\xA0\nK=\xC3\xA8\n"},
                    WriteCase{"UTF-16 with its mark kept",
                              QByteArray("\xFF\xFE[\0P\0]\0\r\0\n\0K\0=\0"
                                         "1\0",
                                         18),
                              "P", "K", "2",
                              QByteArray("\xFF\xFE[\0P\0]\0\r\0\n\0K\0=\0"
                                         "2\0",
                                         18)},
                    WriteCase{"every line keeps its own end", "[P]\r\nA=1\nK=1\rB=2", "P", "K", "2",
                              "[P]\r\nA=1\nK=2\rB=2"},
                    WriteCase{"a line added after a last line without an end", "[P]\r\nA=1", "P",
                              "K", "2", "[P]\r\nA=1\r\nK=2\r\n"}));

// A file read as Windows-1252 is written back in that code page. A value with characters outside
// it therefore fails at save, with an error naming an offending character and the code page, and
// the file keeps its old bytes.
TEST(IniFile, AValueTheCodePageCannotHoldIsRefusedAndTheFileKept) {
    WorkFolder folder;
    const QString path = folder.path("test.ini");
    writeFile(path, "[P]\r\nN=Citt\xE0\r\n");
    IniFile ini(path);
    ini.writeString("P", "K", QStringLiteral("\u0141\u00F3d\u017A"));
    const QString error = errorOf([&] { ini.save(); });
    EXPECT_TRUE(error.contains(QStringLiteral("\u0141"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Windows-1252"))) << error.toStdString();
    EXPECT_EQ(readFile(path), "[P]\r\nN=Citt\xE0\r\n");
}

TEST(IniFile, SaveReplacesTheFileWholeInsteadOfRewritingIt) {
    WorkFolder folder;
    const QString path = folder.path("KORVADEX.ini");
    writeFile(path, "[Params]\nA=1\n");
    // A second name for the old file: rewriting in place would change it too.
    ASSERT_EQ(::link(QFile::encodeName(path).constData(),
                     QFile::encodeName(folder.path("old.ini")).constData()),
              0);

    IniFile ini(path);
    ini.writeString("Params", "A", "2");
    ini.save();

    EXPECT_EQ(readFile(path), "[Params]\nA=2\n");
    EXPECT_EQ(readFile(folder.path("old.ini")), "[Params]\nA=1\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), (QStringList{"KORVADEX.ini", "old.ini"}));
}

// The save throws TavornoError with the usual write-failure text, and the missing folder is not
// created along the way.
TEST(IniFile, SaveIntoAMissingFolderFailsWithAMessage) {
    WorkFolder folder;
    IniFile ini(folder.path("manca/KORVADEX.ini"));
    ini.writeString("Params", "A", "1");
    try {
        ini.save();
        FAIL() << "no error";
    } catch (const TavornoError& error) {
        EXPECT_TRUE(error.message().startsWith("Impossibile scrivere il file")) << error.what();
    }
    EXPECT_FALSE(QDir(folder.path("manca")).exists());
}

// A full disk half-way through the settings file must not publish a truncated one.
TEST(IniFile, AShortWriteLeavesTheOldFileWhole) {
    WorkFolder folder;
    const QString path = folder.path("KORVADEX.ini");
    writeFile(path, "[Params]\nDBPath=KORVADEX.db\n");
    IniFile ini(path);
    // A 4000-character value makes the new file larger than the 1000-byte limit set below, so the
    // write fails part of the way through.
    ini.writeString("Params", "Note", QString(4000, u'x'));
    QString error;
    {
        FileSizeLimit limit(1000);
        error = errorOf([&] { ini.save(); });
    }
    // The error is thrown, the old file is whole, and no hidden or temporary file is left in the
    // folder.
    EXPECT_TRUE(error.startsWith("Impossibile scrivere il file")) << error.toStdString();
    EXPECT_EQ(readFile(path), "[Params]\nDBPath=KORVADEX.db\n");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{"KORVADEX.ini"});
}

}  // namespace
