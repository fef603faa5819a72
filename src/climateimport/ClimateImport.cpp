/*
 * Reads a comma- or tab-delimited climate text file into a review table of date, ETo and rainfall
 * texts, one row a day. ImportFile maps the settings' column numbers to roles and skips the lines
 * before StartRow. It rewrites a tab file into a temporary comma file, reads every line with its
 * byte offset, then parses the lines in order. It asks the user through dialogs about backward
 * dates, gaps and out-of-limit values, and fills missing days with zeros. Out-of-limit cells are
 * listed in FlaggedCells, which NextError and CorrectErrors walk; resolveValues replaces marked
 * cells in bulk. Progress goes out through the climate's events, with hooks.yield between reports.
 */
#include "climateimport/ClimateImport.h"

#include "localise/StringTable.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <algorithm>
#include <cmath>

namespace fluvo::climateimport {

namespace {

using platform::Answer;
using platform::Buttons;
using platform::Icon;

// Numbered strings of the import.
constexpr int kMsgRowCap = 728;
constexpr int kMsgAborted = 774;
constexpr int kMsgNoValidData = 775;
constexpr int kMsgDateFormat = 776;
constexpr int kMsgKeepLoaded = 777;
constexpr int kMsgOutOfRange = 778;
constexpr int kMsgOver100 = 779;
constexpr int kMsgGap = 780;
constexpr int kMsgDateBefore = 781;
constexpr int kMsgLoading = 768;

// Roles of the columns of a line.
constexpr int kRoleIgnored = 0;
constexpr int kRoleDay = 1;
constexpr int kRoleMonth = 2;
constexpr int kRoleYear = 3;
constexpr int kRoleRainfall = 4;
constexpr int kRoleEt = 5;
constexpr int kRoleDate = 6;

// A gap of this many days or more between two lines is taken as a date error, not missing days.
constexpr int kLargestGap = 500;

// The message is the numbered string with suffix appended, such as the start row and a full stop,
// or a file line number.
void show(const ImportHooks& hooks, int number, const QString& suffix, Icon icon)
{
    platform::dialogs().message(hooks.parent, localise::numberedString(number) + suffix, state::kProgramTitle,
                                icon);
}

// True when the user answers yes; the callers abandon the import or go on depending on it.
bool ask(const ImportHooks& hooks, int number)
{
    return platform::dialogs().askYesNo(hooks.parent, localise::numberedString(number), state::kProgramTitle);
}

// Splits a comma-separated line into values: double quotes removed, blanks around values dropped.
QStringList splitCommaLine(const QString& line)
{
    // A double quote toggles quoted mode and is itself dropped, so a comma between quotes stays in
    // its value: "1,5", 2 gives the values 1,5 and 2.
    QStringList values;
    QString current;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u',' && !quoted) {
            values.append(current.trimmed());
            current.clear();
        } else {
            current.append(c);
        }
    }
    // The last value is appended even when empty, so "a," gives two values and an empty line gives
    // one empty value.
    values.append(current.trimmed());
    return values;
}

// A line with nothing in any of its values: blank, or only commas, quotes and blanks.
bool isEmptyLine(const QString& line)
{
    const QStringList values = splitCommaLine(line);
    return std::all_of(values.cbegin(), values.cend(), [](const QString& v) { return v.isEmpty(); });
}

