#pragma once
// Fluvo's numbered strings: one table of texts keyed by number, looked up at an offset so that the
// interface language can be changed.
//
// String n of the language at offset L is table entry n + L. The language at offset 0 is built in
// (strings.tsv, compiled into the program as a resource); another language is added by appending its
// entries, already offset, to that file or by merging a table of them at start-up
// (StringTable::mergeIntoProgramTable).

#include <QHash>
#include <QString>

#include <optional>

class QIODevice;

namespace fluvo::localise {

class StringTable
{
public:
    //! The program's own table (built in, plus any language merged by mergeIntoProgramTable);
    //! loaded once, on first use.
    static const StringTable& builtIn();
    //! Adds another language's entries (numbers already offset) to the program's table.
    static void mergeIntoProgramTable(const StringTable& other);

    //! Reads "number<TAB>text" lines; a first line "number<TAB>text" is a heading. In the text, "\t",
    //! "\n" and "\\" stand for a tab, a line break and a backslash. Lines that do not start with a
    //! number are skipped.
    static StringTable fromTsv(QIODevice& device);
    static StringTable fromTsv(const QByteArray& utf8);

    //! The text of table entry number, nothing when the table has none.
    std::optional<QString> find(int number) const;
    bool contains(int number) const { return m_texts.contains(number); }
    int size() const { return static_cast<int>(m_texts.size()); }
    QList<int> numbers() const;

    void insert(int number, const QString& text) { m_texts.insert(number, text); }
    //! Adds (or replaces) every entry of other.
    void merge(const StringTable& other);

private:
    QHash<int, QString> m_texts;
};

//! The offset of the language in use (`intLanguage`, preference "Language"); 0 until the shell
//! sets it from the preferences at start-up.
int languageOffset();
void setLanguageOffset(int intLanguage);

//! Table entry number itself (no offset), or the empty text when the table has none.
QString LoadResString(int number);

//! Numbered string number of the language in use: entry number + `intLanguage`; empty when missing.
//! Every message, title and caption given by number is loaded through this.
QString numberedString(int number);

//! As numberedString, but tells a missing string apart (for callers that treat it as an error).
std::optional<QString> findNumberedString(int number);

} // namespace fluvo::localise
