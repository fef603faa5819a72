// The results text forms: the CSV export, and the imports of the export's own layout, the
// earlier new-style CSV layout, the old-style CSV layout and the old fixed-width ".bal" layout.

#include "platform/core/AtomicFile.h"
#include "results/ColumnFormats.h"
#include "results/CsvFields.h"
#include "results/NumberText.h"
#include "results/Results.h"
#include "results/ResultsText.h"

#include <QFile>

#include <map>

namespace fluvo::results {

namespace {

//! The set's mode mask from its description: entries "True" exactly switch a process off.
int entryModeMask(const std::array<QString, Results::kEntries + 1>& e)
{
    // Only the exact text "True" sets a bit. "true", "False" or an empty entry leaves that process
    // on, so the mask of an empty description is 0.
    return (e[entry::IrrigationOff] == QLatin1String("True") ? kModeIrrigation : 0) |
           (e[entry::DrainageOff] == QLatin1String("True") ? kModeDrainage : 0) |
           (e[entry::SalinityOff] == QLatin1String("True") ? kModeSalinity : 0);
}

//! Headings of the description entries in the first line of an export: entries 1..10 are headed
//! by strings 914..923, the dates and the modes by strings of their own.
constexpr int kEntryHeadingBase = 913;
const std::map<int, int>& entryOfHeading()
{
    static const std::map<int, int> map = [] {
        std::map<int, int> m;
        for (int e = entry::RunName; e <= entry::Plan3Name; ++e)
            m[kEntryHeadingBase + e] = e;
        m[1000] = entry::StartDate;
        m[1001] = entry::FinishDate;
        m[1003] = entry::IrrigationOff;
        m[1004] = entry::DrainageOff;
        m[1005] = entry::SalinityOff;
        return m;
    }();
    return map;
}

//! Entries of the description that an export leaves out under the set's mode mask.
bool entryLeftOut(int e, bool irrigationOff, bool drainageOff)
{
    // Drainage off drops only the drainage name, and irrigation off drops the three plan names.
    // The crop names are always kept.
    if (e == entry::DrainageName)
        return drainageOff;
    if (e == entry::Plan1Name || e == entry::Plan2Name || e == entry::Plan3Name)
        return irrigationOff;
    return false;
}

// A field counts as the run-name heading in either its resultsText or its builtInText wording, so
// both forms of the heading are recognised.
bool isScenariosHeading(const QString& field)
{
    const int heading = kEntryHeadingBase + entry::RunName;
    return field == resultsText(heading) || field == builtInText(heading);
}

//! The file's bytes; on failure why the file could not be opened, as the system words it.
ResultsFileOutcome readWholeFile(const QString& path, QByteArray& bytes)
{
    // On a failed open, bytes is left as it was. The imports then work on the whole file in
    // memory.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ResultsFileOutcome::failure(file.errorString());
    bytes = file.readAll();
    return ResultsFileOutcome::success();
}

//! The load's own message, and on a line of its own what the file holds wrong.
QString loadRefusal(const QString& problem)
{
    return resultsText(2475) + QLatin1Char('\n') + problem;
}

ResultsFileOutcome failWith(const QString& text)
{
    return ResultsFileOutcome::failure(text);
}

} // namespace

bool Results::writeResultsCSV(QIODevice& device)
{
    const int mask = entryModeMask(m_inputSummary);
    const bool irrigationOff = mask & kModeIrrigation;
    const bool drainageOff = mask & kModeDrainage;
    // The three salinity values are written only when the entry reads exactly "False". An entry
    // that is neither "True" nor "False" leaves the salinity columns in (mask bit clear) but these
    // values out.
    const bool salinityOn = m_inputSummary[entry::SalinityOff] == QLatin1String("False");
    CsvLineWriter line;
    QByteArray out;
    // Lines 1 and 2: the description, headings above their entries.
    for (int e = entry::RunName; e <= entry::Plan3Name; ++e)
        if (!entryLeftOut(e, irrigationOff, drainageOff))
            line.text(resultsText(kEntryHeadingBase + e));
    for (int s : {1000, 1001, 1003, 1004, 1005})
        line.text(resultsText(s));
    out += line.finish();
    for (int e :
         {entry::RunName, entry::SoilName, entry::DrainageName, entry::ClimateFile, entry::Crop1Name,
          entry::Plan1Name, entry::Crop2Name, entry::Plan2Name, entry::Crop3Name, entry::Plan3Name,
          entry::StartDate, entry::FinishDate, entry::IrrigationOff, entry::DrainageOff, entry::SalinityOff})
        if (!entryLeftOut(e, irrigationOff, drainageOff))
            line.text(m_inputSummary[e]);
    out += line.finish();
    // The empty third line, together with at least seven lines, is what the import takes as the
    // mark of this layout.
    out += "\r\n";
    // Lines 4 and 5: the initial conditions.
    line.text(resultsText(1021));
    line.text(resultsText(1022));
    if (salinityOn) {
        for (int s = 1023; s <= 1025; ++s)
            line.text(resultsText(s));
    }
    out += line.finish();
    line.text(m_inputSummary[entry::InitialDeficit]);
    line.text(m_inputSummary[entry::InitialWaterTable]);
    if (salinityOn) {
        line.number(m_runSettings.InitialECeRootzone);
        line.number(m_runSettings.InitialECeSaturatedZone);
        line.number(m_runSettings.InitialECeGroundwater);
    }
    out += line.finish();
    out += "\r\n";
    // Line 7: the column headings.
    // A left-out last column keeps its place as a blank field.
    line.text(resultsText(daily::kHeadingBase + daily::Date));
    for (int c = daily::kFirstValue; c < daily::kCount; ++c)
        if (!dailyColumnExcluded(c, mask))
            line.text(resultsText(daily::kHeadingBase + c));
    // The import expects this field too. It consumes the field without parsing it when the column
    // is excluded.
    line.text(dailyColumnExcluded(daily::kCount, mask) ? QStringLiteral(" ")
                                                       : resultsText(daily::kHeadingBase + daily::kCount));
    out += line.finish();
    // The whole heading block goes out in one write, and a short write ends the export with false.
    if (device.write(out) != out.size())
        return false;
    // The days.
    const std::int32_t n = rows();
    std::int32_t last = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
        line.number(value(j, daily::Date));
        for (int c = daily::kFirstValue; c < daily::kCount; ++c)
            if (!dailyColumnExcluded(c, mask))
                line.number(value(j, c));
        if (dailyColumnExcluded(daily::kCount, mask))
            line.text(QStringLiteral(" "));
        else
            line.number(value(j, daily::kCount));
        const QByteArray bytes = line.finish();
        if (device.write(bytes) != bytes.size())
            return false;
        // The percent is computed in 64 bits so that j × 100 cannot overflow. A signal is sent
        // only at each new step of 10: with n = 50, j = 5 gives 10 and j = 10 gives 20. With no
        // rows the loop never divides.
        const auto p = static_cast<std::int32_t>(static_cast<std::int64_t>(j) * 100 / n);
        if (p >= last + 10) {
            last = p;
            emit PercentDone(p);
        }
    }
    return true;
}

