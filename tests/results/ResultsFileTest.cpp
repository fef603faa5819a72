// The results file: exact round trips, block sizes, and refusal of damaged files.

#include "SyntheticRun.h"

#include "model/io/RunSettingsPacking.h"
#include "results/NumberText.h"
#include "results/ResultsFile.h"
#include "results/ResultsText.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstring>
#include <functional>
#include <limits>

using namespace fluvo::results;
using namespace fluvo::results::test;

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

//! The file errors a load raised, as (type, text) pairs.
std::vector<int> loadErrors(const QString& path, const QString& title, OperationModes modes = {},
                            Results* into = nullptr)
{
    Results local;
    Results& set = into ? *into : local;
    set.setFileName(title);
    set.setFilePath(path);
    QSignalSpy spy(&set, &Results::RaiseFileError);
    set.LoadResultsFile(modes);
    std::vector<int> types;
    for (const auto& args : spy)
        types.push_back(args.at(1).toInt());
    return types;
}

//! Offset of the end of block 1 (the 21 texts).
qsizetype block1Size(const QByteArray& bytes)
{
    qsizetype at = 0;
    for (int i = 0; i < 21; ++i) {
        const auto n = static_cast<quint8>(bytes[at]) | (static_cast<quint8>(bytes[at + 1]) << 8);
        at += 2 + n;
    }
    return at;
}

class ResultsFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(ResultsFileTest, RunSaveLoadSaveIsByteIdentical)
{
    Results run;
    runRotation(run, ymd(1999, 1, 1), ymd(2001, 12, 31));
    run.setFileName(QStringLiteral("run1"));
    run.LoadName(path("run1.drr"));
    ASSERT_GT(run.lngSeasons, 0);
    QSignalSpy start(&run, &Results::StartProgressBar);
    QSignalSpy stop(&run, &Results::StopProgressBar);
    ASSERT_TRUE(run.SaveResultsFile(dir.path(), path("run1.drr")));
    EXPECT_EQ(start.count(), 1);
    EXPECT_EQ(stop.count(), 1);
    EXPECT_TRUE(run.SeasonalAvailable);
    EXPECT_EQ(CheckResultsFile(path("run1.drr"), QStringLiteral(".drr")), path("run1.drr"));

    Results loaded;
    EXPECT_TRUE(loadErrors(path("run1.drr"), QStringLiteral("run1.drr"), {}, &loaded).empty());
    EXPECT_EQ(loaded.InputSummary(1), "run1.drr"); // the loaded set carries its title
    EXPECT_EQ(loaded.DailyResults(), run.DailyResults());
    EXPECT_EQ(loaded.YearSummaries(), run.YearSummaries());
    EXPECT_EQ(loaded.MonthSummaries(), run.MonthSummaries());
    EXPECT_EQ(loaded.SeasonSummaries(), run.SeasonSummaries());
    EXPECT_EQ(loaded.SeasonInfo(), run.SeasonInfo());
    EXPECT_EQ(loaded.RunParameters(), run.RunParameters());
    EXPECT_EQ(loaded.ResultsRunSettings(), run.ResultsRunSettings());
    EXPECT_EQ(loaded.TableStart(), 1);
    EXPECT_EQ(loaded.TableFinish(), loaded.rows());
    EXPECT_TRUE(loaded.SeasonalAvailable);

    // Entry 1 held the full path in the run's file and holds the title after loading; saved
    // again with the same entry 1, the file comes out byte for byte the same.
    loaded.LoadName(path("run1.drr"));
    ASSERT_TRUE(loaded.SaveResultsFile(dir.path(), path("again.drr")));
    EXPECT_EQ(fileBytes(path("again.drr")), fileBytes(path("run1.drr")));
}

