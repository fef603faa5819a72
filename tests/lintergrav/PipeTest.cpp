// Manning pipe formulas, single pipe runs with their conversion, the collector table.
#include "lintergrav/core/Collector.h"
#include "lintergrav/core/PipeDesign.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace lintergrav::core;

TEST(LintergravPipeFormulas, AgreeWithManningForAFullPipe)
{
    // Manning: V = (1/n) R^(2/3) s^(1/2); a full circular pipe has R = d/4 and area pi d^2 / 4,
    // so Q = (pi/4) 4^(-2/3) d^(8/3) s^(1/2) / n = 0.3117 d^(8/3) s^(1/2) / n. The program's
    // rounded constants (0.312, 2.67; 1.548, 0.375, -0.188; 10.3, -5.33) must stay within 1.5 %.
    const double coefficient = std::numbers::pi / 4.0 * std::pow(4.0, -2.0 / 3.0);
    struct Case
    {
        double n, d, s;
    };
    for (const Case& c : {Case{0.016, 0.1, 0.001}, Case{0.013, 0.3, 0.002}, Case{0.011, 0.05, 0.0005}}) {
        const double Q = coefficient * std::pow(c.d, 8.0 / 3.0) * std::sqrt(c.s) / c.n;
        const float nf = float(c.n), df = float(c.d), sf = float(c.s), Qf = float(Q);
        EXPECT_NEAR(pipeDischarge(nf, df, sf) / Q, 1.0, 0.015);
        EXPECT_NEAR(pipeDiameter(nf, Qf, sf) / c.d, 1.0, 0.015);
        EXPECT_NEAR(pipeGradient(nf, Qf, df) / c.s, 1.0, 0.015);
    }
    // Worked values with 1.00 l/s, 100 mm, 0.0010, n 0.016.
    EXPECT_NEAR(pipeDiameter(0.016f, 0.001f, 0.001f) * 1000.0f, 90.22f, 0.005f);
    EXPECT_NEAR(pipeDischarge(0.016f, 0.1f, 0.001f) * 1000.0f, 1.318f, 0.0005f);
    EXPECT_NEAR(pipeGradient(0.016f, 0.001f, 0.1f), 0.000564f, 0.0000005f);
}

TEST(LintergravPipeRuns, ConversionWorksFromTheDisplayedValue)
{
    struct Case
    {
        PipeParameter evaluated;
        QString shown;     // grid 1, the evaluated value
        QString converted; // grid 2
        size_t column;
    };
    const Case cases[] = {
        {PipeParameter::Diameter, "90", "111", 2},        // 90 x 1.229 = 110.61
        {PipeParameter::Discharge, "1.32", "0.76", 1},    // 1.32 / sqrt 3
        {PipeParameter::Gradient, "0.0006", "0.0018", 3}, // 0.0006 x 3, not 0.000564 x 3
    };
    for (const Case& c : cases) {
        PipeRuns runs;
        runs.setEvaluatedParameter(1, int(c.evaluated));
        float Q = 0.001f, d = 0.1f, s = 0.001f;
        if (c.evaluated == PipeParameter::Diameter)
            d = pipeDiameter(0.016f, Q, s);
        else if (c.evaluated == PipeParameter::Discharge)
            Q = pipeDischarge(0.016f, d, s);
        else
            s = pipeGradient(0.016f, Q, d);
        ASSERT_EQ(runs.storeRun(0.016f, Q, d, s), 1);
        EXPECT_EQ(runs.runNumber(), 2);
        const auto shown = PipeRuns::rowTexts(runs.evaluated(1));
        const auto converted = PipeRuns::rowTexts(runs.converted(1));
        EXPECT_EQ(shown[c.column], c.shown);
        EXPECT_EQ(converted[c.column], c.converted);
        for (size_t k = 1; k <= 4; ++k) {
            if (k != c.column) {
                EXPECT_EQ(shown[k], converted[k]); // the inputs are the same in both grids
            }
        }
    }
}

TEST(LintergravPipeFile, WritesAndReadsRuns)
{
    // 5.0 mm/day over 50 m x 250 m = 0.72 l/s; the diameter 79.77 mm shows as 80.
    PipeRuns runs;
    runs.setEvaluatedParameter(1, 2);
    runs.storeRun(0.016f, 0.00072f, pipeDiameter(0.016f, 0.00072f, 0.001f), 0.001f);
    const QString text = pipeFileText(runs);
    const QStringList lines = text.split(QChar(13));
    ASSERT_EQ(lines.size(), 6); // five lines, each ended by a carriage return
    EXPECT_EQ(lines[2], "02");
    EXPECT_EQ(lines[4], "000.720000,080.000000,000.001000,000.016000,0000000002");
    EXPECT_FALSE(text.contains(QChar(10)));

    PipeRuns back;
    int shown = 0;
    ASSERT_TRUE(readPipeFile(text.toLatin1(), back, [&](int) { ++shown; }));
    EXPECT_EQ(back.runNumber(), 2);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(PipeRuns::rowTexts(back.converted(1))[2], "98"); // 80 x 1.229

    // Run number 05 with only three runs: the three stay, the read fails, the number stays 5.
    QString shortFile =
        "Pipe Design - Result Arrays Comma Delimited File\rRun number for next calculation\r05\rh\r";
    for (int i = 0; i < 3; ++i)
        shortFile += "001.000000,100.000000,000.001000,000.016000,0000000002\r";
    PipeRuns partial;
    shown = 0;
    EXPECT_FALSE(readPipeFile(shortFile.toLatin1(), partial, [&](int) { ++shown; }));
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(partial.runNumber(), 5);
    EXPECT_FALSE(readPipeFile(QByteArray(), partial));
}