ResultsFileOutcome Results::ExportResultsCSV(const QString& NameFile, const QString& NamePath)
{
    emit StartProgressBar(resultsText(2470), true);
    // The stop signal is sent whether the atomic write succeeded or not.
    const bool ok = platform::writeFileAtomically(
        NamePath + NameFile, [this](QIODevice& device) { return writeResultsCSV(device); });
    emit StopProgressBar();
    // reported raises the file error with kExportFailed before handing the failure back.
    if (!ok)
        return reported(ResultsFileOutcome::failure(resultsText(2476), kExportFailed));
    return ResultsFileOutcome::success();
}

ResultsFileOutcome Results::ImportResultsCSV(const QString& NameFile, const QString& NamePath)
{
    emit StartProgressBar(resultsText(2472), true);
    QByteArray bytes;
    if (ResultsFileOutcome read = readWholeFile(NamePath + NameFile, bytes); !read)
        return read;
    // The description is cleared before either layout is read, so no entry of an earlier set
    // survives into this one.
    m_inputSummary = {};
    // The heading is the first field as the field reader sees it (blank lines before it
    // skipped), exactly as the old-style import tests it, so that neither hands a file back.
    if (!isScenariosHeading(CsvReader(bytes).readField())) {
        emit StopProgressBar();
        return ImportOldResultsCSV(NameFile, NamePath);
    }
    QStringList lines = splitLines(bytes);
    // Leading blank lines are dropped, so the fixed line positions below count from the first line
    // with text.
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    const QStringList head = lines.isEmpty() ? QStringList() : splitCsvLine(lines[0]);
    // Seven or more lines with an empty third line mark the export layout. Anything else is read
    // as the earlier field stream.
    const bool exportLayout = lines.size() >= 7 && lines[2].trimmed().isEmpty();
    std::vector<std::vector<float>> dayRows;
    if (exportLayout) {
        // The export's own layout: the headings of line 1 name the entries of line 2.
        const QStringList values = splitCsvLine(lines[1]);
        // Headings and entries are paired by position, so a different field count means they
        // cannot be matched.
        if (values.size() != head.size())
            return failWith(QStringLiteral("The description lines do not match."));
        for (qsizetype i = 0; i < head.size(); ++i) {
            for (const auto& [number, e] : entryOfHeading()) {
                if (head[i] == resultsText(number) || head[i] == builtInText(number)) {
                    m_inputSummary[e] = values[i];
                    break;
                }
            }
        }
        const QStringList initial = splitCsvLine(lines[4]);
        if (initial.size() >= 2) {
            m_inputSummary[entry::InitialDeficit] = initial[0];
            m_inputSummary[entry::InitialWaterTable] = initial[1];
        }
        if (initial.size() >= 5) {
            m_runSettings.InitialECeRootzone = static_cast<float>(parseNumber(initial[2]).value_or(0.0));
            m_runSettings.InitialECeSaturatedZone = static_cast<float>(parseNumber(initial[3]).value_or(0.0));
            m_runSettings.InitialECeGroundwater = static_cast<float>(parseNumber(initial[4]).value_or(0.0));
        }
        // Sets always carry their operation modes; a file without them had every process on.
        for (int e : {entry::IrrigationOff, entry::DrainageOff, entry::SalinityOff})
            if (!toBoolean(m_inputSummary[e]))
                m_inputSummary[e] = boolText(false);
        // toBoolean fails only for an empty or unreadable entry, and only those were set to false
        // above. Modes that are missing therefore count as processes on when the mask is built.
        const int mask = entryModeMask(m_inputSummary);
        // Day lines start at the eighth line, below the column headings. Empty lines are skipped,
        // and every other line must give a whole row.
        for (qsizetype l = 7; l < lines.size(); ++l) {
            const QStringList f = splitCsvLine(lines[l]);
            if (f.isEmpty())
                continue;
            std::vector<float> row(daily::kCount + 1, 0.0f);
            qsizetype k = 0;
            // next consumes one field per column in file order. An excluded column's field is
            // passed over unread, so the blank last field of the export is accepted. Running out
            // of fields, or a field that is not a number, fails the line.
            auto next = [&](int column, bool excluded) -> bool {
                if (k >= f.size())
                    return false;
                const QString& field = f[k++];
                if (excluded)
                    return true;
                const auto v = parseNumber(field);
                if (!v)
                    return false;
                row[static_cast<size_t>(column)] = static_cast<float>(*v);
                return true;
            };
            bool ok = next(daily::Date, false);
            for (int c = daily::kFirstValue; c < daily::kCount && ok; ++c)
                if (!dailyColumnExcluded(c, mask))
                    ok = next(c, false);
            if (ok)
                ok = next(daily::kCount, dailyColumnExcluded(daily::kCount, mask));
            if (!ok)
                return failWith(QStringLiteral("Line %1 does not hold a day of results.").arg(l + 1));
            dayRows.push_back(std::move(row));
        }
    } else {
        // The earlier layout, read as a stream of fields: 12 headings, entries 1..12 (the run's
        // name to its finish date), 12 more headings, then the days' 29 numbers each.
        CsvReader reader(bytes);
        // The reader counts fields across line ends, so a missing field shifts every later value.
        for (int i = 1; i <= 12; ++i)
            reader.readField();
        for (int e = entry::RunName; e <= entry::FinishDate; ++e)
            m_inputSummary[e] = reader.readField();
        for (int i = 0; i < 12; ++i)
            reader.readField();
        // This layout carries no modes, so all three processes are recorded as on.
        for (int e : {entry::IrrigationOff, entry::DrainageOff, entry::SalinityOff})
            m_inputSummary[e] = boolText(false);
        const std::int32_t days = ResultsLength();
        // The day count comes from the two dates just read. A count outside 1 to 10,000,000 stops
        // the import before any row is read.
        if (days < 1 || days > 10000000)
            return failWith(QStringLiteral("The start and finish dates are not valid."));
        for (std::int32_t d = 0; d < days; ++d) {
            std::vector<float> row(daily::kCount + 1, 0.0f);
            for (int c = daily::Date; c <= daily::kCount; ++c) {
                const auto v = parseNumber(reader.readField());
                if (!v)
                    return failWith(QStringLiteral("Day %1 is not complete.").arg(d + 1));
                row[static_cast<size_t>(c)] = static_cast<float>(*v);
            }
            dayRows.push_back(std::move(row));
        }
    }
    // The check value is recomputed from the dates, so the imported set passes the header check
    // once it is saved. The run name becomes the set's file name.
    m_inputSummary[entry::CheckValue] =
        headerCheckText(m_inputSummary[entry::StartDate], m_inputSummary[entry::FinishDate]);
    if (m_fileName != m_inputSummary[entry::RunName])
        m_inputSummary[entry::RunName] = m_fileName;
    const std::int32_t days = ResultsLength();
    // Both layouts must give exactly one row per day between the dates. For example, dates
    // spanning 365 days with 364 rows fail here, before anything is resized.
    if (days < 1 || days != static_cast<std::int32_t>(dayRows.size()))
        return failWith(QStringLiteral("The file holds %1 days where its dates ask for %2.")
                            .arg(dayRows.size())
                            .arg(days));
    resizeDaily(days);
    std::int32_t last = 0;
    // cell is 1-based, so day i takes dayRows[i - 1]. Progress goes in steps of 10 as in the
    // export.
    for (std::int32_t i = 1; i <= days; ++i) {
        for (int c = daily::Date; c <= daily::kCount; ++c)
            cell(i, c) = dayRows[static_cast<size_t>(i - 1)][static_cast<size_t>(c)];
        const auto p = static_cast<std::int32_t>(static_cast<std::int64_t>(i) * 100 / days);
        if (p >= last + 10) {
            last = p;
            emit PercentDone(p);
        }
    }
    // No CSV layout holds period summaries, so the year, month and season tables and their counts
    // start empty.
    lngYears = lngMonths = lngSeasons = 0;
    m_years.clear();
    m_months.clear();
    m_seasons.clear();
    m_seasonInfo.clear();
    const auto start = parseDateOrSerial(m_inputSummary[entry::StartDate]);
    if (!start)
        return failWith(loadRefusal(QStringLiteral("The start date is not a date.")));
    // A refusal carries the load's own message above the problem found.
    if (const QString problem = tablesProblem(start); !problem.isEmpty())
        return failWith(loadRefusal(problem));
    m_runSettings.RunStartDate = *start;
    // An unreadable finish date leaves RunFinishDate as it was; only the start date is required.
    if (const auto finish = parseDateOrSerial(m_inputSummary[entry::FinishDate]))
        m_runSettings.RunFinishDate = *finish;
    SeasonalAvailable = false;
    emit StopProgressBar();
    // StopProgressBar is reached here only on success, and the table range then covers every row.
    setTableRangeAll();
    return ResultsFileOutcome::success();
}