TEST_F(ResultsFileTest, ALoadedSetSavesItsOwnRunSettings)
{
    Results run;
    runRotation(run, ymd(2000, 1, 1), ymd(2000, 3, 31));
    ASSERT_TRUE(run.SaveResultsFile({}, path("a.drr")));
    Results loaded;
    ASSERT_TRUE(loadErrors(path("a.drr"), QStringLiteral("a"), {}, &loaded).empty());
    // Another run in between does not change what the loaded set writes.
    Results other;
    auto in = syntheticInputs(ymd(2005, 1, 1), ymd(2005, 1, 5));
    in.runSettings.InitialECeRootzone = 9.0f;
    runSynthetic(other, in, [](int, int) { return 0; });
    ASSERT_TRUE(loaded.SaveResultsFile({}, path("b.drr")));
    Results back;
    ASSERT_TRUE(loadErrors(path("b.drr"), QStringLiteral("b"), {}, &back).empty());
    EXPECT_EQ(back.ResultsRunSettings(), run.ResultsRunSettings());
}

TEST_F(ResultsFileTest, BlockSizesOfAOneDayRun)
{
    Results run;
    runRotation(run, ymd(2000, 5, 1), ymd(2000, 5, 1));
    ASSERT_TRUE(run.SaveResultsFile({}, path("one.drr")));
    const QByteArray bytes = fileBytes(path("one.drr"));
    const qsizetype b1 = block1Size(bytes);
    const int b2 = fluvo::model::io::packedRunSettingsSize(run.ResultsRunSettings());
    EXPECT_EQ(b2, 86 + 2);
    // blocks 3, 4 (one day), 5, one year, one month and one season with its information
    EXPECT_EQ(bytes.size(), b1 + b2 + 120 + 116 + 12 + 60 + 60 + 64 + 36);
    const char* counts = bytes.constData() + b1 + b2 + 120 + 116;
    EXPECT_EQ(qFromLittleEndian<qint32>(counts), 1);     // lngSeasons
    EXPECT_EQ(qFromLittleEndian<qint32>(counts + 4), 1); // lngYears
    EXPECT_EQ(qFromLittleEndian<qint32>(counts + 8), 1); // lngMonths
}

TEST_F(ResultsFileTest, ARunWithoutSeasonsHasNoBlock8)
{
    Results run;
    runRotation(run, ymd(2000, 11, 1), ymd(2001, 1, 31)); // fallow throughout
    ASSERT_EQ(run.lngSeasons, 0);
    ASSERT_TRUE(run.SaveResultsFile({}, path("fallow.drr")));
    EXPECT_FALSE(run.SeasonalAvailable);
    const QByteArray bytes = fileBytes(path("fallow.drr"));
    EXPECT_EQ(bytes.size(), block1Size(bytes) + 88 + 120 + 116 * 92 + 12 + 60 * 2 + 60 * 3);
    Results loaded;
    ASSERT_TRUE(loadErrors(path("fallow.drr"), QStringLiteral("f"), {}, &loaded).empty());
    EXPECT_FALSE(loaded.SeasonalAvailable);
    EXPECT_TRUE(loaded.SeasonSummaries().empty());
}

TEST_F(ResultsFileTest, DamagedDescriptionsAreRefused)
{
    Results run;
    runRotation(run, ymd(2000, 1, 1), ymd(2000, 12, 31));
    ASSERT_TRUE(run.SaveResultsFile({}, path("good.drr")));
    struct Damage
    {
        int entry;
        QString text;
    };
    const Damage damages[] = {
        {11, QString::number(ymd(2000, 1, 2))},            // start date edited
        {12, QString::number(ymd(2000, 12, 30))},          // finish date edited
        {13, run.InputSummary(13).chopped(1) + "9"},       // check value, last character
        {13, QStringLiteral("x") + run.InputSummary(13)},  // check value, extra character
        {12, QString::number(ymd(2000, 12, 31) + 100000)}, // far more days than the file holds
    };
    const QByteArray good = fileBytes(path("good.drr"));
    for (const auto& d : damages) {
        // The good file with one text of block 1 replaced.
        QByteArray damaged;
        qsizetype at = 0;
        for (int e = 1; e <= 21; ++e) {
            const auto n = static_cast<quint8>(good[at]) | (static_cast<quint8>(good[at + 1]) << 8);
            const QByteArray text = e == d.entry ? d.text.toLatin1() : good.mid(at + 2, n);
            char length[2];
            qToLittleEndian(static_cast<quint16>(text.size()), length);
            damaged += QByteArray(length, 2) + text;
            at += 2 + n;
        }
        writeBytes(path("bad.drr"), damaged + good.mid(at));
        EXPECT_EQ(CheckResultsFile(path("bad.drr"), QStringLiteral(".drr")), QString()) << d.entry;
        EXPECT_EQ(loadErrors(path("bad.drr"), QStringLiteral("bad")), std::vector<int>{kLoadFailed})
            << d.entry;
    }
    // Other extensions are not checked; a missing file is rejected.
    EXPECT_EQ(CheckResultsFile(path("bad.drr"), QStringLiteral(".DRR")), path("bad.drr"));
    EXPECT_EQ(CheckResultsFile(path("missing.drr"), QStringLiteral(".drr")), QString());
    EXPECT_EQ(loadErrors(path("missing.drr"), QStringLiteral("m")), std::vector<int>{kLoadFailed});
}

