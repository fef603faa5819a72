// The spacing file and the whole-file writer behind every data file and autosave.
#include "lintergrav/core/DataFile.h"
#include "lintergrav/core/SpacingFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace lintergrav::core;

namespace {

SpacingRuns oneDefaultHooghoudtRun()
{
    SpacingRuns runs;
    runs.initialiseInputs();
    SpacingSolver solver;
    runs.storeSpacingResult(Method::Hooghoudt, solver.solve(runs.hooghoudtInputs(1)).spacing);
    return runs;
}

} // namespace

TEST(LintergravSpacingFile, LayoutOfOneRun)
{
    const SpacingRuns runs = oneDefaultHooghoudtRun();
    const QString text = spacingFileText(runs);
    EXPECT_TRUE(text.endsWith(QChar(13)));
    EXPECT_FALSE(text.contains(QChar(10)));
    const QStringList lines = text.split(QChar(13));
    ASSERT_EQ(lines.size(), 13); // twelve lines, the last also ended
    EXPECT_EQ(lines[0], "Drainage Spacing - Result Arrays Comma Delimited File");
    EXPECT_EQ(lines[4], "02");
    EXPECT_EQ(lines[6], "000.0070,004.0000,004.0000,001.0000,002.0000,006.0000,000.3000,100.0000,132.4137");
    EXPECT_EQ(lines[7], "");
    EXPECT_EQ(lines[8], "Glover Dumm Parameters");
    EXPECT_EQ(lines[10], "01");
    EXPECT_TRUE(lines[11].startsWith("Time (days),"));

    // An accepted but unsolved run (at the counter) is not written.
    SpacingRuns empty;
    EXPECT_EQ(spacingFileText(empty).split(QChar(13)).size(), 12); // 11 lines
}

TEST(LintergravSpacingFile, ReadsBackWhatItWrote)
{
    SpacingRuns runs = oneDefaultHooghoudtRun();
    SpacingSolver solver;
    runs.storeSpacingResult(Method::GloverDumm, solver.solve(runs.gloverDummInputs(1)).spacing);
    runs.table(Method::Hooghoudt).set(1, 9, 1234.5);
    const QString text = spacingFileText(runs);
    EXPECT_TRUE(text.contains(",1234.5000\r"));

    SpacingRuns back;
    ASSERT_TRUE(readSpacingFile(text.toLatin1(), back));
    EXPECT_EQ(back.counter(Method::Hooghoudt), 2);
    EXPECT_EQ(back.counter(Method::GloverDumm), 2);
    EXPECT_EQ(spacingFileText(back), text);
    // Line feeds after the carriage returns are read as well.
    SpacingRuns crlf;
    ASSERT_TRUE(readSpacingFile(QString(text).replace("\r", "\r\n").toLatin1(), crlf));
    EXPECT_DOUBLE_EQ(crlf.table(Method::GloverDumm).value(1, 10),
                     back.table(Method::GloverDumm).value(1, 10));
}

// A value too large to scale to four decimals has none to round: it is written as it stands,
// never as "inf", which no file is read with.
TEST(LintergravSpacingFile, ALargeValueIsWrittenAsItStands)
{
    SpacingRuns runs = oneDefaultHooghoudtRun();
    runs.table(Method::Hooghoudt).set(1, 9, 1e305);
    const QString text = spacingFileText(runs);
    EXPECT_FALSE(text.contains("inf"));
    SpacingRuns back;
    ASSERT_TRUE(readSpacingFile(text.toLatin1(), back));
    EXPECT_EQ(back.table(Method::Hooghoudt).value(1, 9), 1e305);
    EXPECT_EQ(spacingFileText(back), text);
}

TEST(LintergravSpacingFile, RejectsWhatItCannotHold)
{
    SpacingRuns runs;
    EXPECT_FALSE(readSpacingFile(QByteArray(), runs));
    // Cut short inside the Hooghoudt runs: the counter read so far stays.
    const QString text = spacingFileText(oneDefaultHooghoudtRun());
    EXPECT_FALSE(readSpacingFile(text.left(text.indexOf("004.0000")).toLatin1(), runs));
    EXPECT_EQ(runs.counter(Method::Hooghoudt), 2);
    // A counter beyond the tables.
    SpacingRuns big;
    EXPECT_FALSE(readSpacingFile(QString(text).replace("\r02\r", "\r1002\r").toLatin1(), big));
    EXPECT_FALSE(readSpacingFile(QString(text).replace("\r02\r", "\r0\r").toLatin1(), big));
    // Counters and values that are no numbers: "NaN" as the first counter is the smallest such file.
    EXPECT_FALSE(readSpacingFile(QByteArray("\r\r\r\rNaN"), big));
    EXPECT_EQ(big.counter(Method::Hooghoudt), 1);
    for (const char* number : {"nan", "inf", "-inf", "1e20", "2147483648", "1.5"})
        EXPECT_FALSE(readSpacingFile(QString(text).replace("\r02\r", QStringLiteral("\r%1\r").arg(number)).toLatin1(), big))
            << number;
    for (const char* value : {"nan", "inf", "-inf"})
        EXPECT_FALSE(readSpacingFile(QString(text).replace("004.0000", value).toLatin1(), big)) << value;
}

TEST(LintergravDataFile, WholeTextAndAutosaveFiles)
{
    QTemporaryDir dir;
    AutosaveFiles autosave;
    const QString chosen = dir.filePath("runs.spa");
    QFile seed(chosen);
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write(QByteArray(1000, 'x'));
    seed.close();
    // A shorter text replaces a longer file entirely; a chosen file records no autosave file.
    WriteOutcome out = writeDataFile(autosave, chosen, kSpacingModule, "0123456789");
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(QFileInfo(chosen).size(), 10);
    EXPECT_TRUE(autosave.spacing.isEmpty());

    // Two autosaves in a row: two files, the variable names the second, the first stays.
    out = writeDataFile(autosave, {}, kSpacingModule, "first\r");
    const QString first = autosave.spacing;
    out = writeDataFile(autosave, {}, kSpacingModule, "second");
    EXPECT_NE(autosave.spacing, first);
    QFile a(first), b(autosave.spacing);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), "first\r");
    EXPECT_EQ(b.readAll(), "second");
    // An unknown module identifier writes a temporary file but records nothing.
    out = writeDataFile(autosave, {}, "Other", "x");
    EXPECT_TRUE(out.ok);
    EXPECT_TRUE(autosave.singlePipe.isEmpty() && autosave.collector.isEmpty());
    QFile::remove(first);
    QFile::remove(autosave.spacing);
    QFile::remove(out.path);

    // A folder that does not exist: the write fails with the file error message.
    out = writeDataFile(autosave, dir.filePath("no/such/folder/x.spa"), {}, "x");
    EXPECT_FALSE(out.ok);
    EXPECT_TRUE(out.message.startsWith("There was an error saving the file. "));
}