namespace {

//! Finishes an import of the old layouts: the description from the rows read.
void describeImportedRows(std::array<QString, Results::kEntries + 1>& e, const QString& fileName, int first,
                          int last)
{
    // Clearing first means only the run name, the dates, the check value and the three modes are
    // filled in.
    e = {};
    e[entry::RunName] = fileName;
    e[entry::StartDate] = dateText(first);
    e[entry::FinishDate] = dateText(last);
    e[entry::CheckValue] = headerCheckText(e[entry::StartDate], e[entry::FinishDate]);
    // The old layouts hold every column: every process was on.
    e[entry::IrrigationOff] = e[entry::DrainageOff] = e[entry::SalinityOff] = boolText(false);
}

} // namespace

ResultsFileOutcome Results::finishOldImport(std::vector<float> table)
{
    emit StopProgressBar();
    // An empty table is refused before m_daily is touched.
    if (table.empty())
        return failWith(QStringLiteral("The file holds no days."));
    m_daily = std::move(table);
    m_years.clear();
    m_months.clear();
    m_seasons.clear();
    m_seasonInfo.clear();
    // If the rows fail the table check, m_daily is cleared, so the set holds no rows rather than
    // rows that failed.
    if (const QString problem = tablesProblem(); !problem.isEmpty()) {
        m_daily.clear();
        return failWith(loadRefusal(problem));
    }
    // The description's dates are taken from the first and last rows read.
    const std::int32_t first = dateAt(1);
    const std::int32_t last = dateAt(rows());
    describeImportedRows(m_inputSummary, m_fileName, first, last);
    m_runSettings.RunStartDate = first;
    m_runSettings.RunFinishDate = last;
    lngYears = lngMonths = lngSeasons = 0;
    SeasonalAvailable = false;
    setTableRangeAll();
    return ResultsFileOutcome::success();
}