TEST_F(ResultsFileTest, UnreadableModesAreALoadFailure)
{
    Results run;
    runRotation(run, ymd(2000, 1, 1), ymd(2000, 1, 31));
    run.setInputSummary(15, QStringLiteral("perhaps"));
    ASSERT_TRUE(run.SaveResultsFile({}, path("modes.drr")));
    EXPECT_EQ(loadErrors(path("modes.drr"), QStringLiteral("m")), std::vector<int>{kLoadFailed});
}

TEST_F(ResultsFileTest, TruncatedFilesAreRefusedAtEveryCut)
{
    Results run;
    runRotation(run, ymd(2000, 1, 1), ymd(2000, 6, 30));
    ASSERT_TRUE(run.SaveResultsFile({}, path("full.drr")));
    const QByteArray bytes = fileBytes(path("full.drr"));
    const qsizetype b1 = block1Size(bytes);
    for (qsizetype cut : {qsizetype(0), qsizetype(1), b1 - 1, b1 + 10, b1 + 88 + 60,
                          b1 + 88 + 120 + 116 * 100, bytes.size() - 100 * 2 - 1, bytes.size() - 1}) {
        QBuffer buffer;
        buffer.setData(bytes.left(cut));
        buffer.open(QIODevice::ReadOnly);
        Results set;
        QSignalSpy spy(&set, &Results::RaiseFileError);
        EXPECT_FALSE(set.LoadResultsFile(buffer, {})) << cut;
        ASSERT_EQ(spy.count(), 1) << cut;
        EXPECT_EQ(spy.at(0).at(1).toInt(), kLoadFailed) << cut;
    }
    // Bytes after block 8 are ignored.
    writeBytes(path("longer.drr"), bytes + QByteArray(10, 'x'));
    EXPECT_TRUE(loadErrors(path("longer.drr"), QStringLiteral("l")).empty());
}

TEST_F(ResultsFileTest, OversizedCountsAreRefusedBeforeAllocating)
{
    Results run;
    runRotation(run, ymd(2000, 1, 1), ymd(2000, 6, 30));
    ASSERT_TRUE(run.SaveResultsFile({}, path("full.drr")));
    const QByteArray bytes = fileBytes(path("full.drr"));
    const qsizetype counts = block1Size(bytes) + 88 + 120 + 116 * run.rows();
    for (int which = 0; which < 3; ++which) {
        for (qint32 bad : {qint32(0x7FFFFFFF), qint32(-1), qint32(1000000)}) {
            QByteArray damaged = bytes;
            qToLittleEndian(bad, damaged.data() + counts + 4 * which);
            QBuffer buffer(&damaged);
            buffer.open(QIODevice::ReadOnly);
            Results set;
            QSignalSpy spy(&set, &Results::RaiseFileError);
            EXPECT_FALSE(set.LoadResultsFile(buffer, {}));
            ASSERT_EQ(spy.count(), 1);
            EXPECT_EQ(spy.at(0).at(1).toInt(), kLoadFailed);
        }
    }
}

