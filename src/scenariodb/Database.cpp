/*
 * Opens a SQLite file through Qt's QSQLITE driver in Database, which owns one connection with its
 * own name, and reads a table into Recordset, a cursor over rows held in memory. A Recordset loads
 * every selected row with its rowid when it is built. Moving, reading and editing then work on
 * that copy, and only update and deleteCurrent write back, each by rowid. Editing runs addNew or
 * edit, then setValue, then update or cancelUpdate, and any move drops pending changes. Nothing
 * throws: failures return false, empty or null, and leave a text in the error member.
 */
#include "scenariodb/Database.h"

#include "platform/core/CheckedNumber.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

namespace fluvo::scenariodb {

namespace {

// Numbers each connection name, so several Database objects, even on one file, never share an
// entry in the QSqlDatabase registry.
std::atomic<int> g_connectionCounter{0};
// The busy timeout in milliseconds given to each connection opened afterwards; connections already
// open keep the value they were opened with.
std::atomic<long long> g_lockWaitMs{5000};

// Matches the declared type by substring, so the order of the tests settles overlaps. "LONGTEXT"
// is Text because TEXT is tested before LONG, "DATETIME" is DateTime, and "NUMERIC" or an empty
// type is Other.
ColumnKind kindOfDeclaredType(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("BOOL")) || t.contains(QLatin1String("BIT")))
        return ColumnKind::Boolean;
    if (t.contains(QLatin1String("DATE")) || t.contains(QLatin1String("TIME")))
        return ColumnKind::DateTime;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("TEXT")) ||
        t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("MEMO")))
        return ColumnKind::Text;
    if (t.contains(QLatin1String("INT")) || t.contains(QLatin1String("LONG")))
        return ColumnKind::Integer;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) ||
        t.contains(QLatin1String("DOUB")) || t.contains(QLatin1String("SINGLE")))
        return ColumnKind::Real;
    return ColumnKind::Other;
}

} // namespace

// Doubles each embedded quote and wraps the name, so a"b becomes "a""b" and cannot end the
// identifier early.
QString quoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// ---------------------------------------------------------------------------------------------
// Database

Database::Database(const QString& path, Mode mode)
    : m_connectionName(QStringLiteral("fluvo_scenariodb_%1").arg(++g_connectionCounter)), m_path(path)
{
    // Checking that the file exists first gives a plain message for a missing path instead of a
    // driver error.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile()) {
        m_error = QStringLiteral("Could not find file '%1'.").arg(path);
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    // A URI with mode=rw (or ro) makes SQLite refuse to create a file that vanished meanwhile.
    QString options = QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(g_lockWaitMs.load());
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    db.setDatabaseName(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       (mode == Mode::ReadOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
    // On failure m_open stays false, so every later call returns false or empty without touching
    // the connection.
    if (!db.open()) {
        m_error = db.lastError().text();
        return;
    }
    // SQLite opens any file lazily; reading the schema tells a database from another file.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        m_error = probe.lastError().text();
        // Releases the statement before closing, so the connection holds no active query when it
        // closes.
        probe.finish();
        db.close();
        return;
    }
    probe.finish();
    // This is reached only on a working database. Queries that use COLLATE FOLD need this
    // registration on their connection.
    registerFoldCollation(db);
    m_open = true;
}

namespace {

// SQLite calls this with UTF-16 text in native byte order, as registered below. The lengths are in
// bytes, so halving them gives the QChar count: 14 bytes are 7 characters. The sign of compare
// orders the two folded strings.
int compareFolded(void*, int length1, const void* text1, int length2, const void* text2)
{
    const QString a = QString::fromRawData(static_cast<const QChar*>(text1), length1 / 2).toCaseFolded();
    const QString b = QString::fromRawData(static_cast<const QChar*>(text2), length2 / 2).toCaseFolded();
    return a.compare(b);
}

} // namespace

void Database::registerFoldCollation(QSqlDatabase& db)
{
    // Names compare as the name rules compare them (Unicode case folding): "échalote" finds
    // "Échalote", where SQLite's own NOCASE folds only the letters A to Z.
    const QVariant handle = db.driver()->handle();
    // The handle is a sqlite3 pointer only under the QSQLITE driver; with any other driver the
    // collation is left out without notice.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* connection = *static_cast<sqlite3* const*>(handle.constData());
    if (connection != nullptr)
        sqlite3_create_collation(connection, "FOLD", SQLITE_UTF16, nullptr, &compareFolded);
}

// The inner scope destroys the local QSqlDatabase handle before removeDatabase runs, because Qt
// warns when a handle to the connection is still alive.
Database::~Database()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isValid())
            db.close();
    }
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::connection() const
{
    // Passing false keeps this lookup from opening the connection again after a failed open or a
    // close.
    return QSqlDatabase::database(m_connectionName, false);
}

