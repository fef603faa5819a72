// The scenario database as a hostile file may hold it. Per input a small database is made from the
// shipped schema and stock records (in one of four layouts: the current one, one without its NOT
// NULL and UNIQUE rules, and two older ones), holding besides the stock scenario one of three crop
// slots with a grid plan. The input then writes hostile values over chosen columns of chosen rows:
// NaN, infinities, 1e300, 3e9, 2^31, -0, texts in number columns, over-long names and names with
// invisible or control characters, empty texts, Null, other records' names, lists of
// three-character numbers. Then
//  - every row written to goes through the loader of its kind (plans also through the check of
//    their dates against their crop type) and through its editor's reading, without the window
//    (the stored values as its controls show them, a plan's period lists),
//  - the record lists of the kinds written to are read as the record selection fills them,
//  - a saved scenario is opened as Open Scenario opens it (the scenario loader, with a host that
//    records what the main window is asked), and after more writes (another program changing the
//    file meanwhile) saved under a new name (Save As; Save when the name is its own) and the saved
//    copy opened again.
// A refused save must say why and leave the file as it was; a saved copy must open as the scenario
// it was saved from did (when nothing changed meanwhile); a record that its loader takes must show
// in its editor as stored.
//
// Input: byte 0 the layout (bits 0-1), salinity off (bit 2), the controlled-drainage variant
// (bit 3), Save in place of Save As (bit 4) and the name saved under (bits 5-7); then the writes:
// their count, and per write its table, row, column, kind of value and the value's own bytes; then
// the scenario opened (one byte); then the writes made meanwhile, in the same form; what is left
// is the name that choice 7 saves under.

#include "FuzzSupport.h"

#include "../selection/RecordingHost.h"

#include "editors/StoredValues.h"
#include "irrigation/PlanRecord.h"
#include "scenariodb/Database.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordLoaders.h"
#include "scenariodb/RecordNames.h"
#include "scenariodb/SaveScenario.h"
#include "scenariodb/Schema.h"
#include "scenariodb/SqlScript.h"
#include "selection/ScenarioLoader.h"
#include "session/Session.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace {

using namespace fluvo;
using scenariodb::Database;
using scenariodb::RecordKind;
using scenariodb::Recordset;