// A tab-delimited line as the comma-separated line of NumberOfColumns quoted values that the
// day-line reading takes; nothing for a line without a tab. At the N-th tab the rest of the line
// is dropped, and the last field kept always fills the last column.
std::optional<QByteArray> convertTabLine(const QString& line, int columns)
{
    // A line without a tab gives nothing, and ImportFile then writes nothing for it, so such lines
    // vanish from a tab-delimited import.
    if (!line.contains(u'\t'))
        return std::nullopt;
    QStringList fields = line.split(u'\t');
    if (fields.size() > columns)
        fields = fields.mid(0, columns);
    // Fields past the last are dropped and the middle columns of a short line stay empty. With 4
    // columns, "a<tab>b" becomes a, empty, empty, b, because the final field always goes to the
    // last column.
    QStringList out(columns);
    for (qsizetype i = 0; i + 1 < fields.size(); ++i)
        out[i] = fields[i];
    out[columns - 1] = fields.last();
    QByteArray bytes;
    for (int i = 0; i < columns; ++i) {
        if (i > 0)
            bytes.append(',');
        QString v = out[i];
        // Quotes inside a field are removed so the wrapping quotes stay balanced; a comma in the
        // field then stays inside its quoted value when splitCommaLine reads it back.
        v.remove(u'"');
        bytes.append('"').append(v.toUtf8()).append('"');
    }
    // The line end is stripped again when ImportFile reads the temporary file.
    bytes.append("\r\n");
    return bytes;
}

int monthNumber(const QString& text)
{
    // A numeric text is returned as it stands, even outside 1 to 12; dateFromParts rejects it
    // afterwards.
    bool ok = false;
    const int m = text.toInt(&ok);
    if (ok)
        return m;
    // Otherwise the text is compared, ignoring case, with the platform's abbreviations for months
    // 1 to 12; 0 means no match, which dateFromParts also rejects.
    for (int i = 1; i <= 12; ++i)
        if (text.compare(QLatin1String(platform::monthAbbreviation(i)), Qt::CaseInsensitive) == 0)
            return i;
    return 0;
}

std::optional<int> dateFromParts(int year, int month, int day)
{
    // The year must have 3 or 4 digits (100 to 9999), and the day must lie within its month as
    // platform::daysInMonth gives it.
    if (month < 1 || month > 12 || year < 100 || year > 9999 || day < 1 ||
        day > platform::daysInMonth(year, month))
        return std::nullopt;
    return platform::serialFromYmd(year, month, day);
}

// One line of the input without its line end, with the byte offset used for progress and for the
// 10% test on lines without a date.
struct Line
{
    QString text;
    qint64 endPosition = 0; //!< bytes of the file read once this line has been read
};

} // namespace

std::optional<double> importNumber(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (const QChar c : t)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok); // QString::toDouble reads the C locale whatever the user's locale
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<int> importDate(const QString& text)
{
    const QString t = text.trimmed();
    // A text of 8 characters that passes importNumber is split 4, 2, 2 as year, month and day.
    if (t.size() == 8 && importNumber(t)) // yyyymmdd
        return dateFromParts(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt());
    QStringList p;
    // The separator used is the first one, tried in the order '/', '-', '.', that occurs exactly
    // twice; otherwise p stays empty and the text is refused.
    for (const QChar sep : {u'/', u'-', u'.'}) {
        if (t.count(sep) == 2) {
            p = t.split(sep);
            break;
        }
    }
    if (p.size() != 3)
        return std::nullopt;
    for (QString& s : p)
        s = s.trimmed();
    // A four-character first part means year first; the parts are passed in day, month, year
    // order.
    if (p[0].size() == 4) // yyyy-mm-dd
        return importDate(p[2], p[1], p[0]);
    // Otherwise the year must be the last part and have four characters, so two-digit years are
    // refused in the one-column format.
    if (p[2].size() != 4)
        return std::nullopt;
    return importDate(p[0], p[1], p[2]);
}

std::optional<int> importDate(const QString& day, const QString& month, const QString& year)
{
    // Day and year must be whole numbers; the month goes through monthNumber, so it may be a
    // number or an abbreviation.
    bool okDay = false;
    bool okYear = false;
    const int d = day.trimmed().toInt(&okDay);
    const int y = year.trimmed().toInt(&okYear);
    const int m = monthNumber(month.trimmed());
    if (!okDay || !okYear)
        return std::nullopt;
    return dateFromParts(y, m, d);
}

