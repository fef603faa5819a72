/*
 * Evaluates Manning's formula for a full circular pipe in double precision and keeps the single
 * pipe design runs. storeRun turns a result into l/s and mm, rounds each value to its display text
 * and derives the converted row. pipeFileText writes the runs and readPipeFile reads them back,
 * rebuilding each converted row as it goes. A run's parameter code must be set before convertRun,
 * which picks the column to convert from it.
 */
#include "PipeDesign.h"

#include "DataFile.h"
#include "Format.h"

#include "platform/core/CheckedNumber.h"

#include <cmath>

namespace lintergrav::core {

float pipeDischarge(float n, float d, float s)
{
    return static_cast<float>(0.312 * std::pow(double(d), 2.67) * std::pow(double(s), 0.5) / double(n));
}

float pipeDiameter(float n, float Q, float s)
{
    return static_cast<float>(1.548 * std::pow(double(n) * double(Q), 0.375) * std::pow(double(s), -0.188));
}

float pipeGradient(float n, float Q, float d)
{
    return static_cast<float>(10.3 * std::pow(double(n) * double(Q), 2.0) * std::pow(double(d), -5.33));
}

std::array<QString, 5> PipeRuns::rowTexts(const PipeRow& row)
{
    return {QString(), fixed(row[1], 2, 1), fixed(row[2], 0, 2), fixed(row[3], 4, 1), fixed(row[4], 3, 1)};
}

void PipeRuns::roundToDisplay(PipeRow& row)
{
    // Once shown, a run is used as displayed: the conversion and the file work from the text.
    const auto texts = rowTexts(row);
    for (size_t c = 1; c <= 4; ++c)
        row[c] = toNumber(texts[c]);
}

int PipeRuns::storeRun(float n, float Q, float d, float s)
{
    const int run = m_runNumber;
    // Only runs 1..1000 fit the tables. Run 0, or a run past the last row, is refused with 0 and
    // nothing is stored.
    if (run < 1 || run >= kRows)
        return 0;
    PipeRow& row = m_evaluated[static_cast<size_t>(run)];
    // The units change in float before widening: Q 0.0123 m3/s becomes about 12.3 l/s and d 0.15 m
    // becomes 150 mm. Column 0 is unused.
    row = {0.0, double(Q * 1000.0f), double(d * 1000.0f), double(s), double(n)};
    roundToDisplay(row);
    // convertRun reads the parameter code already set for this run, so the caller must set it
    // before storing.
    convertRun(run);
    ++m_runNumber;
    return run;
}

void PipeRuns::setEvaluated(int run, const PipeRow& row)
{
    PipeRow& stored = m_evaluated.at(static_cast<size_t>(run));
    stored = row;
    roundToDisplay(stored);
}

void PipeRuns::convertRun(int run)
{
    PipeRow converted = m_evaluated.at(static_cast<size_t>(run));
    switch (m_parameter.at(static_cast<size_t>(run))) {
    case 1:
        // Only the evaluated parameter's column changes. For example, a discharge of 100 l/s
        // becomes 100 / 1.732 and is kept as 57.74.
        converted[1] /= std::pow(3.0, 0.5);
        break;
    case 2:
        converted[2] *= 1.229;
        break;
    case 3:
        converted[3] *= 3.0;
        break;
    default:
        break;
    }
    roundToDisplay(converted);
    m_converted.at(static_cast<size_t>(run)) = converted;
}

QString pipeFileText(const PipeRuns& runs)
{
    const QChar cr(13);
    QString text;
    text += QStringLiteral("Pipe Design - Result Arrays Comma Delimited File") + cr;
    text += QStringLiteral("Run number for next calculation") + cr;
    text += fixed(runs.runNumber(), 0, 2) + cr;
    text += QStringLiteral("Discharge (l/s),Pipe Diameter (mm),Slope,") +
            QStringLiteral("Manning's n,Required Parameter") + cr;
    for (int run = 1; run < runs.runNumber(); ++run) {
        const PipeRow& row = runs.evaluated(run);
        for (size_t c = 1; c <= 4; ++c)
            text += fixed(row[c], 6, 3) + QLatin1Char(',');
        // The code is padded to ten digits, so 2 is written "0000000002". Each value before it
        // looks like "012.300000".
        text += fixed(runs.evaluatedParameter(run), 0, 10) + cr;
    }
    return text;
}

bool readPipeFile(const QByteArray& bytes, PipeRuns& runs, const std::function<void(int)>& onRun)
{
    ItemReader reader(bytes);
    QString ignored;
    if (!reader.item(&ignored) || !reader.item(&ignored))
        return false;
    double runNumber = 0.0;
    if (!reader.number(&runNumber))
        return false;
    // The tables hold runs 1..999 in use; any other run number (or none, such as NaN) cannot be a
    // pipe file of ours.
    const auto next = fluvo::platform::wholeIn(runNumber, 1, PipeRuns::kFull);
    if (!next)
        return false;
    // The run number is set before any row is read. A later failure therefore leaves it at the
    // file's value, over rows that are only partly replaced.
    runs.setRunNumber(*next);
    if (!reader.skipLine())
        return false;
    for (int run = 1; run < runs.runNumber(); ++run) {
        PipeRow row{};
        for (size_t c = 1; c <= 4; ++c)
            if (!reader.number(&row[c]))
                return false;
        double code = 0.0;
        if (!reader.number(&code))
            return false;
        // The evaluated parameter is one of the three, and the values finite.
        const auto parameter = fluvo::platform::wholeIn(code, static_cast<int>(PipeParameter::Discharge),
                                                        static_cast<int>(PipeParameter::Gradient));
        if (!parameter)
            return false;
        for (size_t c = 1; c <= 4; ++c)
            if (!std::isfinite(row[c]))
                return false;
        // The code is set before convertRun, because convertRun chooses the column from it.
        runs.setEvaluatedParameter(run, *parameter);
        runs.setEvaluated(run, row);
        runs.convertRun(run);
        if (onRun)
            onRun(run);
    }
    return true;
}

} // namespace lintergrav::core