//! The input read from the front, byte by byte (zeros once it is used up).
class Reader
{
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() << 8 | byte()); }
    QByteArray rest() const
    {
        return m_at < m_size ? QByteArray(reinterpret_cast<const char*>(m_data + m_at),
                                          static_cast<qsizetype>(m_size - m_at))
                             : QByteArray();
    }
    QByteArray take(int n)
    {
        QByteArray out;
        for (int i = 0; i < n && m_at < m_size; ++i)
            out += static_cast<char>(m_data[m_at++]);
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

QString readScript(const char* name)
{
    QFile file(QStringLiteral(FLUVO_SCENARIODB_SQL_DIR "/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    return QString::fromUtf8(file.readAll());
}

const QStringList kTables = {QStringLiteral("InputFiles"), QStringLiteral("Crops"), QStringLiteral("Drains"),
                             QStringLiteral("Irrigation"), QStringLiteral("Soils")};

//! One layout of the database: its file's bytes, the columns of each table and the names that
//! the input may write into name columns.
struct Layout
{
    QByteArray bytes;
    std::vector<QStringList> columns; //!< by kTables
    std::vector<int> rows;            //!< by kTables
    QStringList names;
};

const QString kSecondScenario = QStringLiteral("Three crops");

//! The stock database with a second saved scenario: three crop slots (a grid plan among them),
//! and a fourth for the controlled-drainage variant.
void addSecondScenario(Database& db)
{
    scenariodb::SaveRequest request;
    request.row.name = kSecondScenario;
    request.row.records.soil = QStringLiteral("Clay");
    request.row.records.drainage = QStringLiteral("Tubewells + seepage");
    request.row.records.cropSlots = {{QStringLiteral("Wheat"), QStringLiteral("FAO-56 RAW refill")},
                                     {QStringLiteral("Cotton"), QStringLiteral("Furrow 8 events")},
                                     {QStringLiteral("Rice"), QStringLiteral("Ponded 20-80 mm")},
                                     {QStringLiteral("Maize"), QStringLiteral("Every 10 days 75 mm")}};
    request.row.climateFile = QStringLiteral("Maricopa.cld");
    if (!scenariodb::saveScenario(db, request).saved)
        std::abort();
}

Layout makeLayout(const QString& path, int which)
{
    QString schema = readScript("schema.sql");
    if (which == 1) {
        // A file made by another tool: no NOT NULL, no UNIQUE.
        schema.replace(QStringLiteral("NOT NULL"), QString());
        schema.replace(QRegularExpression(QStringLiteral(",\\s*UNIQUE \\([^)]*\\)")), QString());
    }
    QFile::remove(path);
    {
        QFile create(path);
        if (!create.open(QIODevice::WriteOnly))
            std::abort();
    }
    Layout layout;
    {
        Database db(path);
        QString error;
        if (!db.isOpen() || !scenariodb::runScript(db, schema, &error) ||
            !scenariodb::runScript(db, readScript("seed.sql"), &error))
            std::abort();
        addSecondScenario(db);
        // Of the stock records only those of the scenarios and one more of each kind stay: every
        // row is loaded for every input.
        const bool trimmed =
            db.exec(QStringLiteral("DELETE FROM Soils WHERE length(Name) <= 20 AND Name NOT IN "
                                   "('Sand', 'Sandy Loam', 'Clay')")) &&
            db.exec(QStringLiteral("DELETE FROM Drains WHERE length(Scenario) <= 20 AND Scenario NOT IN "
                                   "('No drains', 'Pipe 1.8m x 50m', 'Tubewells + seepage')")) &&
            db.exec(QStringLiteral("DELETE FROM Crops WHERE Name IN ('Tomato', 'Lucerne')")) &&
            db.exec(QStringLiteral("DELETE FROM Irrigation WHERE CropXXX IN ('Tomato', 'Lucerne') OR "
                                   "(Name = 'FAO-56 RAW refill' AND CropXXX IN ('Maize', 'Cotton'))")) &&
            db.exec(QStringLiteral("VACUUM"));
        if (!trimmed)
            std::abort();
        // Older files: Crops without the ponding columns and InputFiles of 31 columns, or
        // InputFiles of 29 (no fourth crop).
        QStringList dropped;
        if (which == 2)
            dropped << QStringLiteral("Crops.ReduceETExcessXXX") << QStringLiteral("Crops.KcPondXXX")
                    << QStringLiteral("Crops.MaxPondDepthXXX");
        if (which >= 2)
            for (const char* c : {"SoilSal4XXX", "SoilSal3XXX", "SoilSal2XXX", "SoilSal1XXX", "SoilSal0XXX",
                                  "SoilMC2XXX", "SoilMC1XXX", "SoilMC0XXX", "CDDataFileXXX"})
                dropped << QStringLiteral("InputFiles.") + QLatin1String(c);
        if (which == 3)
            dropped << QStringLiteral("InputFiles.IPlan4XXX") << QStringLiteral("InputFiles.Crop4XXX");
        for (const QString& d : dropped) {
            const QStringList parts = d.split(QLatin1Char('.'));
            if (!db.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(parts[0], parts[1])))
                std::abort();
        }
        if (!scenariodb::checkDatabase(db).ok())
            std::abort();
        for (const QString& t : kTables) {
            layout.columns.push_back(db.columnNames(t));
            Recordset rs(db, t);
            layout.rows.push_back(rs.recordCount());
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                layout.names << rs.value(0).toString();
        }
    }
    layout.names.removeDuplicates();
    for (const char* n : {"Cotton", "Fuzz copy", "Maricopa cotton"})
        layout.names << scenariodb::privateName(QStringLiteral("Fuzz copy"), QLatin1String(n));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    layout.bytes = file.readAll();
    return layout;
}

struct Setup
{
    QString folder;
    QString path;
    std::array<Layout, 4> layouts;
};

const Setup& setup()
{
    static const Setup s = [] {
        Setup made;
        made.path = fuzz::scratchFile(QStringLiteral("fluvo.mdb"), {});
        made.folder = QFileInfo(made.path).absolutePath();
        for (int i = 0; i < 4; ++i)
            made.layouts[static_cast<std::size_t>(i)] = makeLayout(made.path, i);
        return made;
    }();
    return s;
}

// ---- hostile values ---------------------------------------------------------------------------

QString pickOf(const QStringList& list, std::uint8_t b)
{
    return list[b % list.size()];
}

const QStringList kNumberTexts = {
    QStringLiteral("abc"),
    QStringLiteral("1,5"),
    QStringLiteral("0x1F"),
    QStringLiteral("1e5x"),
    QStringLiteral("12abc"),
    QStringLiteral(" "),
    QStringLiteral("NaN"),
    QStringLiteral("-nan"),
    QStringLiteral("inf"),
    QStringLiteral("-Infinity"),
    QStringLiteral("1e400"),
    QStringLiteral("-1e400"),
    QStringLiteral("99999999999999999999999"),
    QStringLiteral("\u0661\u0662"),
    QStringLiteral("--5"),
    QStringLiteral("."),
    QStringLiteral("e5"),
    QStringLiteral("true"),
    QStringLiteral("false"),
    QStringLiteral("Yes"),
    QStringLiteral("2025-01-01T00:00:00"),
    QStringLiteral("0.15 "),
};

const QStringList kListItems = {
    QStringLiteral("000"), QStringLiteral("001"), QStringLiteral("195"), QStringLiteral("999"),
    QStringLiteral("-99"), QStringLiteral("-01"), QStringLiteral(" 1 "), QStringLiteral("1e9"),
    QStringLiteral("9e9"), QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("+1."),
    QStringLiteral("abc"), QStringLiteral("  5"), QStringLiteral("5  "), QStringLiteral("1.5"),
    QStringLiteral("0x1"), QStringLiteral("-0 "), QStringLiteral("1e2"), QStringLiteral("\t12"),
    QStringLiteral("050"), QStringLiteral("011"), QStringLiteral("043"), QStringLiteral("065"),
    QStringLiteral("070"), QStringLiteral("366"), QStringLiteral("731"), QStringLiteral("-9e"),
};

const std::array<double, 20> kEdges = {0.0,       1.0,    -1.0,     0.5,    365.0,   366.0,     731.0,
                                       732.0,     999.0,  1000.0,   -999.0, -1000.0, 2958465.0, 2958466.0,
                                       -657434.0, 1e-300, 4.9e-324, 0.0005, 10000.5, 91.5};

const std::array<QChar, 12> kInvisible = {QChar(0x09),   QChar(0x0A),   QChar(0x0D),   QChar(0x01),
                                          QChar(0x7F),   QChar(0x00),   QChar(0xA0),   QChar(0x200B),
                                          QChar(0x200E), QChar(0x202E), QChar(0xFEFF), QChar(0xD800)};

//! A value of the kind the input chooses.
QVariant hostileValue(Reader& in, const QStringList& names)
{
    const std::uint8_t kind = in.byte();
    switch (kind % 22) {
    case 0:
        return {};
    case 1:
        return std::numeric_limits<double>::quiet_NaN();
    case 2:
        return std::numeric_limits<double>::infinity();
    case 3:
        return -std::numeric_limits<double>::infinity();
    case 4:
        return 1e300;
    case 5:
        return -1e300;
    case 6:
        return 3e9;
    case 7:
        return -3e9;
    case 8:
        return qlonglong(2147483648LL);
    case 9:
        return -0.0;
    case 10:
        return pickOf(kNumberTexts, in.byte());
    case 11: {
        // An over-long name: blanks, letters, a private name's shape or characters beyond the
        // Basic Multilingual Plane.
        const int length = 21 + in.byte() * 20;
        const QString base = pickOf(names, in.byte());
        switch (in.byte() % 4) {
        case 0:
            return base + QString(length, QLatin1Char(' '));
        case 1:
            return QString(length, QLatin1Char('x'));
        case 2:
            return scenariodb::privateName(QString(length, QLatin1Char('S')), base);
        default: {
            QString wide;
            while (wide.size() < length)
                wide += QString::fromUcs4(U"\U0001F33E");
            return wide;
        }
        }
    }
    case 12: {
        QString name = pickOf(names, in.byte());
        const QChar c = kInvisible[in.byte() % kInvisible.size()];
        name.insert(in.byte() % (name.size() + 1), c);
        return name;
    }
    case 13:
        return QStringLiteral("");
    case 14:
        return pickOf(names, in.byte());
    case 15:
        return qlonglong(static_cast<std::int16_t>(in.word()));
    case 16: {
        double d = 0.0;
        const QByteArray raw = in.take(8).leftJustified(8, '\0');
        std::memcpy(&d, raw.constData(), sizeof d);
        return d;
    }
    case 17:
        return QString::fromUtf8(in.take(in.byte() % 32));
    case 18: {
        QString list;
        const int n = in.byte() % 40;
        for (int i = 0; i < n; ++i)
            list += pickOf(kListItems, in.byte());
        const int tail = in.byte() % 3;
        return list + QString(tail, QLatin1Char('7'));
    }
    case 19:
        return kEdges[in.byte() % kEdges.size()];
    case 20:
        return QStringLiteral("NaN");
    default:
        // A name differing from a stored one in case and surrounding blanks only.
        return QLatin1Char(' ') + pickOf(names, in.byte()).toUpper() + QLatin1Char(' ');
    }
}

//! One write of a hostile value over a column of a row (by its position in rowid order, modulo
//! the rows there are), optionally after copying the row under the same key.
struct Write
{
    std::size_t table = 0;
    bool copyFirst = false;
    int row = 0;
    QString column;
    QVariant value;
};

//! The input's writes: a count, then per write its table, row, column and value.
std::vector<Write> readWrites(Reader& in, const Layout& layout, const QString& folder)
{
    std::vector<Write> writes(in.byte() % 33);
    for (Write& w : writes) {
        const std::uint8_t t = in.byte();
        w.table = t % kTables.size();
        // Bit 7: a second row of the same key first (refused where keys are unique).
        w.copyFirst = (t & 0x80) != 0;
        w.row = in.byte();
        const QStringList& columns = layout.columns[w.table];
        w.column = columns[in.byte() % columns.size()];
        w.value = hostileValue(in, layout.names);
        // Paths are kept in the scratch folder: a climate or controlled-drainage file is never
        // looked for elsewhere (a device would be read for ever).
        if ((w.column == QLatin1String("Climate") || w.column == QLatin1String("CDDataFileXXX")) &&
            w.value.typeId() == QMetaType::QString) {
            QString name = w.value.toString();
            name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
            w.value = folder + QStringLiteral("/absent-") + name;
        }
    }
    return writes;
}

//! The rows written to, by kTables: their positions in rowid order.
using Written = std::vector<std::set<int>>;

//! Writes the values into the database; a write that the file's rules refuse is left out.
Written applyWrites(const std::vector<Write>& writes, const Layout& layout, const QString& path)
{
    Database db(path);
    Written written(kTables.size());
    std::vector<int> rows = layout.rows;
    for (const Write& w : writes) {
        const QString quoted = scenariodb::quoteIdentifier(kTables[static_cast<qsizetype>(w.table)]);
        const QString column = scenariodb::quoteIdentifier(w.column);
        int& count = rows[w.table];
        const QString pick = QStringLiteral("(SELECT rowid FROM %1 ORDER BY rowid LIMIT 1 OFFSET (? % "
                                            "(SELECT count(*) FROM %1)))")
                                 .arg(quoted);
        if (w.copyFirst &&
            db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE rowid = %2").arg(quoted, pick),
                    {w.row})) {
            written[w.table].insert(count++);
            db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = (SELECT max(rowid) FROM %1)")
                        .arg(quoted, column),
                    {w.value});
        } else if (count > 0) {
            written[w.table].insert(w.row % count);
            db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = %3").arg(quoted, column, pick),
                    {w.value, w.row});
        }
    }
    return written;
}