bool valueWithinLimits(const QString& text, int column, const scenariodb::ClimateImportSettings& settings)
{
    // An empty or non-numeric text fails the limits, which is how ImportFile marks such cells red.
    const auto v = importNumber(text);
    if (!v)
        return false;
    const float value = static_cast<float>(*v);
    // Column 1 is ETo and is checked against ETMin..ETMax; any other column is rainfall, checked
    // against 0..RainfallMax. Both comparisons are in float, with the ends included.
    if (column == 1)
        return value >= static_cast<float>(settings.ETMin) && value <= static_cast<float>(settings.ETMax);
    return value >= 0.0f && value <= static_cast<float>(settings.RainfallMax);
}

std::optional<int> ImportTable::NextError(int Row, int& Col) const
{
    // Entries resolved by CorrectErrors hold row 0 and are skipped by the row > 0 test. Because
    // the list is in increasing row order, the first match is the nearest pending cell at or after
    // Row.
    for (const FlaggedCell& cell : FlaggedCells) {
        if (cell.row >= Row && cell.row > 0) {
            Col = cell.column;
            return cell.row;
        }
    }
    return std::nullopt;
}

void ImportTable::CorrectErrors(int Row)
{
    // Only the first pending entry at or after Row is cleared, so a row with both cells red needs
    // two calls.
    for (FlaggedCell& cell : FlaggedCells) {
        if (cell.row >= Row && cell.row > 0) {
            cell.row = 0;
            return;
        }
    }
}

std::vector<model::ClimateDay> ImportTable::climateDays() const
{
    // The row texts go out as they stand; the marks are not carried over.
    std::vector<model::ClimateDay> days;
    days.reserve(rows.size());
    for (const ReviewRow& r : rows)
        days.push_back({r.date.toStdString(), r.et.toStdString(), r.rainfall.toStdString()});
    return days;
}

ImportTable ImportTable::fromSeries(const model::Climate& climate)
{
    ImportTable table;
    table.rows.reserve(climate.DayTable().size());
    for (const model::ClimateDay& d : climate.DayTable())
        table.rows.push_back({QString::fromStdString(d.date), QString::fromStdString(d.et),
                              QString::fromStdString(d.rainfall)});
    return table;
}

int resolveValues(ImportTable& table, ReviewCounts& counts, bool Exceed, bool Add, float ETValue,
                  float RainfallValue, const std::function<bool(int row)>& beforeRow)
{
    // last is set for every row visited, whether or not anything in it changed.
    int last = 0;
    for (int r = 1; r <= table.rowCount(); ++r) {
        // When beforeRow refuses row r, nothing in that row is changed and last still names the
        // row before it.
        if (beforeRow && !beforeRow(r))
            break;
        ReviewRow& row = table.row(r);
        for (int column = 1; column <= 2; ++column) {
            const float value = column == 1 ? ETValue : RainfallValue;
            CellMark& mark = row.mark(column);
            // A cell is changed only when its mark is one of the targeted kinds; other cells are
            // passed over by the continue.
            if (Exceed && mark == CellMark::Limit) {
                --counts.LimitErrors;
            } else if (Add && mark == CellMark::Added) {
                --counts.AddErrors;
            } else {
                continue;
            }
            row.text(column) = QString::fromStdString(model::formatClimateValue(value));
            mark = CellMark::Resolved;
        }
        last = r;
        // The loop stops once each targeted count is at or below zero; a kind not targeted does
        // not hold the loop open. With Exceed set and LimitErrors 2, it stops at the row holding
        // the second red cell.
        if ((counts.LimitErrors <= 0 || !Exceed) && (counts.AddErrors <= 0 || !Add))
            break;
    }
    return last;
}

