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
    return (e[14] == QLatin1String("True") ? kModeIrrigation : 0) |
           (e[15] == QLatin1String("True") ? kModeDrainage : 0) |
           (e[16] == QLatin1String("True") ? kModeSalinity : 0);
}

bool isScenariosHeading(const QString& field)
{
    return field == resultsText(914) || field == builtInText(914);
}

bool readWholeFile(const QString& path, QByteArray& bytes, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bytes = file.readAll();
    return true;
}

//! The load's own message, and on a line of its own what the file holds wrong.
QString loadRefusal(const QString& problem)
{
    return resultsText(2475) + QLatin1Char('\n') + problem;
}

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool Results::writeResultsCSV(QIODevice& device)
{
    const int mask = entryModeMask(m_inputSummary);
    const bool irrigationOff = mask & kModeIrrigation;
    const bool drainageOff = mask & kModeDrainage;
    const bool salinityOn = m_inputSummary[16] == QLatin1String("False");
    CsvLineWriter line;
    QByteArray out;
    // Lines 1 and 2: the description.
    for (int s = 914; s <= 923; ++s) {
        if (s == 916 && drainageOff)
            continue;
        if ((s == 919 || s == 921 || s == 923) && irrigationOff)
            continue;
        line.text(resultsText(s));
    }
    for (int s : {1000, 1001, 1003, 1004, 1005})
        line.text(resultsText(s));
    out += line.finish();
    for (int e = 1; e <= 11; ++e) {
        if (e == 3 && drainageOff)
            continue;
        if ((e == 6 || e == 8 || e == 10) && irrigationOff)
            continue;
        line.text(m_inputSummary[e]);
    }
    for (int e : {12, 14, 15, 16})
        line.text(m_inputSummary[e]);
    out += line.finish();
    out += "\r\n";
    // Lines 4 and 5: the initial conditions.
    line.text(resultsText(1021));
    line.text(resultsText(1022));
    if (salinityOn) {
        for (int s = 1023; s <= 1025; ++s)
            line.text(resultsText(s));
    }
    out += line.finish();
    line.text(m_inputSummary[17]);
    line.text(m_inputSummary[18]);
    if (salinityOn) {
        line.number(m_runSettings.InitialECeRootzone);
        line.number(m_runSettings.InitialECeSaturatedZone);
        line.number(m_runSettings.InitialECeGroundwater);
    }
    out += line.finish();
    out += "\r\n";
    // Line 7: the column headings.
    line.text(resultsText(964));
    for (int c = 2; c <= 28; ++c)
        if (!dailyColumnExcluded(c, mask))
            line.text(resultsText(963 + c));
    line.text(dailyColumnExcluded(29, mask) ? QStringLiteral(" ") : resultsText(992));
    out += line.finish();
    if (device.write(out) != out.size())
        return false;
    // The days.
    const std::int32_t n = rows();
    std::int32_t last = 0;
    for (std::int32_t j = 1; j <= n; ++j) {
        line.number(value(j, 1));
        for (int c = 2; c <= 28; ++c)
            if (!dailyColumnExcluded(c, mask))
                line.number(value(j, c));
        if (dailyColumnExcluded(29, mask))
            line.text(QStringLiteral(" "));
        else
            line.number(value(j, 29));
        const QByteArray bytes = line.finish();
        if (device.write(bytes) != bytes.size())
            return false;
        const auto p = static_cast<std::int32_t>(static_cast<std::int64_t>(j) * 100 / n);
        if (p >= last + 10) {
            last = p;
            emit PercentDone(p);
        }
    }
    return true;
}

bool Results::ExportResultsCSV(const QString& NameFile, const QString& NamePath)
{
    emit StartProgressBar(resultsText(2470), true);
    const bool ok = platform::writeFileAtomically(
        NamePath + NameFile, [this](QIODevice& device) { return writeResultsCSV(device); });
    emit StopProgressBar();
    if (!ok) {
        emit RaiseFileError(resultsText(2476), kExportFailed);
        return false;
    }
    return true;
}