//! Every row of every table with the types of its values: equal exactly when the database holds
//! the same rows.
QByteArray contentHash(const QString& path)
{
    Database db(path, Database::Mode::ReadOnly);
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& table : scenariodb::schemaTables()) {
        Recordset rs(db, table);
        hash.addData(table.toUtf8());
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                hash.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()));
                hash.addData(v.toString().toUtf8());
                hash.addData(QByteArrayView("|"));
            }
            hash.addData(QByteArrayView("\n"));
        }
    }
    return hash.result();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

//! Whether the file at path holds the rows that a file of these bytes held: the same bytes, or
//! else the same rows.
bool sameContent(const QByteArray& before, const QString& path)
{
    if (fileBytes(path) == before)
        return true;
    const QString copy = fuzz::scratchFile(QStringLiteral("before.mdb"), before);
    return contentHash(copy) == contentHash(path);
}

// ---- the loaders and the record lists -----------------------------------------------------------

RecordKind kindOfTable(std::size_t t)
{
    return t == 0   ? RecordKind::SavedScenarios
           : t == 1 ? RecordKind::CropTypes
           : t == 2 ? RecordKind::DrainageScenarios
           : t == 3 ? RecordKind::IrrigationPlans
                    : RecordKind::SoilTypes;
}

//! What a record's editor reads of it, without its window: every stored number with a range as its
//! control shows it (brought into that range), the plan editor's schedule window and rule codes,
//! and the message naming the values brought into range. A record that its loader takes must show
//! as it is stored.
void readAsEditor(const Recordset& row, RecordKind kind, bool loaded)
{
    editors::StoredValues values(row, kind);
    for (int i = 0; i < row.fieldCount(); ++i)
        if (scenariodb::fieldRange(kind, row.fieldName(i)) != nullptr)
            values.withinField(row.fieldName(i));
    // A record that its loader takes shows every field as stored (the plan editor's own rules
    // below may cut further); one that it refuses for a value shows that value brought into range
    // (a plan may be refused for its lists instead).
    const bool brought = !values.notes().isEmpty();
    if (loaded == brought && (loaded || kind != RecordKind::IrrigationPlans))
        std::abort();
    if (kind == RecordKind::IrrigationPlans) {
        const QString start = QStringLiteral("StartDatXXX");
        const QString length = QStringLiteral("IrrigationDurationXXX");
        const int first = values.wholeFrom(start, 1);
        const int days = std::max(1, values.wholeFrom(length, 0));
        // The last day of the schedule, as the editor sums it before cutting it to the season.
        if (first + days - 1 < first)
            std::abort();
        values.wholeWithin(QStringLiteral("PIRuleXXX"), 0, 9);
        values.wholeWithin(QStringLiteral("SalinityRuleXXX"), 0, 9);
    }
    // The message names what was brought into range, and only then is there one.
    if (values.message(true).isEmpty() != values.notes().isEmpty())
        std::abort();
}

