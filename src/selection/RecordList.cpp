/*
 * Builds the summary list that the record selection shows, and answers smaller questions about
 * records. readRecordList runs the kind's list query on a read-only database. It picks the
 * displayed columns by field name through listColumns, drops other scenarios' private copies
 * through listedName, and formats each cell by field kind; crop planting and harvest days become
 * day-and-month text. currentRecordName and setCurrentRecordName read and write the same mapping
 * from kind to scenario object. recordDeletable and readCropDevelopment each open the database
 * read-only for a single lookup.
 */
#include "selection/RecordList.h"

#include "model/Crop.h"
#include "model/IrrigationPlan.h"
#include "platform/core/DateSerial.h"
#include "platform/core/Rounding.h"
#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordLoaders.h"
#include "scenariodb/RecordNames.h"
#include "session/Session.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace fluvo::selection {

using scenariodb::Database;
using scenariodb::RecordKind;
using scenariodb::Recordset;

namespace {

// Indexed by month minus one.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Any nonzero integer shows as True. A date-time is parsed as ISO text and shown as the locale's
// short date, with the time added only when it is not midnight; text that does not parse is shown
// unchanged. A real number gets 15 significant digits, so a stored 0.1 shows as 0.1.
QString valueText(const QVariant& v, scenariodb::ColumnKind kind)
{
    switch (kind) {
    case scenariodb::ColumnKind::Boolean:
        return v.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case scenariodb::ColumnKind::DateTime: {
        const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
        if (!dt.isValid())
            return v.toString();
        const QString date = QLocale().toString(dt.date(), QLocale::ShortFormat);
        if (dt.time() == QTime(0, 0))
            return date;
        return date + QLatin1Char(' ') + QLocale().toString(dt.time(), QLocale::LongFormat);
    }
    case scenariodb::ColumnKind::Real:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

// Numbers and dates are right-aligned; text and booleans are not.
bool rightAligned(scenariodb::ColumnKind kind)
{
    return kind == scenariodb::ColumnKind::Real || kind == scenariodb::ColumnKind::DateTime ||
           kind == scenariodb::ColumnKind::Integer;
}

// A plan's icon comes from the GridXXX flag of the row the recordset is on. Climate and saved
// scenarios fall to the default Scenario icon.
RowIcon iconOf(RecordKind kind, const Recordset& rs)
{
    switch (kind) {
    case RecordKind::CropTypes:
        return RowIcon::Crop;
    case RecordKind::DrainageScenarios:
        return RowIcon::Drainage;
    case RecordKind::SoilTypes:
        return RowIcon::Soil;
    case RecordKind::IrrigationPlans:
        return rs.boolean(QStringLiteral("GridXXX")) ? RowIcon::GridPlan : RowIcon::Plan;
    default:
        return RowIcon::Scenario;
    }
}

} // namespace

QString dayAndMonth(int serial)
{
    const auto ymd = platform::ymdFromSerial(serial);
    // The modulo keeps the index within 0 to 11 for months 1 to 12; the result reads like "15
    // March".
    return QStringLiteral("%1 %2").arg(ymd.day).arg(QLatin1String(kMonths[(ymd.month - 1) % 12]));
}

RecordListing readRecordList(const state::Session& session, RecordKind kind, const QString& orderBy,
                             const QString& current, const QString& cropName)
{
    RecordListing out;
    Database db(session.strDatabasePath, Database::Mode::ReadOnly);
    const scenariodb::OperationModes modes{session.bIrrigationOff, session.bDrainageOff,
                                           session.bSalinityOff};
    // An empty orderBy falls back to the kind's initial order; the crop's base name selects which
    // plans are listed.
    Recordset rs =
        scenariodb::recordList(db, kind, orderBy.isEmpty() ? scenariodb::initialOrderBy(kind) : orderBy,
                               scenariodb::cropBaseName(cropName), modes);

    // Headers: the leading columns of the table, never an XXX column nor the protection flag.
    QStringList names;
    // The field names are collected so that listColumns can find each displayed column's position
    // by name.
    for (int i = 0; i < rs.fieldCount(); ++i)
        names << rs.fieldName(i);
    const std::vector<scenariodb::ListColumn> columns = scenariodb::listColumns(kind, names);
    // Headers are filled before the validity check, so an unusable recordset still yields its
    // columns, with no rows.
    for (const auto& c : columns)
        out.columns.push_back({c.headerString, rightAligned(rs.fieldKind(c.position))});
    if (!rs.isValid())
        return out;

    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString stored = rs.value(0).toString();
        // Saved scenarios are always listed; records of the other kinds must pass listedName.
        if (kind != RecordKind::SavedScenarios && !listedName(stored, current, session.strScenarioName))
            continue;
        ListedRow row;
        row.stored = stored;
        row.name = stored.trimmed();
        row.icon = iconOf(kind, rs);
        // Overwritten on every padded name, so the last one wins.
        if (stored != row.name)
            out.padded = stored;
        // Starts at 1 because column 0 is the name, which the row holds in stored and name rather
        // than in cells.
        for (std::size_t c = 1; c < columns.size(); ++c) {
            const int pos = columns[c].position;
            const QVariant v = rs.value(pos);
            QString cell;
            // A null value leaves a null QString, which can be told apart from an empty text.
            if (v.isNull()) {
                // left unset
            } else if (kind == RecordKind::CropTypes &&
                       columns[c].name.compare(QLatin1String("PlantingDate"), Qt::CaseInsensitive) == 0) {
                // The stored value is treated as a day offset: 0 becomes serial 1.
                cell = dayAndMonth(v.toInt() + 1);
            } else if (kind == RecordKind::CropTypes &&
                       columns[c].name.compare(QLatin1String("HarvestDate"), Qt::CaseInsensitive) == 0) {
                const int h = v.toInt();
                // The harvest value is added to the field just before it in the recordset.
                // Example: 100 there and h 300 give serial 400; an h of 366 or more gets " (2)"
                // appended.
                cell = dayAndMonth(rs.value(pos - 1).toInt() + h);
                if (h >= 366)
                    cell += QStringLiteral(" (2)");
            } else {
                cell = valueText(v, rs.fieldKind(pos));
            }
            row.cells << cell;
        }
        // The match is exact and untrimmed, but toChoose gets the shown, trimmed name.
        if (!current.isEmpty() && stored == current)
            out.toChoose = row.name;
        out.rows.push_back(std::move(row));
    }
    return out;
}

bool listedName(const QString& n, const QString& c, const QString& s)
{
    // A shared name is always listed, and so is the exact name the object holds.
    if (!scenariodb::isPrivateName(n) || n == c)
        return true;
    // The copy that the current scenario holds, also when its object carries the name trimmed.
    return n.left(scenariodb::ScenarioRecordPrefixLength) == scenariodb::scenarioRecordPrefix(s) &&
           c == s + n.mid(scenariodb::ScenarioRecordPrefixLength - 1);
}

// Climate and saved scenarios have no object here, so they give an empty name.
QString currentRecordName(const state::Session& session, RecordKind kind, const model::CROP& crop,
                          const model::IrrigationPlan& plan)
{
    switch (kind) {
    case RecordKind::CropTypes:
        return QString::fromStdString(crop.Name());
    case RecordKind::DrainageScenarios:
        return session.scenario.drainageScenario();
    case RecordKind::SoilTypes:
        return session.scenario.soilName();
    case RecordKind::IrrigationPlans:
        return QString::fromStdString(plan.Name());
    default:
        return {};
    }
}

// Kinds without an object here are ignored.
void setCurrentRecordName(state::Session& session, RecordKind kind, model::CROP& crop,
                          model::IrrigationPlan& plan, const QString& name)
{
    switch (kind) {
    case RecordKind::CropTypes:
        crop.setName(name.toStdString());
        break;
    case RecordKind::DrainageScenarios:
        session.scenario.setDrainageScenario(name);
        break;
    case RecordKind::SoilTypes:
        session.scenario.setSoilName(name);
        break;
    case RecordKind::IrrigationPlans:
        plan.setName(name.toStdString());
        break;
    default:
        break;
    }
}

bool recordDeletable(const state::Session& session, RecordKind kind, const QString& storedName,
                     const QString& cropName)
{
    Database db(session.strDatabasePath, Database::Mode::ReadOnly);
    // A plan is looked up under the crop's base name. A missing record is never deletable; a found
    // one follows its Deletable flag.
    Recordset rs = scenariodb::findRecord(db, kind, storedName, scenariodb::cropBaseName(cropName));
    rs.moveFirst();
    return !rs.eof() && rs.boolean(QStringLiteral("Deletable"));
}

// Every problem not listed maps to 0, meaning no string.
int nameRefusal(RecordKind kind, scenariodb::NameProblem problem)
{
    switch (problem) {
    case scenariodb::NameProblem::TooLong:
        return scenariodb::kindtext::nameTooLong(kind);
    case scenariodb::NameProblem::Apostrophe:
        return scenariodb::kindtext::nameApostrophe(kind);
    case scenariodb::NameProblem::Duplicate:
        return scenariodb::kindtext::nameInUse(kind);
    default:
        return 0;
    }
}

std::optional<std::array<int, 9>> readCropDevelopment(const state::Session& session,
                                                      const QString& storedName)
{
    Database db(session.strDatabasePath, Database::Mode::ReadOnly);
    Recordset rs = scenariodb::findCrop(db, storedName);
    rs.moveFirst();
    // Nothing is returned when the query failed or found no row.
    if (!rs.isValid() || rs.eof())
        return std::nullopt;
    // Each number within its column's range before it becomes a whole number.
    const auto whole = [&rs](const char* column, double scale, int lo, int hi) {
        // Each value is scaled, a NaN or infinity becomes 0, and the result is clamped to [lo, hi]
        // and rounded half to even. Example: PlantingDepthXXX 0.125 × 100 = 12.5 rounds to 12;
        // 1.235 for the maximum root depth gives 123.5, which rounds to 124.
        const double v = rs.number(QLatin1String(column)) * scale;
        return static_cast<int>(platform::roundHalfEven(
            std::clamp(std::isfinite(v) ? v : 0.0, static_cast<double>(lo), static_cast<double>(hi))));
    };
    // The order matches the header's list: two depths, six days, then the maximum cover.
    return std::array<int, 9>{whole("PlantingDepthXXX", 100, 0, 100), whole("MaxRootDepthXXX", 100, 0, 500),
                              whole("MaxRootDateXXX", 1, 1, 731),     whole("EmergenceDateXXX", 1, 1, 731),
                              whole("Cover20DateXXX", 1, 1, 731),     whole("FullCoverDateXXX", 1, 1, 731),
                              whole("MaturityDateXXX", 1, 1, 731),    whole("HarvestDate", 1, 1, 731),
                              whole("MaxCoverXXX", 1, 0, 100)};
}

} // namespace fluvo::selection
