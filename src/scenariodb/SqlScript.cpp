/*
 * Splits a script into statements by scanning it one character at a time, tracking whether it is
 * inside a quote. runScript then runs those statements in order inside one transaction and commits
 * only when every statement succeeded.
 */
#include "scenariodb/SqlScript.h"

#include "scenariodb/Database.h"

namespace fluvo::scenariodb {

QStringList splitStatements(const QString& script)
{
    QStringList statements;
    QString current;
    bool inQuote = false;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script[i];
        if (inQuote) {
            current += c;
            if (c == quote) {
                // A doubled quote such as 'it''s' stays inside the literal, so only a single
                // closing quote ends it.
                if (i + 1 < script.size() && script[i + 1] == quote) {
                    current += script[++i]; // doubled quote inside a literal
                } else {
                    inQuote = false;
                }
            }
            continue;
        }
        // Outside quotes, "--" drops the rest of the line. The newline is kept so the words on
        // either side do not run together.
        if (c == QLatin1Char('-') && i + 1 < script.size() && script[i + 1] == QLatin1Char('-')) {
            while (i < script.size() && script[i] != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        // Either quote character opens a literal, and only the same character closes it; a
        // semicolon inside a literal therefore does not split the statement.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            inQuote = true;
            quote = c;
            current += c;
            continue;
        }
        // Blank pieces are dropped: "a; ;b" gives two statements, "a" and "b".
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

bool runScript(Database& db, const QString& script, QString* error)
{
    Transaction t(db);
    if (!t.isActive()) {
        if (error)
            *error = db.errorText();
        return false;
    }
    for (const QString& statement : splitStatements(script)) {
        // The error message names the failing statement, cut to its first 200 characters.
        if (!db.exec(statement)) {
            if (error)
                *error = db.errorText() + QStringLiteral("\nin: ") + statement.left(200);
            return false;
        }
    }
    // A commit that fails is reported in the same way as a failing statement.
    if (!t.commit()) {
        if (error)
            *error = db.errorText();
        return false;
    }
    return true;
}

} // namespace fluvo::scenariodb