bool Results::ImportResultsCSV(const QString& NameFile, const QString& NamePath, QString* error)
{
    emit StartProgressBar(resultsText(2472), true);
    QByteArray bytes;
    if (!readWholeFile(NamePath + NameFile, bytes, error))
        return false;
    m_inputSummary = {};
    // The heading is the first field as the field reader sees it (blank lines before it
    // skipped), exactly as the old-style import tests it, so that neither hands a file back.
    if (!isScenariosHeading(CsvReader(bytes).readField())) {
        emit StopProgressBar();
        return ImportOldResultsCSV(NameFile, NamePath, error);
    }
    QStringList lines = splitLines(bytes);
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    const QStringList head = lines.isEmpty() ? QStringList() : splitCsvLine(lines[0]);
    const bool exportLayout = lines.size() >= 7 && lines[2].trimmed().isEmpty();
    std::vector<std::vector<float>> dayRows;
    if (exportLayout) {
        // The export's own layout: the headings of line 1 name the entries of line 2.
        static const std::map<int, int> entryOfHeading = {
            {914, 1}, {915, 2},  {916, 3},   {917, 4},   {918, 5},   {919, 6},   {920, 7},  {921, 8},
            {922, 9}, {923, 10}, {1000, 11}, {1001, 12}, {1003, 14}, {1004, 15}, {1005, 16}};
        const QStringList values = splitCsvLine(lines[1]);
        if (values.size() != head.size())
            return failWith(error, QStringLiteral("The description lines do not match."));
        for (qsizetype i = 0; i < head.size(); ++i) {
            for (const auto& [number, entry] : entryOfHeading) {
                if (head[i] == resultsText(number) || head[i] == builtInText(number)) {
                    m_inputSummary[entry] = values[i];
                    break;
                }
            }
        }
        const QStringList initial = splitCsvLine(lines[4]);
        if (initial.size() >= 2) {
            m_inputSummary[17] = initial[0];
            m_inputSummary[18] = initial[1];
        }
        if (initial.size() >= 5) {
            m_runSettings.InitialECeRootzone = static_cast<float>(parseNumber(initial[2]).value_or(0.0));
            m_runSettings.InitialECeSaturatedZone = static_cast<float>(parseNumber(initial[3]).value_or(0.0));
            m_runSettings.InitialECeGroundwater = static_cast<float>(parseNumber(initial[4]).value_or(0.0));
        }
        // Sets always carry their operation modes; a file without them had every process on.
        for (int e = 14; e <= 16; ++e)
            if (!toBoolean(m_inputSummary[e]))
                m_inputSummary[e] = boolText(false);
        const int mask = entryModeMask(m_inputSummary);
        for (qsizetype l = 7; l < lines.size(); ++l) {
            const QStringList f = splitCsvLine(lines[l]);
            if (f.isEmpty())
                continue;
            std::vector<float> row(30, 0.0f);
            qsizetype k = 0;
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
            bool ok = next(1, false);
            for (int c = 2; c <= 28 && ok; ++c)
                if (!dailyColumnExcluded(c, mask))
                    ok = next(c, false);
            if (ok)
                ok = next(29, dailyColumnExcluded(29, mask));
            if (!ok)
                return failWith(error, QStringLiteral("Line %1 does not hold a day of results.").arg(l + 1));
            dayRows.push_back(std::move(row));
        }
    } else {
        // The earlier layout, read as a stream of fields: 11 headings, entries 1..12, 12 more
        // headings, then the days' 29 numbers each.
        CsvReader reader(bytes);
        reader.readField();
        for (int i = 2; i <= 12; ++i)
            reader.readField();
        for (int e = 1; e <= 12; ++e)
            m_inputSummary[e] = reader.readField();
        for (int i = 0; i < 12; ++i)
            reader.readField();
        for (int e = 14; e <= 16; ++e)
            m_inputSummary[e] = boolText(false);
        const std::int32_t days = ResultsLength();
        if (days < 1 || days > 10000000)
            return failWith(error, QStringLiteral("The start and finish dates are not valid."));
        for (std::int32_t d = 0; d < days; ++d) {
            std::vector<float> row(30, 0.0f);
            for (int c = 1; c <= 29; ++c) {
                const auto v = parseNumber(reader.readField());
                if (!v)
                    return failWith(error, QStringLiteral("Day %1 is not complete.").arg(d + 1));
                row[static_cast<size_t>(c)] = static_cast<float>(*v);
            }
            dayRows.push_back(std::move(row));
        }
    }
    m_inputSummary[13] = headerCheckText(m_inputSummary[11], m_inputSummary[12]);
    if (m_fileName != m_inputSummary[1])
        m_inputSummary[1] = m_fileName;
    const std::int32_t days = ResultsLength();
    if (days < 1 || days != static_cast<std::int32_t>(dayRows.size()))
        return failWith(error, QStringLiteral("The file holds %1 days where its dates ask for %2.")
                                   .arg(dayRows.size())
                                   .arg(days));
    resizeDaily(days);
    std::int32_t last = 0;
    for (std::int32_t i = 1; i <= days; ++i) {
        for (int c = 1; c <= 29; ++c)
            cell(i, c) = dayRows[static_cast<size_t>(i - 1)][static_cast<size_t>(c)];
        const auto p = static_cast<std::int32_t>(static_cast<std::int64_t>(i) * 100 / days);
        if (p >= last + 10) {
            last = p;
            emit PercentDone(p);
        }
    }
    lngYears = lngMonths = lngSeasons = 0;
    m_years.clear();
    m_months.clear();
    m_seasons.clear();
    m_seasonInfo.clear();
    const auto start = parseDateOrSerial(m_inputSummary[11]);
    if (!start)
        return failWith(error, loadRefusal(QStringLiteral("The start date is not a date.")));
    if (const QString problem = tablesProblem(start); !problem.isEmpty())
        return failWith(error, loadRefusal(problem));
    m_runSettings.RunStartDate = *start;
    if (const auto finish = parseDateOrSerial(m_inputSummary[12]))
        m_runSettings.RunFinishDate = *finish;
    SeasonalAvailable = false;
    emit StopProgressBar();
    setTableRangeAll();
    return true;
}