//! Every row written to through the loader of its kind (the others are the stock rows, the same
//! for every input).
void loadWrittenRecords(Database& db, const Written& written, bool salinityOff)
{
    for (std::size_t t = 0; t < written.size(); ++t) {
        const RecordKind kind = kindOfTable(t);
        Recordset rs(db, scenariodb::tableOf(kind), {}, {}, QStringLiteral("rowid"));
        int position = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            if (written[t].count(position++) == 0)
                continue;
            QString problem;
            const bool refused = !scenariodb::storedValueProblem(rs, kind).isEmpty();
            bool loaded = false;
            switch (kind) {
            case RecordKind::SoilTypes: {
                model::Soil soil;
                loaded = scenariodb::loadSoilRow(rs, soil, &problem);
                break;
            }
            case RecordKind::DrainageScenarios: {
                model::Drainage drainage;
                loaded = scenariodb::loadDrainageRow(rs, drainage, &problem);
                break;
            }
            case RecordKind::CropTypes: {
                model::CROP crop;
                loaded = scenariodb::loadCropRow(rs, crop, &problem);
                break;
            }
            case RecordKind::IrrigationPlans: {
                // The plan with the crop type it belongs to, as the plan editor and the selection
                // read it.
                const QString cropName = rs.text(QStringLiteral("CropXXX"));
                model::CROP crop;
                Recordset cropRow = scenariodb::findCrop(db, cropName);
                cropRow.moveFirst();
                const bool cropLoaded = !cropRow.eof() && scenariodb::loadCropRow(cropRow, crop);
                loaded =
                    scenariodb::loadPlanRow(rs, crop.IrrigationPlan(), cropName, salinityOff, &problem) >= 0;
                if (loaded && cropLoaded)
                    scenariodb::checkIrrigationDates(crop, crop.IrrigationPlan());
                irrigation::decodePeriods(rs.text(QStringLiteral("PlansXXX")).toStdString(),
                                          rs.text(QStringLiteral("TimingsXXX")).toStdString(),
                                          rs.text(QStringLiteral("DatesXXX")).toStdString(),
                                          rs.text(QStringLiteral("AmountsXXX")).toStdString());
                break;
            }
            case RecordKind::SavedScenarios: {
                model::RunSettingsRecord settings;
                loaded = scenariodb::loadRunSettingsRow(rs, settings, &problem);
                if (!rs.boolean(QStringLiteral("SetXXX")))
                    continue;
                break;
            }
            case RecordKind::Climate:
                break;
            }
            // A refused row says why; a row loads exactly when no stored value is refused.
            if (loaded == refused || (!loaded && problem.isEmpty()))
                std::abort();
            if (kind != RecordKind::SavedScenarios)
                readAsEditor(rs, kind, loaded);
        }
    }
}