ResultsFileOutcome Results::ImportOldResultsCSV(const QString& NameFile, const QString& NamePath)
{
    QByteArray bytes;
    if (ResultsFileOutcome read = readWholeFile(NamePath + NameFile, bytes); !read)
        return read;
    emit StartProgressBar(resultsText(2471), true);
    CsvReader reader(bytes);
    // A file with the run-name heading goes to ImportResultsCSV. That function applies the same
    // test and so reads the file itself.
    if (isScenariosHeading(reader.readField())) {
        emit StopProgressBar();
        return ImportResultsCSV(NameFile, NamePath);
    }
    // The first field was read above; fields 2 to 33 are the rest of the old heading block.
    for (int i = 2; i <= 33; ++i)
        reader.readField();
    std::vector<float> table;
    std::int32_t last = 0;
    const qsizetype length = std::max<qsizetype>(reader.size(), 1);
    while (!reader.atEnd()) {
        // The flat table holds daily::kCount floats per row, with column c at index c - 1 and the
        // date first.
        float row[daily::kCount] = {};
        const QString dateField = reader.readField();
        const auto date = parseDateOrSerial(dateField);
        // Any field that is not a date or a number ends the import with that field quoted, and the
        // rows already read are dropped.
        if (!date)
            return failWith(QStringLiteral("\"%1\" is not a date.").arg(dateField));
        row[daily::Date - 1] = static_cast<float>(*date);
        for (int c = daily::kFirstValue; c <= daily::kCount; ++c) {
            const QString field = reader.readField();
            const auto v = parseNumber(field);
            if (!v)
                return failWith(QStringLiteral("\"%1\" is not a number.").arg(field));
            row[c - 1] = static_cast<float>(*v);
        }
        table.insert(table.end(), row, row + daily::kCount);
        // The percent is taken from the bytes read: pos 5120 of 10240 gives 5120 / 128 = 40, then
        // 40 × 12800 = 512000, then / 10240 = 50. length is at least 1, so an empty file cannot
        // divide by zero.
        const auto p = static_cast<std::int32_t>((reader.pos() / 128) * 12800 / length);
        if (p >= last + 10) {
            last = p;
            emit PercentDone(p);
        }
    }
    return finishOldImport(std::move(table));
}