namespace {

//! Finishes an import of the old layouts: the description from the rows read.
void describeImportedRows(std::array<QString, Results::kEntries + 1>& e, const QString& fileName, int first,
                          int last)
{
    e = {};
    e[1] = fileName;
    e[11] = dateText(first);
    e[12] = dateText(last);
    e[13] = headerCheckText(e[11], e[12]);
    // The old layouts hold every column: every process was on.
    e[14] = e[15] = e[16] = boolText(false);
}

} // namespace

bool Results::finishOldImport(std::vector<float> table, QString* error)
{
    emit StopProgressBar();
    if (table.empty())
        return failWith(error, QStringLiteral("The file holds no days."));
    m_daily = std::move(table);
    m_years.clear();
    m_months.clear();
    m_seasons.clear();
    m_seasonInfo.clear();
    if (const QString problem = tablesProblem(); !problem.isEmpty()) {
        m_daily.clear();
        return failWith(error, loadRefusal(problem));
    }
    describeImportedRows(m_inputSummary, m_fileName, static_cast<int>(value(1, 1)),
                         static_cast<int>(value(rows(), 1)));
    m_runSettings.RunStartDate = static_cast<std::int32_t>(value(1, 1));
    m_runSettings.RunFinishDate = static_cast<std::int32_t>(value(rows(), 1));
    lngYears = lngMonths = lngSeasons = 0;
    SeasonalAvailable = false;
    setTableRangeAll();
    return true;
}

bool Results::ImportOldResultsCSV(const QString& NameFile, const QString& NamePath, QString* error)
{
    QByteArray bytes;
    if (!readWholeFile(NamePath + NameFile, bytes, error))
        return false;
    emit StartProgressBar(resultsText(2471), true);
    CsvReader reader(bytes);
    if (isScenariosHeading(reader.readField())) {
        emit StopProgressBar();
        return ImportResultsCSV(NameFile, NamePath, error);
    }
    for (int i = 2; i <= 33; ++i)
        reader.readField();
    std::vector<float> table;
    std::int32_t last = 0;
    const qsizetype length = std::max<qsizetype>(reader.size(), 1);
    while (!reader.atEnd()) {
        float row[29] = {};
        const QString dateField = reader.readField();
        const auto date = parseDateOrSerial(dateField);
        if (!date)
            return failWith(error, QStringLiteral("\"%1\" is not a date.").arg(dateField));
        row[0] = static_cast<float>(*date);
        for (int c = 2; c <= 29; ++c) {
            const QString field = reader.readField();
            const auto v = parseNumber(field);
            if (!v)
                return failWith(error, QStringLiteral("\"%1\" is not a number.").arg(field));
            row[c - 1] = static_cast<float>(*v);
        }
        table.insert(table.end(), row, row + 29);
        const auto p = static_cast<std::int32_t>((reader.pos() / 128) * 12800 / length);
        if (p >= last + 10) {
            last = p;
            emit PercentDone(p);
        }
    }
    return finishOldImport(std::move(table), error);
}

bool Results::ImportOldResultsBAL(const QString& NameFile, const QString& NamePath, QString* error)
{
    QByteArray bytes;
    if (!readWholeFile(NamePath + NameFile, bytes, error))
        return false;
    emit StartProgressBar(resultsText(2471), true);
    CsvReader reader(bytes);
    for (int i = 1; i <= 3; ++i)
        reader.readField();
    std::vector<float> table;
    std::int32_t last = 0;
    const double length = static_cast<double>(std::max<qsizetype>(reader.size(), 1));
    while (!reader.atEnd()) {
        const QString line = reader.readLine();
        if (line.trimmed().isEmpty())
            continue;
        float row[29] = {};
        const auto date = parseDateText(line.left(9));
        if (!date)
            return failWith(error, QStringLiteral("\"%1\" is not a date.").arg(line.left(9)));
        row[0] = static_cast<float>(*date);
        // Column c is the leading number of the 7 characters from character 7c - 4.
        for (int c = 2; c <= 29; ++c)
            row[c - 1] = static_cast<float>(val(line.mid(7 * c - 5, 7)));
        table.insert(table.end(), row, row + 29);
        const double pct = static_cast<double>(reader.pos() / 128) * 12800.0 / length;
        const auto p = static_cast<std::int32_t>(std::nearbyint(pct));
        if (p >= last + 10) {
            last = p;
            emit PercentDone(p);
        }
    }
    return finishOldImport(std::move(table), error);
}

} // namespace fluvo::results