// Run numbers and values that no table holds: the file is refused as it stands, whatever number
// a run number that is not a number would have become.
TEST(LintergravPipeFile, RefusesRunNumbersAndValuesThatAreNoNumbers)
{
    PipeRuns runs;
    EXPECT_FALSE(readPipeFile(QByteArray(",\rNaN"), runs));
    EXPECT_EQ(runs.runNumber(), 1);
    const QString head = "Pipe Design - Result Arrays Comma Delimited File\rRun number for next calculation\r";
    for (const char* number : {"nan", "inf", "-inf", "1e20", "2147483648", "0", "1000", "1.5"})
        EXPECT_FALSE(readPipeFile((head + number + "\rh\r").toLatin1(), runs)) << number;
    for (const char* value : {"nan", "inf", "-inf"})
        EXPECT_FALSE(readPipeFile((head + "02\rh\r001.0," + value + ",000.001,000.016,2\r").toLatin1(), runs))
            << value;
    EXPECT_FALSE(readPipeFile((head + "02\rh\r001.0,100.0,000.001,000.016,nan\r").toLatin1(), runs));
    EXPECT_TRUE(readPipeFile((head + "02\rh\r001.0,100.0,000.001,000.016,2\r").toLatin1(), runs));
    EXPECT_EQ(runs.runNumber(), 2);
}

TEST(LintergravCollector, DefaultLateralsAccumulate)
{
    // 50 m spacing, 5.0 mm/day, gradient 0.0010, n 0.0160, laterals of 250 m: each lateral
    // discharges 1.2472 l/s; from 17.2 ha the area factor 1.4141 - 0.1457 ln A reduces it.
    CollectorTable table;
    struct Expect
    {
        int row;
        const char *area, *discharge, *diameter;
    };
    const Expect expected[] = {{1, "1.250", "1.247", "98.0"},
                               {2, "2.500", "2.494", "127.1"},
                               {13, "16.250", "16.211", "256.4"},
                               {14, "17.500", "17.455", "263.7"},
                               {15, "18.750", "18.686", "270.5"}};
    for (int i = 0; i < 15; ++i)
        table.addLateral(50, 5.0f, 0.001f, 0.016f, 250);
    EXPECT_EQ(table.nextRow(), 16);
    for (const Expect& e : expected) {
        EXPECT_EQ(table.row(e.row)[3], e.area) << e.row;
        EXPECT_EQ(table.row(e.row)[4], e.discharge) << e.row;
        EXPECT_EQ(table.row(e.row)[6], e.diameter) << e.row;
    }
    EXPECT_EQ(table.row(1)[0] + "," + table.row(1)[1] + "," + table.row(1)[2] + "," + table.row(1)[5],
              "250,50,0.0010,0.0160");
    EXPECT_NEAR(areaFactor(17.2f), 0.9996f, 0.00005f);
    EXPECT_FLOAT_EQ(areaFactor(17.19f), 1.0f);
    EXPECT_FLOAT_EQ(areaFactor(1000.0f), 0.5f);
}

TEST(LintergravCollector, RemoveFileAndUndo)
{
    CollectorTable table;
    for (int i = 0; i < 7; ++i)
        table.addLateral(50, 5.0f, 0.001f, 0.016f, 250);
    const QString before = table.fileText();
    table.removeLaterals(5, 3); // either direction
    EXPECT_EQ(table.laterals(), 4);
    EXPECT_EQ(table.nextRow(), 5);
    EXPECT_EQ(table.row(4)[3], "5.000"); // recalculated from the top
    EXPECT_EQ(table.row(4)[4], "4.988"); // four rounded laterals of 1.247 l/s

    // The undo copy reads back with the shortest texts of the numbers.
    CollectorTable undo;
    ASSERT_TRUE(undo.read(before.toLatin1()));
    EXPECT_EQ(undo.laterals(), 7);
    EXPECT_EQ(undo.nextRow(), 8);
    EXPECT_EQ(undo.row(1)[2], "0.001");
    EXPECT_EQ(undo.row(1)[3], "1.25");
    EXPECT_EQ(undo.row(1)[6], "98");
    // A table read from a file still knows its drainage coefficient, so removing a lateral
    // recalculates real discharges rather than zeros.
    undo.removeLaterals(7, 7);
    EXPECT_EQ(undo.row(6)[4], "7.482");
    EXPECT_EQ(undo.row(6)[6], "191.9"); // 1.548 (0.016 x 0.007482)^0.375 x 0.001^-0.188

    CollectorTable empty;
    EXPECT_EQ(empty.fileText().split(QChar(13))[2], ",,,,,,");
    CollectorTable fromEmpty;
    EXPECT_TRUE(fromEmpty.read(empty.fileText().toLatin1()));
    EXPECT_EQ(fromEmpty.laterals(), 0);
    EXPECT_EQ(fromEmpty.nextRow(), 1);
    EXPECT_FALSE(fromEmpty.read("Collector\rheads\r250,50,abc,1,1,1,1\r"));
}

// A table read back from a file writes its numbers in full: the smallest slope the window takes,
// a large area and discharge came back as 1e-04, 1e+05 and were saved so.
TEST(LintergravCollector, NumbersReadBackAreWrittenInFull)
{
    CollectorTable table;
    ASSERT_TRUE(table.read("Collector\rheads\r250,50,0.0001,100000.000,40180.000,0.0160,98.0\r"));
    const QStringList line = table.fileText().split(QChar(13))[2].split(QLatin1Char(','));
    EXPECT_EQ(line, (QStringList{"250", "50", "0.0001", "100000", "40180", "0.016", "98"}));
}