TEST_F(ResultsFileTest, ADamagedRunSettingsBlockIsRefused)
{
    Results run;
    runRotation(run, ymd(2000, 1, 1), ymd(2000, 3, 31));
    ASSERT_TRUE(run.SaveResultsFile({}, path("full.drr")));
    const QByteArray bytes = fileBytes(path("full.drr"));
    const qsizetype runFileName = block1Size(bytes) + 10;
    for (qint16 code : {qint16(8), qint16(99), qint16(-1)}) {
        QByteArray damaged = bytes;
        qToLittleEndian(code, damaged.data() + runFileName); // a text of garbage length, an unknown type
        qToLittleEndian(qint16(30000), damaged.data() + runFileName + 2);
        QBuffer buffer(&damaged);
        buffer.open(QIODevice::ReadOnly);
        Results set;
        QSignalSpy spy(&set, &Results::RaiseFileError);
        const bool ok = static_cast<bool>(set.LoadResultsFile(buffer, {}));
        // Whatever the damage reads as, the set is either refused as a load failure or whole.
        if (!ok) {
            ASSERT_EQ(spy.count(), 1) << code;
            EXPECT_EQ(spy.at(0).at(1).toInt(), kLoadFailed) << code;
        } else {
            EXPECT_EQ(set.rows(), run.rows()) << code;
        }
    }
}

TEST_F(ResultsFileTest, OtherOperationModesGiveType5)
{
    Results run;
    runRotation(run, ymd(2000, 1, 1), ymd(2000, 1, 31), 365, {false, true, false});
    ASSERT_TRUE(run.SaveResultsFile({}, path("nodrain.drr")));
    Results set;
    QSignalSpy stop(&set, &Results::StopProgressBar);
    EXPECT_EQ(loadErrors(path("nodrain.drr"), QStringLiteral("n"), {}, &set),
              std::vector<int>{kModeMismatch});
    EXPECT_EQ(stop.count(), 1);
    EXPECT_EQ(set.InputSummary(15), "True"); // the file's texts are kept
    EXPECT_EQ(set.rows(), 0);
    EXPECT_TRUE(loadErrors(path("nodrain.drr"), QStringLiteral("n"), {false, true, false}).empty());
    EXPECT_EQ(loadErrors(path("nodrain.drr"), QStringLiteral("n"), {true, true, false}),
              std::vector<int>{kModeMismatch});
}

TEST_F(ResultsFileTest, AFailedSaveLeavesNoFileAndTheOldOneIntact)
{
    Results run;
    runRotation(run, ymd(2000, 1, 1), ymd(2000, 1, 31));
    QSignalSpy errors(&run, &Results::RaiseFileError);
    QSignalSpy stop(&run, &Results::StopProgressBar);
    EXPECT_FALSE(run.SaveResultsFile({}, path("no/such/folder/x.drr")));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(1).toInt(), kSaveFailed);
    EXPECT_EQ(errors.at(0).at(0).toString(), resultsText(2477)); // a missing folder is no read-only device
    EXPECT_EQ(stop.count(), 0);
    EXPECT_FALSE(QFile::exists(path("no/such/folder/x.drr")));

    writeBytes(path("old.drr"), "old");
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool ok = static_cast<bool>(run.SaveResultsFile({}, path("old.drr")));
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!ok) { // (root may write anyway)
        EXPECT_EQ(errors.last().at(0).toString(), readOnlyDeviceText());
        EXPECT_EQ(fileBytes(path("old.drr")), QByteArray("old"));
    }
}

TEST(HeaderCheck, TheCheckValueText)
{
    // 44000^2 x (33970 + 2) written in full, without point or exponent.
    EXPECT_EQ(headerCheckText(QStringLiteral("33970"), QStringLiteral("44000")),
              QStringLiteral("65769792000000"));
    EXPECT_EQ(headerCheckText(QStringLiteral("15/Jan/1990"), QStringLiteral("10/Mar/1990")),
              QStringLiteral("1700"));
}

