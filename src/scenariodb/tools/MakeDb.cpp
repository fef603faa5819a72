// fluvo_makedb: builds the files that ship beside the programs.
//
//   fluvo_makedb database <schema.sql> <seed.sql> <fluvo.mdb> <fluvo_2.mdb>
//       runs the two scripts into a new database, tests it as the program will, and copies it
//       to its pristine copy
//   fluvo_makedb climate <station file> <out.cld>
//       turns the daily ETref and Rain of a pyfao56 weather file into a climate file
//
// The climate file is written by the program's own climate-file writer (fluvo_model_io), so the
// shipped file is exactly what the program itself writes: dates "dd/mmm/yyyy", values with one
// decimal.

#include "model/Climate.h"
#include "model/io/ClimateFile.h"
#include "platform/core/DateSerial.h"
#include "scenariodb/Database.h"
#include "scenariodb/Schema.h"
#include "scenariodb/SqlScript.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <vector>

using namespace fluvo;

namespace {

int failWith(const QString& text)
{
    std::fprintf(stderr, "fluvo_makedb: %s\n", qPrintable(text));
    return 1;
}

bool readText(const QString& path, QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    text = QString::fromUtf8(file.readAll());
    return true;
}

int makeDatabase(const QString& schemaPath, const QString& seedPath, const QString& out,
                 const QString& pristine)
{
    QString schema, seed, error;
    if (!readText(schemaPath, schema) || !readText(seedPath, seed))
        return failWith(QStringLiteral("cannot read the scripts"));
    const QString temporary = out + QStringLiteral(".building");
    QFile::remove(temporary);
    {
        // The builder is the one place that creates a database file.
        QFile create(temporary);
        if (!create.open(QIODevice::WriteOnly))
            return failWith(QStringLiteral("cannot create %1").arg(temporary));
    }
    {
        scenariodb::Database db(temporary);
        if (!db.isOpen())
            return failWith(db.errorText());
        if (!scenariodb::runScript(db, schema, &error) || !scenariodb::runScript(db, seed, &error))
            return failWith(error);
        const scenariodb::CheckResult check = scenariodb::checkDatabase(db, true);
        if (!check.ok())
            return failWith(
                QStringLiteral("the built database fails the validity test: %1").arg(check.detail));
    }
    QFile::remove(out);
    QFile::remove(pristine);
    if (!QFile::rename(temporary, out) || !QFile::copy(out, pristine))
        return failWith(QStringLiteral("cannot write %1 and %2").arg(out, pristine));
    return 0;
}

int makeClimate(const QString& stationPath, const QString& out)
{
    QFile in(stationPath);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return failWith(QStringLiteral("cannot read %1").arg(stationPath));
    QTextStream stream(&in);
    std::vector<int> serials;
    std::vector<float> et, rain;
    int rainColumn = -1, etColumn = -1;
    while (!stream.atEnd()) {
        const QStringList fields = stream.readLine().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (fields.value(0) == QLatin1String("Year-DOY")) {
            rainColumn = fields.indexOf(QStringLiteral("Rain"));
            etColumn = fields.indexOf(QStringLiteral("ETref"));
            continue;
        }
        if (rainColumn < 0 || etColumn < 0 || fields.size() <= std::max(rainColumn, etColumn))
            continue;
        const QStringList date = fields[0].split(QLatin1Char('-'));
        if (date.size() != 2)
            return failWith(QStringLiteral("bad date %1").arg(fields[0]));
        const int serial = platform::serialFromYmd(date[0].toInt(), 1, 1) + date[1].toInt() - 1;
        if (!serials.empty() && serial != serials.back() + 1)
            return failWith(QStringLiteral("the record is not one row per day at %1").arg(fields[0]));
        serials.push_back(serial);
        et.push_back(fields[etColumn].toFloat());
        rain.push_back(fields[rainColumn].toFloat());
    }
    if (serials.empty())
        return failWith(QStringLiteral("no daily rows in %1").arg(stationPath));
    const model::Climate climate = model::Climate::fromValues(
        serials.front(), et, rain, "AZMET Maricopa, Arizona: ASCE short reference ET and rainfall");
    const model::io::ClimateFileOutcome written = model::io::writeClimateFile(out, climate);
    if (!written)
        return failWith(QStringLiteral("cannot write %1: %2").arg(out, written.detail));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 6 && args[1] == QLatin1String("database"))
        return makeDatabase(args[2], args[3], args[4], args[5]);
    if (args.size() == 4 && args[1] == QLatin1String("climate"))
        return makeClimate(args[2], args[3]);
    return failWith(QStringLiteral("usage: fluvo_makedb database <schema> <seed> <out> <pristine> | "
                                   "climate <station file> <out.cld>"));
}