std::optional<ImportTable> ImportFile(model::Climate& climate, const QString& FileName,
                                      const scenariodb::ClimateImportSettings& settings,
                                      const ImportHooks& hooks)
{
    // The counts are cleared first, so an import that fails before any line leaves zeros rather
    // than the previous import's counts.
    climate.LimitErrorCount = 0;
    climate.AddedValueCount = 0;
    ImportTable table;

    // roles is indexed by column number from 1 to columns; index 0 is unused and columns without a
    // role stay kRoleIgnored.
    const int columns = std::clamp(settings.NumberOfColumns, 1, 20);
    std::vector<int> roles(static_cast<size_t>(columns) + 1, kRoleIgnored);
    // Column numbers outside 1..columns are ignored, so their data is never read. Because ETo is
    // set last, it takes a column that rainfall or a date part also names.
    auto setRole = [&](int column, int role) {
        if (column >= 1 && column <= columns)
            roles[static_cast<size_t>(column)] = role;
    };
    if (settings.DateOneColumn) {
        setRole(settings.DateColumn1, kRoleDate);
    } else {
        setRole(settings.DateColumn1, kRoleDay);
        setRole(settings.DateColumn2, kRoleMonth);
        setRole(settings.DateColumn3, kRoleYear);
    }
    setRole(settings.RainfallColumn, kRoleRainfall);
    setRole(settings.ETColumn, kRoleEt);

    const auto& events = climate.events;
    auto stopProgress = [&] {
        if (events.StopProgressBar)
            events.StopProgressBar();
    };

    QFile file(FileName);
    // The progress bar has not been started yet, so this failure needs no stopProgress.
    if (!file.open(QIODevice::ReadOnly)) {
        show(hooks, kMsgAborted, {}, Icon::Warning);
        return std::nullopt;
    }
    if (events.StartProgressBar)
        events.StartProgressBar(localise::numberedString(kMsgLoading).toStdString(), true);
    if (hooks.yield)
        hooks.yield();

    // StartRow 1 skips nothing and StartRow 3 skips two lines; the skipping happens on the
    // original file, before any tab conversion.
    for (int i = 1; i < settings.StartRow && !file.atEnd(); ++i)
        file.readLine();

    // A tab-delimited file is first rewritten as comma-separated values in a temporary file of
    // the system's temporary folder, removed again on every way out of the import.
    QTemporaryFile temporary(QDir::tempPath() + QStringLiteral("/Fluvo_Temp_file_XXXXXX"));
    QIODevice* input = &file;
    // Deliminator 2 selects the tab path; every other value reads the file as comma-separated.
    if (settings.Deliminator == 2) {
        if (!temporary.open()) {
            stopProgress();
            show(hooks, kMsgAborted, {}, Icon::Warning);
            return std::nullopt;
        }
        while (!file.atEnd()) {
            QString line = QString::fromLatin1(file.readLine());
            while (line.endsWith(u'\n') || line.endsWith(u'\r'))
                line.chop(1);
            if (const auto converted = convertTabLine(line, columns))
                temporary.write(*converted);
        }
        file.close();
        // The rewritten text is read from its start; input now points at the temporary file, whose
        // size drives the progress.
        temporary.seek(0);
        input = &temporary;
    }

    std::vector<Line> lines;
    // The length is at least 1, so the percentage and the 10% test never divide by or compare
    // against zero for an empty file.
    const qint64 length = std::max<qint64>(1, input->size());
    while (!input->atEnd()) {
        QString text = QString::fromLatin1(input->readLine());
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        // The position after readLine is the number of bytes consumed up to and including this
        // line.
        lines.push_back({text, input->pos()});
    }
    // Empty lines after the last day end the file (editors and spreadsheets often leave some);
    // an empty line between days is a line without a date like any other.
    while (!lines.empty() && isEmptyLine(lines.back().text))
        lines.pop_back();

    // r is the grid row of the current line and includes the rows added for missing days;
    // rows.size() is kept equal to r.
    int r = 0;
    int lastPercent = 0;
    bool asked778 = false;
    bool asked779 = false;
    // century stays -1 until the first row sets it from a two-digit year; while it is -1,
    // two-digit years are not shifted by it.
    int century = -1;
    std::optional<int> previousDate;
    bool endOfFile = true;
    // This turns a grid row back into a file line by taking off the added days (two cells each).
    // With StartRow 2, r 10 and AddedValueCount 6, it gives 2 + 10 - 1 - 3 = 8.
    auto fileLine = [&] { return settings.StartRow + r - 1 - table.AddedValueCount / 2; };
    // The progress bar is stopped and the counts reached so far are copied to the climate before
    // nothing is returned.
    auto abandon = [&]() -> std::optional<ImportTable> {
        stopProgress();
        climate.LimitErrorCount = table.LimitErrorCount;
        climate.AddedValueCount = table.AddedValueCount;
        return std::nullopt;
    };

    for (const Line& line : lines) {
        // The cap is checked before a row is added. endOfFile false keeps the rows read so far,
        // even fewer than two.
        if (r >= kMaxImportRows) {
            show(hooks, kMsgRowCap, {}, Icon::Information);
            endOfFile = false;
            break;
        }
        ++r;
        // A blank row is added first and filled below, or reused for the first missing day of a
        // gap.
        table.rows.emplace_back();

        QStringList values = splitCommaLine(line.text);
        // Short lines are padded with empty values so each role's column has a value, which then
        // fails the date or limit checks.
        while (values.size() < columns)
            values.append(QString());
        QString dateText, dayText, monthText, yearText, rainText, etText;
        for (int c = 1; c <= columns; ++c) {
            const QString& v = values[c - 1];
            switch (roles[static_cast<size_t>(c)]) {
            case kRoleDate:
                dateText = v;
                break;
            case kRoleDay:
                dayText = v;
                break;
            case kRoleMonth:
                monthText = v;
                break;
            case kRoleYear:
                yearText = v;
                break;
            case kRoleRainfall:
                rainText = v;
                break;
            case kRoleEt:
                etText = v;
                break;
            default:
                break;
            }
        }

        std::optional<int> date;
        if (settings.DateOneColumn) {
            date = importDate(dateText);
        } else {
            bool okYear = false;
            int year = yearText.toInt(&okYear);
            // On the first row a two-digit year of 51 or more is put in century 19, and one below
            // 51 in century 20. On later rows the century goes up by one when the previous date's
            // last two digits exceed this year's, for example 99 followed by 00.
            if (okYear && yearText.size() == 2) {
                if (r == 1)
                    century = year >= 51 ? 19 : 20;
                else if (century >= 0 && previousDate && platform::yearOf(*previousDate) % 100 > year)
                    ++century;
                if (century >= 0)
                    year += century * 100;
            }
            // A year still below 1900 gets 1900 added, so a two-digit 85 read without a century
            // becomes 1985.
            if (okYear && year < 1900)
                year += 1900;
            if (okYear)
                date = importDate(dayText, monthText, QString::number(year));
        }

        if (!date) {
            // A first line without a date ends the import with the start row in the message.
            if (r == 1) {
                show(hooks, kMsgNoValidData, QString::number(settings.StartRow) + u'.', Icon::Warning);
                return abandon();
            }
            // Once at least 100 rows are read and this line ends at or past a tenth of the file,
            // the user may keep what was read. For example, with a length of 50000 and an
            // endPosition of 6000, 60000 >= 50000. On yes, the blank row is dropped and reading
            // stops without the fewer-than-two-rows check.
            if (line.endPosition * 10 >= length && r >= 100) {
                if (ask(hooks, kMsgKeepLoaded)) {
                    table.rows.pop_back();
                    endOfFile = false;
                    break;
                }
                return abandon();
            }
            show(hooks, kMsgDateFormat, QString::number(fileLine()), Icon::Warning);
            return abandon();
        }

        if (previousDate) {
            const int P = *previousDate;
            const int D = *date;
            // A date not after the previous one either aborts the import or, on yes, drops this
            // line's row. previousDate is left unchanged, so the next line is compared with the
            // last accepted date.
            if (D <= P) {
                if (!ask(hooks, kMsgDateBefore)) {
                    show(hooks, kMsgAborted, {}, Icon::Warning);
                    return abandon();
                }
                table.rows.pop_back();
                --r;
                continue;
            }
            // A gap of kLargestGap days or more is reported as a date error at this line rather
            // than filled.
            if (D >= P + kLargestGap) {
                show(hooks, kMsgDateFormat, QString::number(fileLine()), Icon::Warning);
                return abandon();
            }
            // A gap of 2 to 499 days is filled on yes. With D = P + 3, days P+1 and P+2 each get a
            // row of zeros marked Added, r grows by 2, AddedValueCount grows by 4, and the line's
            // own values go into the last blank row.
            if (D > P + 1) {
                if (!ask(hooks, kMsgGap)) {
                    show(hooks, kMsgAborted, {}, Icon::Warning);
                    return abandon();
                }
                for (int missing = P + 1; missing < D; ++missing) {
                    // The blank row already added for this line takes the missing day, and a new
                    // blank row follows for the next one.
                    ReviewRow& added = table.row(r);
                    added.date = QString::fromStdString(platform::formatDdMmmYyyy(missing));
                    added.et = QStringLiteral("0");
                    added.rainfall = QStringLiteral("0");
                    added.etMark = CellMark::Added;
                    added.rainfallMark = CellMark::Added;
                    table.AddedValueCount += 2;
                    ++r;
                    table.rows.emplace_back();
                }
            }
        }
        previousDate = date;

        ReviewRow& row = table.row(r);
        row.date = QString::fromStdString(platform::formatDdMmmYyyy(*date));
        row.et = etText;
        row.rainfall = rainText;
        // Each failing cell is marked Limit, counted and listed with its grid row; r only grows
        // while cells are listed, so FlaggedCells stays in increasing row order.
        for (int column = 1; column <= 2; ++column) {
            if (!valueWithinLimits(row.text(column), column, settings)) {
                row.mark(column) = CellMark::Limit;
                ++table.LimitErrorCount;
                table.FlaggedCells.push_back({column, r});
            }
        }

        // Progress is the share of input bytes consumed, reported only when it has risen by at
        // least 5 points since the last report.
        const int percent = static_cast<int>(line.endPosition * 100 / length);
        if (percent >= lastPercent + 5) {
            lastPercent = percent;
            if (events.PercentDone)
                events.PercentDone(percent);
            if (hooks.yield)
                hooks.yield();
        }

        // The first red cell prompts one question, and passing 100 red cells prompts the second;
        // each is asked at most once, and no abandons the import.
        if (table.LimitErrorCount >= 1 && !asked778) {
            asked778 = true;
            if (!ask(hooks, kMsgOutOfRange))
                return abandon();
        } else if (table.LimitErrorCount > 100 && !asked779) {
            asked779 = true;
            if (!ask(hooks, kMsgOver100))
                return abandon();
        }

        // bStopLoad is read after each line and cleared again, so it does not also stop the next
        // import.
        if (climate.bStopLoad) {
            show(hooks, kMsgAborted, {}, Icon::Warning);
            climate.bStopLoad = false;
            return abandon();
        }
    }

    stopProgress();
    // Rows at the end that have no date are removed before the counts are handed back.
    while (!table.rows.empty() && table.rows.back().date.isEmpty())
        table.rows.pop_back();
    climate.LimitErrorCount = table.LimitErrorCount;
    climate.AddedValueCount = table.AddedValueCount;
    // Only a read that reached the end of the input with fewer than two rows is refused; a stop by
    // the row cap or by keeping the loaded rows returns what it has.
    if (endOfFile && table.rowCount() < 2) {
        show(hooks, kMsgAborted, {}, Icon::Warning);
        return std::nullopt;
    }
    return table;
}

} // namespace fluvo::climateimport