TEST_F(ResultsFileTest, ASetLongerThanTheTableLimitLoadsWhole)
{
    Results run;
    runRotation(run, ymd(1970, 1, 1), ymd(2000, 12, 31));
    ASSERT_GT(run.rows(), Results::kTableLimit);
    ASSERT_TRUE(run.SaveResultsFile({}, path("long.drr")));
    EXPECT_TRUE(run.bTableLimited());
    Results loaded;
    ASSERT_TRUE(loadErrors(path("long.drr"), QStringLiteral("long"), {}, &loaded).empty());
    EXPECT_EQ(loaded.rows(), run.rows());
    EXPECT_EQ(loaded.TableStart(), 1);
    EXPECT_EQ(loaded.TableFinish(), Results::kTableLimit);
    EXPECT_TRUE(loaded.bTableLimited());
}

TEST_F(ResultsFileTest, EachFailureIsTheOutcomeAndLoadSaveAndExportRaiseItOnce)
{
    // The outcome carries the message and the type that RaiseFileError went out with; an
    // import raises nothing: its caller shows the outcome's message.
    Results noDrainage;
    runRotation(noDrainage, ymd(2000, 1, 1), ymd(2000, 1, 31), 365, {false, true, false});
    ASSERT_TRUE(noDrainage.SaveResultsFile({}, path("nodrain.drr")));
    const QString folder = dir.path() + QLatin1Char('/');
    struct Case
    {
        const char* what;
        std::function<ResultsFileOutcome(Results&)> operation;
        int type;
        QString message; //!< empty: a text of the system's own
    };
    const Case cases[] = {
        {"load of a missing file",
         [&](Results& set) {
             set.setFilePath(path("missing.drr"));
             return set.LoadResultsFile(OperationModes{});
         },
         kLoadFailed, resultsText(2475)},
        {"load under other modes",
         [&](Results& set) {
             set.setFilePath(path("nodrain.drr"));
             return set.LoadResultsFile(OperationModes{});
         },
         kModeMismatch, resultsText(2475)},
        {"save into a missing folder",
         [&](Results& set) { return set.SaveResultsFile({}, path("no/x.drr")); }, kSaveFailed,
         resultsText(2477)},
        {"export into a missing folder",
         [&](Results& set) { return set.ExportResultsCSV(QStringLiteral("x.csv"), path("no/")); },
         kExportFailed, resultsText(2476)},
        {"import of a missing file",
         [&](Results& set) { return set.ImportOldResultsBAL(QStringLiteral("missing.bal"), folder); },
         0,
         {}},
    };
    for (const Case& c : cases) {
        Results set;
        runRotation(set, ymd(2000, 1, 1), ymd(2000, 1, 31));
        QSignalSpy raised(&set, &Results::RaiseFileError);
        const ResultsFileOutcome outcome = c.operation(set);
        EXPECT_FALSE(outcome) << c.what;
        EXPECT_EQ(outcome.ErrorType, c.type) << c.what;
        EXPECT_FALSE(outcome.message.isEmpty()) << c.what;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(outcome.message, c.message) << c.what;
        }
        if (c.type == 0) {
            EXPECT_EQ(raised.count(), 0) << c.what;
        } else {
            ASSERT_EQ(raised.count(), 1) << c.what;
            EXPECT_EQ(raised.at(0).at(0).toString(), outcome.message) << c.what;
            EXPECT_EQ(raised.at(0).at(1).toInt(), c.type) << c.what;
        }
    }
}

TEST_F(ResultsFileTest, AFailedExportIsType2)
{
    Results run;
    runRotation(run, ymd(2000, 1, 1), ymd(2000, 1, 31));
    QSignalSpy errors(&run, &Results::RaiseFileError);
    QSignalSpy stop(&run, &Results::StopProgressBar);
    EXPECT_FALSE(run.ExportResultsCSV(QStringLiteral("x.csv"), path("no/such/folder/")));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(1).toInt(), kExportFailed);
    EXPECT_EQ(errors.at(0).at(0).toString(), resultsText(2476));
    EXPECT_EQ(stop.count(), 1);
}