ResultsFileOutcome Results::ImportOldResultsBAL(const QString& NameFile, const QString& NamePath)
{
    QByteArray bytes;
    if (ResultsFileOutcome read = readWholeFile(NamePath + NameFile, bytes); !read)
        return read;
    emit StartProgressBar(resultsText(2471), true);
    CsvReader reader(bytes);
    // The first three fields are the heading. After them the reader is used line by line.
    for (int i = 1; i <= 3; ++i)
        reader.readField();
    std::vector<float> table;
    std::int32_t last = 0;
    const double length = static_cast<double>(std::max<qsizetype>(reader.size(), 1));
    while (!reader.atEnd()) {
        const QString line = reader.readLine();
        if (line.trimmed().isEmpty())
            continue;
        float row[daily::kCount] = {};
        // The date is read from the first nine characters of the line.
        const auto date = parseDateText(line.left(9));
        if (!date)
            return failWith(QStringLiteral("\"%1\" is not a date.").arg(line.left(9)));
        row[daily::Date - 1] = static_cast<float>(*date);
        // Column c is the leading number of the 7 characters from character 7c - 4.
        for (int c = daily::kFirstValue; c <= daily::kCount; ++c)
            row[c - 1] = static_cast<float>(val(line.mid(7 * c - 5, 7)));
        table.insert(table.end(), row, row + daily::kCount);
        // The percent is the same as in the CSV import, but computed in floating point and rounded
        // to the nearest whole number instead of truncated.
        const double pct = static_cast<double>(reader.pos() / 128) * 12800.0 / length;
        const auto p = static_cast<std::int32_t>(std::nearbyint(pct));
        if (p >= last + 10) {
            last = p;
            emit PercentDone(p);
        }
    }
    return finishOldImport(std::move(table));
}

} // namespace fluvo::results