//! The record lists of the kinds written to, as the record selection fills them.
void readRecordLists(Database& db, const Written& written, const scenariodb::OperationModes& modes)
{
    for (std::size_t t = 0; t < written.size(); ++t) {
        if (written[t].empty())
            continue;
        const RecordKind kind = kindOfTable(t);
        const QString crop = kind == RecordKind::IrrigationPlans ? QStringLiteral("Cotton") : QString();
        Recordset rs = scenariodb::recordList(db, kind, scenariodb::initialOrderBy(kind), crop, modes);
        const auto columns = scenariodb::listColumns(kind, db.columnNames(scenariodb::tableOf(kind)));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            for (const scenariodb::ListColumn& c : columns)
                rs.value(c.position).toString();
    }
}

// ---- opening, Save As and opening again -----------------------------------------------------------

//! The main window's side as far as the scenario's state goes: the operation modes follow the
//! scenario opened, as the main window's switches make them.
class Host : public selection::test::Recording<selection::ScenarioHost>
{
public:
    explicit Host(state::Session& s) : m_session(s) { flags = &s; }
    void setDrainageMode(bool on) override
    {
        Recording::setDrainageMode(on);
        m_session.bDrainageOff = !on;
    }
    void setIrrigationMode(bool on) override
    {
        Recording::setIrrigationMode(on);
        m_session.bIrrigationOff = !on;
        if (!on)
            for (int slot = 1; slot <= 3; ++slot)
                if (m_session.scenario.hasCrop(slot))
                    m_session.scenario.dropPlan(slot);
    }

private:
    state::Session& m_session;
};