TEST_F(ResultsFileTest, TablesThatAreNotOneDayARowAreRefused)
{
    // A three-day run, and one cell of it damaged: the last day's date set to 1e9 (which once sized
    // a chart of tens of gigabytes), a day out of order, a date beyond the calendar, a value that
    // is not a number, a crop slot no run has, a summary row dated 1e30. Each is refused as a load
    // failure, before any view can use it.
    Results run;
    runRotation(run, ymd(1990, 1, 30), ymd(1990, 2, 1));
    QByteArray good;
    QBuffer out(&good);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(run.writeResultsFile(out));
    const qsizetype daily =
        block1Size(good) + fluvo::model::io::packedRunSettingsSize(run.ResultsRunSettings()) + 120;
    const qsizetype periods = daily + 3 * 116 + 12;
    const auto cellAt = [&](int row, int column) { return daily + (row - 1) * 116 + (column - 1) * 4; };
    const struct
    {
        const char* what;
        qsizetype at;
        float value;
    } cases[] = {
        {"last date 1e9", cellAt(3, 1), 1e9f},
        {"days out of order", cellAt(2, 1), static_cast<float>(ymd(1990, 2, 1))},
        {"date beyond the calendar", cellAt(1, 1), 3.0e6f},
        {"not a number", cellAt(2, 7), std::numeric_limits<float>::quiet_NaN()},
        {"infinite", cellAt(3, 29), std::numeric_limits<float>::infinity()},
        {"crop slot 7", cellAt(1, 2), 7.0f},
        {"summary row dated 1e30", periods, 1e30f},
    };
    for (const auto& c : cases) {
        QByteArray bytes = good;
        std::memcpy(bytes.data() + c.at, &c.value, 4);
        writeBytes(path("damaged.drr"), bytes);
        Results set;
        EXPECT_EQ(loadErrors(path("damaged.drr"), QStringLiteral("damaged"), {}, &set),
                  std::vector<int>{kLoadFailed})
            << c.what;
    }
    writeBytes(path("sound.drr"), good);
    EXPECT_TRUE(loadErrors(path("sound.drr"), QStringLiteral("sound")).empty());
}

TEST_F(ResultsFileTest, ImportsRefuseDaysThatAreNotOneARow)
{
    // An old-style file with a missing day, the same with two days swapped, and the export's own
    // layout with its last day dated 1e9: each refused with the load's message and the reason.
    const QByteArray old = fileBytes(QStringLiteral(FLUVO_TEST_DATA_DIR "/results/old_style.csv"));
    writeBytes(path("gap.csv"), QByteArray(old).replace("01/02/1990", "02/02/1990"));
    writeBytes(path("swap.csv"), QByteArray(old)
                                     .replace("30/01/1990", "xx")
                                     .replace("31/01/1990", "30/01/1990")
                                     .replace("xx", "31/01/1990"));
    Results exported;
    runRotation(exported, ymd(1990, 1, 1), ymd(1990, 1, 3));
    QByteArray csv;
    QBuffer out(&csv);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_TRUE(exported.writeResultsCSV(out));
    const QByteArray lastDay = QByteArray::number(ymd(1990, 1, 3)) + ",";
    ASSERT_TRUE(csv.contains("\r\n" + lastDay));
    writeBytes(path("late.csv"), QByteArray(csv).replace("\r\n" + lastDay, "\r\n1000000000,"));
    const QString folder = dir.path() + QLatin1Char('/');
    for (const char* name : {"gap.csv", "swap.csv", "late.csv"}) {
        Results set;
        set.setFileName(QString::fromLatin1(name));
        ResultsFileOutcome imported = set.ImportOldResultsCSV(QString::fromLatin1(name), folder);
        EXPECT_FALSE(imported) << name;
        EXPECT_TRUE(imported.message.startsWith(resultsText(2475) + QLatin1Char('\n')))
            << name << ": " << imported.message.toStdString();
    }
}
