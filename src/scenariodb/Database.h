#pragma once
// The scenario database file and record sets over its tables: the only code of the suite that
// speaks SQL.
//
//   Database db(path);                                    // opens, never creates
//   Recordset rs(db, "Soils", "Name = ?", {name});        // select * from Soils where ...
//   for (rs.moveFirst(); !rs.eof(); rs.moveNext())
//       qDebug() << rs.text("Name") << rs.number("Saturation");
//   rs.edit(); rs.setValue("Comments", "..."); rs.update();
//
// Values always travel as bound parameters. Where and order texts are fixed texts of the
// program (the queries module); identifiers that the layer itself writes into statements are
// column names taken from the table's own definition, quoted.
//
// Each Database is one connection of its own (a unique connection name) that is closed when the
// object goes out of scope, so that nothing stays open between operations.
//
// Another program (a second Fluvo, say) may write to the same file. A write transaction takes the
// file's write lock when it begins (BEGIN IMMEDIATE), so that a connection that finds the lock
// held waits for it, up to the lock wait, instead of being refused halfway through its writes.

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <chrono>
#include <optional>
#include <vector>

namespace fluvo::scenariodb {

//! Declared kind of a column, as the layer converts values for it.
enum class ColumnKind
{
    Text,
    Integer,
    Real,
    Boolean,  //!< stored -1 True, 0 False
    DateTime, //!< stored as an ISO 8601 text
    Other,
};

struct ColumnInfo
{
    QString name;
    ColumnKind kind = ColumnKind::Other;
};

class Database
{
public:
    enum class Mode
    {
        ReadWrite,
        ReadOnly,
    };

    //! Opens the file at path. A missing file is never created: the object is then not open.
    explicit Database(const QString& path, Mode mode = Mode::ReadWrite);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isOpen() const { return m_open; }
    const QString& path() const { return m_path; }
    //! Text of the last failure, empty when none.
    const QString& errorText() const { return m_error; }

    //! The tables of the file (the engine's own internal tables excluded), sorted by name
    //! without regard to case. Empty when the file is not a database.
    QStringList tables();
    bool hasTable(const QString& table);
    //! The columns of a table in position order; empty when there is no such table.
    std::vector<ColumnInfo> columns(const QString& table);
    QStringList columnNames(const QString& table);
    //! Number of columns of a table, nothing when the table does not exist.
    std::optional<int> columnCount(const QString& table);
    //! The table's name as stored, found without regard to case; empty when it does not exist.
    QString tableName(const QString& table);

    //! Begins a write transaction, holding the file's write lock from here on: while another
    //! connection holds it, waits for it up to the lock wait; false when it stayed taken.
    bool transaction();
    bool commit();
    bool rollback();

    //! How long a connection opened from now on waits for a lock that another connection holds
    //! before its statement is refused ("database is locked"). Five seconds unless set.
    static void setLockWait(std::chrono::milliseconds wait);
    static std::chrono::milliseconds lockWait();

    //! SQLite's quick check of the whole file: true when it finds the file sound; otherwise
    //! detail says what it found.
    bool quickCheck(QString* detail = nullptr);

    //! Runs one statement with bound values (used by the database builder and tests).
    bool exec(const QString& statement, const QVariantList& values = {});

    QSqlDatabase connection() const;

    void setError(const QString& text) { m_error = text; }

private:
    //! The collation FOLD on the connection: text compared after Unicode case folding.
    static void registerFoldCollation(QSqlDatabase& db);
    QString m_connectionName;
    QString m_path;
    QString m_error;
    bool m_open = false;
};

//! Rolls back unless committed: writes that belong together either all happen or none.
class Transaction
{
public:
    explicit Transaction(Database& db) : m_db(db), m_active(db.transaction()) {}
    ~Transaction()
    {
        if (m_active)
            m_db.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool isActive() const { return m_active; }
    bool commit()
    {
        if (!m_active)
            return false;
        m_active = false;
        return m_db.commit();
    }

private:
    Database& m_db;
    bool m_active;
};

//! The rows of one table that a selection found, with a current row; rows are added, changed
//! and deleted through it.
class Recordset
{
public:
    //! "select * from <table> [where <where>] [order by <orderBy>]". where and orderBy are texts
    //! of the program with '?' for every value; values are bound in order. A text holding a quote
    //! or a semicolon is refused (the set is not valid): nothing is ever pasted into a statement.
    Recordset(Database& db, const QString& table, const QString& where = {}, const QVariantList& values = {},
              const QString& orderBy = {});

    //! A set that holds no row, for adding rows to a table.
    static Recordset forAdding(Database& db, const QString& table)
    {
        return Recordset(db, table, QStringLiteral("0"));
    }

    bool isValid() const { return m_valid; }
    const QString& errorText() const { return m_error; }
    const QString& table() const { return m_table; }

    int recordCount() const;
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveNext();
    void moveLast();

    int fieldCount() const { return static_cast<int>(m_columns.size()); }
    QString fieldName(int position) const;
    ColumnKind fieldKind(int position) const;
    //! Position of a column found without regard to case; -1 when the table has none.
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

    //! The current row's value; a null QVariant for Null, for a missing column and at EOF.
    //! While a row is being added or edited, the value set last.
    QVariant value(int position) const;
    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString text(const QString& name) const;  //!< Null reads as ""
    double number(const QString& name) const; //!< Null reads as 0
    int integer(const QString& name) const;   //!< Null reads as 0; reals rounded half to even
    bool boolean(const QString& name) const;  //!< any non-zero number is True
    QDateTime dateTime(const QString& name) const;

    //! Starts a new row: every column holds its default until update() stores the row.
    void addNew();
    //! Starts changing the current row.
    bool edit();
    //! Sets a column of the row being added or edited; false for a missing column, when no
    //! row is being added or edited, and for a number that a whole-number column cannot hold
    //! (not finite or beyond 64 bits; errorText says so). Booleans are stored -1/0, dates as
    //! ISO texts, numbers of whole-number columns rounded half to even.
    bool setValue(const QString& name, const QVariant& value);
    bool setValue(int position, const QVariant& value);
    //! Stores the row being added or edited; after adding, the new row is the current row and
    //! reads back with the table's defaults in the columns that were not set.
    bool update();
    //! Drops the changes of addNew() or edit().
    void cancelUpdate();
    //! Deletes the current row; the position stays on it until the next move.
    bool deleteCurrent();

private:
    struct Row
    {
        qint64 rowid = 0;
        QVariantList values;
        bool deleted = false;
    };
    enum class EditMode
    {
        None,
        Adding,
        Editing,
    };

    bool readRow(qint64 rowid, Row& row);
    std::optional<QVariant> toStored(int position, const QVariant& value) const;
    bool positionValid() const { return m_pos >= 0 && m_pos < static_cast<int>(m_rows.size()); }
    void skipDeleted();

    Database* m_db;
    QString m_table;
    std::vector<ColumnInfo> m_columns;
    std::vector<Row> m_rows;
    int m_pos = 0;
    EditMode m_editMode = EditMode::None;
    QVariantList m_buffer;
    std::vector<bool> m_changed;
    bool m_valid = false;
    QString m_error;
};

//! Quotes an identifier for a statement.
QString quoteIdentifier(const QString& name);

} // namespace fluvo::scenariodb