bool Database::quickCheck(QString* detail)
{
    if (!m_open)
        return false;
    QSqlQuery q(connection());
    QStringList found;
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        found << q.lastError().text();
    } else {
        while (q.next())
            found << q.value(0).toString();
    }
    const bool sound = found == QStringList{QStringLiteral("ok")};
    if (!sound && detail)
        *detail = found.join(QLatin1Char('\n'));
    return sound;
}

QStringList Database::tables()
{
    QStringList names;
    if (!m_open)
        return names;
    QSqlQuery q(connection());
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        m_error = q.lastError().text();
        return names;
    }
    // Names starting with sqlite_ belong to SQLite's internal tables and are never listed.
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
            names << name;
    }
    // Sorted without regard to case, so "climate" comes before "Crops".
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// Returns the stored spelling of a name matched without regard to case, or empty when nothing
// matches. Each call lists all tables afresh.
QString Database::tableName(const QString& table)
{
    const QStringList all = tables();
    for (const QString& name : all) {
        if (name.compare(table, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

bool Database::hasTable(const QString& table)
{
    return !tableName(table).isEmpty();
}

std::vector<ColumnInfo> Database::columns(const QString& table)
{
    std::vector<ColumnInfo> result;
    if (!m_open)
        return result;
    QSqlQuery q(connection());
    q.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"));
    q.addBindValue(table);
    if (!q.exec()) {
        m_error = q.lastError().text();
        return result;
    }
    while (q.next())
        result.push_back({q.value(0).toString(), kindOfDeclaredType(q.value(1).toString())});
    return result;
}

QStringList Database::columnNames(const QString& table)
{
    QStringList names;
    for (const ColumnInfo& c : columns(table))
        names << c.name;
    return names;
}

// An empty column list is taken to mean there is no table, so a missing table gives nothing rather
// than 0.
std::optional<int> Database::columnCount(const QString& table)
{
    const auto cols = columns(table);
    if (cols.empty())
        return std::nullopt;
    return static_cast<int>(cols.size());
}

void Database::setLockWait(std::chrono::milliseconds wait)
{
    // A negative wait is clamped to 0.
    g_lockWaitMs = std::max<long long>(0, wait.count());
}

std::chrono::milliseconds Database::lockWait()
{
    return std::chrono::milliseconds(g_lockWaitMs.load());
}

bool Database::transaction()
{
    // A deferred transaction would read under a shared lock and ask for the write lock only at
    // its first write; SQLite refuses that upgrade at once, without waiting, while another
    // connection writes. Taken at the start, the write lock is waited for like any other.
    return m_open && exec(QStringLiteral("BEGIN IMMEDIATE"));
}

bool Database::commit()
{
    return exec(QStringLiteral("COMMIT"));
}

bool Database::rollback()
{
    return exec(QStringLiteral("ROLLBACK"));
}

// Values bind to the '?' marks in order. On any failure the driver's text is kept in m_error.
bool Database::exec(const QString& statement, const QVariantList& values)
{
    if (!m_open)
        return false;
    QSqlQuery q(connection());
    if (!q.prepare(statement)) {
        m_error = q.lastError().text();
        return false;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        m_error = q.lastError().text();
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Recordset

Recordset::Recordset(Database& db, const QString& table, const QString& where, const QVariantList& values,
                     const QString& orderBy)
    : m_db(&db)
{
    // A Recordset on a closed database stays invalid and carries the database's own error when it
    // has one.
    if (!db.isOpen()) {
        m_error = db.errorText().isEmpty() ? QStringLiteral("The database is not open.") : db.errorText();
        return;
    }
    // Where and order texts are the program's own, with '?' for every value: a quote means a
    // value or name was pasted into the statement, a semicolon a second statement.
    for (const QString& t : {where, orderBy}) {
        if (t.contains(QLatin1Char('\'')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char(';'))) {
            m_error = QStringLiteral("A selection text holds a quote or a semicolon: values must be bound.");
            return;
        }
    }
    // The stored spelling is used, so later statements and messages name the table as it appears
    // in the file.
    m_table = db.tableName(table);
    if (m_table.isEmpty()) {
        m_error = QStringLiteral("The table '%1' does not exist.").arg(table);
        return;
    }
    m_columns = db.columns(m_table);
    // rowid is read as column 0 so each row can later be updated, reread or deleted by it; the
    // table's own columns follow from index 1.
    QString sql = QStringLiteral("SELECT rowid, * FROM ") + quoteIdentifier(m_table);
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    if (!orderBy.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderBy;
    QSqlQuery q(db.connection());
    // Forward-only is enough because every row is copied into m_rows here. After this the cursor
    // reads the database again only in update, readRow and deleteCurrent.
    q.setForwardOnly(true);
    if (!q.prepare(sql)) {
        m_error = q.lastError().text();
        return;
    }
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        m_error = q.lastError().text();
        return;
    }
    const int n = fieldCount();
    while (q.next()) {
        Row row;
        row.rowid = q.value(0).toLongLong();
        row.values.reserve(n);
        for (int i = 0; i < n; ++i)
            row.values << q.value(i + 1);
        m_rows.push_back(std::move(row));
    }
    // Reached only when the whole selection was read; an error at any earlier step leaves the set
    // invalid and empty.
    m_valid = true;
}

// Deleted rows stay in m_rows with a mark, so the count skips them instead of using the vector's
// size.
int Recordset::recordCount() const
{
    return static_cast<int>(
        std::count_if(m_rows.begin(), m_rows.end(), [](const Row& r) { return !r.deleted; }));
}

// m_pos runs from -1 (bof) to the number of rows (eof), and neither end holds a record.
bool Recordset::eof() const
{
    return m_pos >= static_cast<int>(m_rows.size());
}

bool Recordset::bof() const
{
    return m_pos < 0;
}

void Recordset::skipDeleted()
{
    while (m_pos < static_cast<int>(m_rows.size()) && m_rows[m_pos].deleted)
        ++m_pos;
}

// Every move first drops any pending addNew or edit, so values set but not yet written by update
// are lost. Deleted rows are stepped over, and with no live row the cursor ends at eof.
void Recordset::moveFirst()
{
    cancelUpdate();
    m_pos = 0;
    skipDeleted();
}

void Recordset::moveNext()
{
    cancelUpdate();
    if (m_pos < static_cast<int>(m_rows.size()))
        ++m_pos;
    skipDeleted();
}

// Walks back past deleted rows. If none is left it lands on eof, not bof, so a set with no live
// row reports eof after moveFirst and moveLast alike.
void Recordset::moveLast()
{
    cancelUpdate();
    m_pos = static_cast<int>(m_rows.size()) - 1;
    while (m_pos >= 0 && m_rows[m_pos].deleted)
        --m_pos;
    if (m_pos < 0)
        m_pos = static_cast<int>(m_rows.size());
}

QString Recordset::fieldName(int position) const
{
    if (position < 0 || position >= fieldCount())
        return {};
    return m_columns[position].name;
}

ColumnKind Recordset::fieldKind(int position) const
{
    if (position < 0 || position >= fieldCount())
        return ColumnKind::Other;
    return m_columns[position].kind;
}

// The match ignores case. An unknown name gives -1, which value turns into a null, so readers of a
// missing column get 0 or empty text.
int Recordset::fieldIndex(const QString& name) const
{
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant Recordset::value(int position) const
{
    if (position < 0 || position >= fieldCount())
        return {};
    // A changed field shows its new value before update. While adding, unchanged fields read null
    // rather than a column default, which appears only once update rereads the row.
    if (m_editMode != EditMode::None && m_changed[position])
        return m_buffer[position];
    if (m_editMode == EditMode::Adding)
        return {};
    if (!positionValid() || m_rows[m_pos].deleted)
        return {};
    return m_rows[m_pos].values[position];
}

QVariant Recordset::value(const QString& name) const
{
    return value(fieldIndex(name));
}

QString Recordset::text(const QString& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? QString() : v.toString();
}

// A null reads as 0.0, as with an empty cell or an unknown column name.
double Recordset::number(const QString& name) const
{
    const QVariant v = value(name);
    return v.isNull() ? 0.0 : v.toDouble();
}

int Recordset::integer(const QString& name) const
{
    // Rounded half to even; a value no int holds ends at the nearest end of the range (not a
    // number reads 0), so that no conversion is undefined. Readers check their field's range.
    const double v = number(name);
    if (const auto whole = platform::roundedIn<int>(v))
        return *whole;
    if (std::isnan(v))
        return 0;
    return v < 0.0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}

bool Recordset::boolean(const QString& name) const
{
    return number(name) != 0.0;
}

QDateTime Recordset::dateTime(const QString& name) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return {};
    // Only ISO 8601 text parses; any other stored form gives an invalid QDateTime.
    return QDateTime::fromString(v.toString(), Qt::ISODate);
}

// The buffer starts all null with no field marked changed, so update inserts only the columns set
// afterwards.
void Recordset::addNew()
{
    m_editMode = EditMode::Adding;
    m_buffer = QVariantList(fieldCount());
    m_changed.assign(fieldCount(), false);
}

// Fails when there is no current record, as at eof or on a row just deleted. Otherwise the buffer
// starts as a copy of the row.
bool Recordset::edit()
{
    if (!positionValid() || m_rows[m_pos].deleted) {
        m_error = QStringLiteral("No current record.");
        return false;
    }
    m_editMode = EditMode::Editing;
    m_buffer = m_rows[m_pos].values;
    m_changed.assign(fieldCount(), false);
    return true;
}

// Converts a value to the form its column keeps. A null passes unchanged whatever the column's
// kind.
std::optional<QVariant> Recordset::toStored(int position, const QVariant& value) const
{
    if (value.isNull())
        return value;
    switch (m_columns[position].kind) {
    case ColumnKind::Boolean:
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed();
            if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return -1;
            if (t.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return 0;
        }
        return value.toDouble() != 0.0 ? -1 : 0;
    // Dates are kept as ISO text, and a QDate becomes midnight of that day. Other types pass as
    // they are.
    case ColumnKind::DateTime:
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(Qt::ISODate);
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().startOfDay().toString(Qt::ISODate);
        return value;
    case ColumnKind::Integer:
        // Rounded half to even; a number no whole number of the column holds (not finite, or
        // beyond 64 bits) is refused: nothing is stored.
        if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
            // For example, 2.5 gives 2 and 3.5 gives 4. Integer-typed and text values pass through
            // unchanged for SQLite to store.
            if (const auto whole = platform::roundedIn<qlonglong>(value.toDouble()))
                return *whole;
            return std::nullopt;
        }
        return value;
    default:
        return value;
    }
}

// Fails with no pending addNew or edit, or with an unknown column; only a refused whole number
// also sets m_error.
bool Recordset::setValue(int position, const QVariant& value)
{
    if (m_editMode == EditMode::None || position < 0 || position >= fieldCount())
        return false;
    const std::optional<QVariant> stored = toStored(position, value);
    if (!stored) {
        m_error = QStringLiteral("The value %1 cannot be stored in the whole-number column %2.")
                      .arg(value.toString(), m_columns[position].name);
        return false;
    }
    m_buffer[position] = *stored;
    m_changed[position] = true;
    return true;
}

bool Recordset::setValue(const QString& name, const QVariant& value)
{
    return setValue(fieldIndex(name), value);
}

// Rereads one row by rowid, so the copy in memory holds what SQLite actually stored, including
// column defaults and type conversions. Returns false when no row matches.
bool Recordset::readRow(qint64 rowid, Row& row)
{
    QSqlQuery q(m_db->connection());
    q.prepare(QStringLiteral("SELECT * FROM ") + quoteIdentifier(m_table) +
              QStringLiteral(" WHERE rowid = ?"));
    q.addBindValue(rowid);
    if (!q.exec() || !q.next()) {
        m_error = q.lastError().text();
        return false;
    }
    row.rowid = rowid;
    row.values.clear();
    for (int i = 0; i < fieldCount(); ++i)
        row.values << q.value(i);
    return true;
}

// Only fields marked changed are written, and an add with no field set inserts a row of column
// defaults. On failure the edit mode and the buffer are kept.
bool Recordset::update()
{
    if (m_editMode == EditMode::None) {
        m_error = QStringLiteral("No record is being added or edited.");
        return false;
    }
    QStringList names;
    QVariantList values;
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_changed[i]) {
            names << quoteIdentifier(m_columns[i].name);
            values << m_buffer[i];
        }
    }
    QSqlQuery q(m_db->connection());
    if (m_editMode == EditMode::Adding) {
        QString sql = QStringLiteral("INSERT INTO ") + quoteIdentifier(m_table);
        if (names.isEmpty()) {
            sql += QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql += QStringLiteral(" (") + names.join(QLatin1Char(',')) + QStringLiteral(") VALUES (") +
                   marks.join(QLatin1Char(',')) + QLatin1Char(')');
        }
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            m_error = q.lastError().text();
            return false;
        }
        Row row;
        // The new row is reread by the rowid SQLite reports, then appended at the end of the set
        // and made current, whatever order the selection had.
        if (!readRow(q.lastInsertId().toLongLong(), row))
            return false;
        m_rows.push_back(std::move(row));
        m_pos = static_cast<int>(m_rows.size()) - 1;
    } else {
        // When nothing changed no statement runs, but the row is still reread from the file.
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString& n : names)
                sets << n + QStringLiteral(" = ?");
            q.prepare(QStringLiteral("UPDATE ") + quoteIdentifier(m_table) + QStringLiteral(" SET ") +
                      sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE rowid = ?"));
            for (const QVariant& v : values)
                q.addBindValue(v);
            q.addBindValue(m_rows[m_pos].rowid);
            if (!q.exec()) {
                m_error = q.lastError().text();
                return false;
            }
        }
        readRow(m_rows[m_pos].rowid, m_rows[m_pos]);
    }
    m_editMode = EditMode::None;
    return true;
}

void Recordset::cancelUpdate()
{
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_changed.clear();
}

// Drops any pending edit first. The row is only marked deleted and the cursor stays on it, so
// value reads null until the next move and recordCount falls by one.
bool Recordset::deleteCurrent()
{
    cancelUpdate();
    if (!positionValid() || m_rows[m_pos].deleted) {
        m_error = QStringLiteral("No current record.");
        return false;
    }
    QSqlQuery q(m_db->connection());
    q.prepare(QStringLiteral("DELETE FROM ") + quoteIdentifier(m_table) + QStringLiteral(" WHERE rowid = ?"));
    q.addBindValue(m_rows[m_pos].rowid);
    if (!q.exec()) {
        m_error = q.lastError().text();
        return false;
    }
    m_rows[m_pos].deleted = true;
    return true;
}

} // namespace fluvo::scenariodb