struct Opened
{
    bool ok = false;
    //! What the main window was told of the records loaded and of the run settings.
    QStringList outcome;
};

Opened openScenario(state::Session& s, const QString& name)
{
    Host host(s);
    selection::ScenarioLoader loader(s, host, [](const selection::Notice&) {});
    Opened opened;
    opened.ok = loader.openScenario(name);
    // The records loaded (a record refused is not saved with the scenario: it is missing when the
    // copy is opened), the climate file excepted (it is never found in the scratch folder).
    const QString climate = QStringLiteral("update %1 ").arg(scenariodb::kindNumber(RecordKind::Climate));
    for (const QString& call : std::as_const(host.calls))
        if ((call.startsWith(QLatin1String("update ")) && call.endsWith(QLatin1String(" 1")) &&
             !call.startsWith(climate)) ||
            call.startsWith(QLatin1String("settings ")))
            opened.outcome << call;
    return opened;
}

struct Modes
{
    bool salinityOff = false;
    bool cdVersion = false;
    bool saveInPlace = false;
    int nameChoice = 0;
    int scenarioChoice = 0;
    //! Written by another program between opening and saving.
    std::vector<Write> meanwhile;
    const Layout* layout = nullptr;
    QString typedName;
};

state::Session& freshSession(std::unique_ptr<state::Session>& holder, const Modes& modes)
{
    holder = std::make_unique<state::Session>();
    holder->strDatabasePath = setup().path;
    holder->programFolder = setup().folder;
    holder->bSalinityOff = modes.salinityOff;
    holder->pbCDVersion = modes.cdVersion;
    return *holder;
}

