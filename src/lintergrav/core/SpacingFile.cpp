/*
 * Writes the complete runs of both methods into one carriage-return text and reads that text back
 * into the run tables. spacingFileText puts a title and an empty line first, then one section per
 * method through appendSection. readSpacingFile skips the same caption lines and hands each
 * section to readSection. readSection sets the counter before reading counter - 1 rows, so a
 * failure part-way leaves the file's counter over rows only partly read.
 */
#include "SpacingFile.h"

#include "DataFile.h"
#include "Format.h"

#include "platform/core/CheckedNumber.h"

#include <QFile>

#include <cmath>

namespace lintergrav::core {

namespace {

const QChar kCr(13);

//! A method's section: its title, the run number for the next calculation, the heading line and
//! the complete runs.
void appendSection(QString& text, const SpacingRuns& runs, Method method, const QString& title,
                   const QString& heading)
{
    text += title + kCr;
    text += QStringLiteral("Run number for next calculation") + kCr;
    // A counter of 5 is written "05". A cell never set reads as 0 and is written "000.0000", and
    // 0.007 is written "000.0070".
    text += fixed(runs.counter(method), 0, 2) + kCr;
    text += heading + kCr;
    const int last = spacingParameter(method);
    for (int run = 1; run < runs.counter(method); ++run) {
        for (int p = 1; p <= last; ++p) {
            if (p > 1)
                text += QLatin1Char(',');
            text += fixed(runs.table(method).value(run, p), 4, 3);
        }
        text += kCr;
    }
}

bool readSection(ItemReader& reader, SpacingRuns& runs, Method method)
{
    double counter = 0.0;
    if (!reader.number(&counter))
        return false;
    // The counter must be a run number the tables can hold.
    const auto next = fluvo::platform::wholeIn(counter, 1, kMaxRun + 1);
    if (!next)
        return false;
    runs.setCounter(method, *next);
    if (!reader.skipLine())
        return false;
    const int last = spacingParameter(method);
    for (int run = 1; run < runs.counter(method); ++run) {
        for (int p = 1; p <= last; ++p) {
            double value = 0.0;
            // A run's inputs and spacing are finite numbers: the window's inputs and the formulas
            // take them as they stand.
            if (!reader.number(&value) || !std::isfinite(value))
                return false;
            runs.table(method).set(run, p, value);
        }
    }
    return true;
}

} // namespace

QString spacingFileText(const SpacingRuns& runs)
{
    QString text;
    text += QStringLiteral("Drainage Spacing - Result Arrays Comma Delimited File") + kCr;
    text += kCr;
    appendSection(
        text, runs, Method::Hooghoudt, QStringLiteral("Hooghoudt Parameters"),
        QStringLiteral("Drainage coefficient(mm/day),Soil Conductivity 1 (m/day),Soil Conductivity 2 "
                       "(m/day),Water Table Depth(m), Drain Depth(m),Impermeable Layer Depth,Drain "
                       "Wetted Perimeter(m),User Safety Factor,Drain Spacing(m)"));
    text += kCr;
    appendSection(
        text, runs, Method::GloverDumm, QStringLiteral("Glover Dumm Parameters"),
        QStringLiteral("Time (days),Soil Conductivity (m/day),Soil Pore Space (%),Water Table Depth "
                       "at Start(m),Water Table Depth at End (m),Drain Depth(m),Impermeable Layer "
                       "Depth,Drain Wetted Perimeter(m),User Safety Factor,Drain Spacing(m)"));
    return text;
}

bool readSpacingFile(const QByteArray& bytes, SpacingRuns& runs)
{
    ItemReader reader(bytes);
    // Passes the title, the empty line, "Hooghoudt Parameters" and the run-number caption, leaving
    // the reader at the counter.
    for (int i = 0; i < 4; ++i)
        if (!reader.skipLine())
            return false;
    if (!readSection(reader, runs, Method::Hooghoudt))
        return false;
    // Passes the empty line, "Glover Dumm Parameters" and its run-number caption that follow the
    // last Hooghoudt run.
    for (int i = 0; i < 3; ++i)
        if (!reader.skipLine())
            return false;
    return readSection(reader, runs, Method::GloverDumm);
}

bool readSpacingFile(const QString& path, SpacingRuns& runs)
{
    QFile file(path);
    // A file that cannot be opened leaves runs unchanged.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return readSpacingFile(file.readAll(), runs);
}

} // namespace lintergrav::core