QString saveName(const Modes& modes, const QString& opened)
{
    switch (modes.nameChoice) {
    case 0:
    case 1:
        return QStringLiteral("Fuzz copy");
    case 2:
    case 3:
        return opened.trimmed();
    case 4:
        return kSecondScenario;
    case 5:
        return QStringLiteral("MARICOPA cotton");
    case 6:
        return QStringLiteral("Maricopa cotton");
    default:
        // A name the user typed: the Save As window takes only a name that passes the rules.
        return scenariodb::checkRecordName(modes.typedName, {}) == scenariodb::NameProblem::None
                   ? modes.typedName.trimmed()
                   : QStringLiteral("Fuzz copy");
    }
}

void openSaveAndReopen(const QString& name, const Modes& modes)
{
    std::unique_ptr<state::Session> holder;
    state::Session& s = freshSession(holder, modes);
    const Opened first = openScenario(s, name);
    if (!first.ok)
        return;
    const QString target = saveName(modes, name);
    if (target.isEmpty() || (s.scenario.drainageScenario().isEmpty() && s.scenario.soilName().isEmpty() &&
                             s.scenario.cropName(1).isEmpty()))
        return; // nothing to save: Save As says so and stops
    if (!modes.meanwhile.empty())
        applyWrites(modes.meanwhile, *modes.layout, s.strDatabasePath);
    scenariodb::SaveRequest request;
    request.row.name = target;
    request.row.records = s.recordsInUse();
    request.row.climateFile = s.scenario.climateFileName();
    request.row.modes = {s.bIrrigationOff, s.bDrainageOff, s.bSalinityOff};
    request.row.runSettings = s.RunSettings;
    request.currentScenarioName = s.strScenarioName;
    request.rule = modes.saveInPlace && target.compare(name.trimmed(), Qt::CaseInsensitive) == 0
                       ? scenariodb::CopyRule::Save
                       : scenariodb::CopyRule::SaveAs;
    const QByteArray before = fileBytes(s.strDatabasePath);
    scenariodb::SaveOutcome outcome;
    {
        Database db(s.strDatabasePath);
        // The user agrees to replace every row of that name.
        request.replacedRows = scenariodb::scenarioRowsNamed(db, target);
        outcome = scenariodb::saveScenario(db, request);
    }
    if (!outcome.saved) {
        // Refused: said why, and nothing written.
        if (outcome.error.isEmpty() || !sameContent(before, s.strDatabasePath))
            std::abort();
        return;
    }
    std::unique_ptr<state::Session> again;
    const Opened reopened = openScenario(freshSession(again, modes), target);
    // Changed meanwhile, the copies may fit their crops' seasons differently.
    if (!reopened.ok || (modes.meanwhile.empty() && reopened.outcome != first.outcome))
        std::abort();
}

} // namespace

//! The four layouts are made before the first input, so that no input is timed with them.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Setup& made = setup();
    Reader in(data, size);
    const std::uint8_t head = in.byte();
    const Layout& layout = made.layouts[head & 3u];
    {
        QFile file(made.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(layout.bytes);
    }
    const Written written = applyWrites(readWrites(in, layout, made.folder), layout, made.path);
    Modes modes;
    modes.salinityOff = (head & 4u) != 0;
    modes.cdVersion = (head & 8u) != 0;
    modes.saveInPlace = (head & 16u) != 0;
    modes.nameChoice = head >> 5;
    modes.scenarioChoice = in.byte();
    modes.meanwhile = readWrites(in, layout, made.folder);
    modes.layout = &layout;
    modes.typedName = QString::fromUtf8(in.rest());

    // One saved scenario, the input's choice, is opened, saved and opened again.
    QStringList scenarios;
    {
        Database db(made.path, Database::Mode::ReadOnly);
        loadWrittenRecords(db, written, modes.salinityOff);
        readRecordLists(db, written, {false, false, modes.salinityOff});
        Recordset rs = scenariodb::allScenarios(db);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            scenarios << rs.text(QStringLiteral("Name"));
    }
    if (!scenarios.isEmpty())
        openSaveAndReopen(scenarios[modes.scenarioChoice % scenarios.size()], modes);
    return 0;
}
