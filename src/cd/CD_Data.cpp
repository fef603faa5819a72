/*
 * Keeps the controlled-drainage daily inputs as rows of three texts over one date range, and
 * answers each day's text by that day's offset from Start. It also holds the loaded result sets'
 * tables in a map from slot to an owned CD_Results. Inputs come in from the grid by PopulateInputs
 * or from the file named by FileName by Load_CD_Inputs. They go out by writeInputsFile, or by
 * stageInputsFile followed by placeInputsFile. The held inputs are replaced only after the new
 * ones were fully read or checked, so a failure keeps the old ones. clearInputs resets the inputs
 * and flags but leaves the result tables in place.
 */
#include "cd/CD_Data.h"

#include "cd/CdInputRules.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/DateSerial.h"

#include <utility>

namespace fluvo::cd {

CD_Data::CD_Data() = default;

CD_Data::~CD_Data() = default;

QString CD_Data::input(std::int32_t RunDate, Column column) const
{
    // Every day outside Start..Finish, or any day while inputs are not available, reads as "".
    if (!m_inputsAvailable || RunDate < m_inputs.Start || RunDate > m_inputs.Finish)
        return {};
    // The row is the day's offset from Start, computed in 64 bits; with Start = 32874 and RunDate
    // = 32876 it is row 2.
    const auto row = static_cast<size_t>(static_cast<std::int64_t>(RunDate) - m_inputs.Start);
    // Guards against a row list shorter than the date range.
    if (row >= m_inputs.rows.size())
        return {};
    return m_inputs.rows[row][static_cast<size_t>(column)];
}

QString CD_Data::GetAdditionalIrrigation(std::int32_t) const
{
    return {};
}

bool CD_Data::PopulateInputs(std::int32_t start, std::int32_t finish, std::vector<CdInputRow> rows,
                             QString* error)
{
    // daysOfRange gives 0 when the dates make no range. In that case, or when the row count
    // differs from the day count, the inputs stay as they were.
    const std::int32_t days = daysOfRange(start, finish);
    if (days == 0 || rows.size() != static_cast<size_t>(days)) {
        if (error != nullptr)
            *error = QStringLiteral("Error report: the grid holds %1 days, the dates need %2. Finish = %3, "
                                    "Start = %4. Contact your supplier")
                         .arg(rows.size())
                         .arg(days)
                         .arg(finish)
                         .arg(start);
        return false;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        // Columns are 1-based for isValidInput and inputName but 0-based in a row, so column 2
        // checks row[1], the lateral seepage.
        for (int column = 1; column <= 3; ++column) {
            const QString& text = rows[r][static_cast<size_t>(column - 1)];
            if (isValidInput(column, text))
                continue;
            if (error != nullptr)
                *error =
                    QStringLiteral("Error report: the %1 of %2, \"%3\", is not allowed. Contact your "
                                   "supplier")
                        .arg(inputName(column),
                             QString::fromStdString(platform::formatDdMmmYyyy(start + static_cast<int>(r))),
                             text);
            return false;
        }
    }
    // The new inputs are built aside and swapped in, so m_inputs changes only after every row has
    // passed. This does not mark the inputs available; callers set that themselves.
    CdInputs fresh{start, finish, std::move(rows)};
    std::swap(m_inputs, fresh);
    return true;
}

CdFileOutcome CD_Data::Load_CD_Inputs()
{
    CdInputs read;
    const CdFileOutcome outcome = readCdInputs(m_fileName, read);
    // A failed read leaves the inputs and the available flag untouched.
    if (!outcome)
        return outcome;
    m_inputs = std::move(read);
    m_inputsAvailable = true;
    return outcome;
}

CdFileOutcome CD_Data::writeInputsFile(const QString& path)
{
    if (!hasInputs())
        return {false, QStringLiteral("No controlled drainage inputs have been defined.")};
    const CdFileOutcome outcome = writeCdInputs(path, m_inputs);
    // FileName changes only after a successful write.
    if (outcome)
        m_fileName = path;
    return outcome;
}

CdFileOutcome CD_Data::stageInputsFile(platform::StagedFile& file) const
{
    if (!hasInputs())
        return {false, QStringLiteral("No controlled drainage inputs have been defined.")};
    return stageCdInputs(file, m_inputs);
}

CdFileOutcome CD_Data::placeInputsFile(platform::StagedFile& file)
{
    const CdFileOutcome outcome = placeStaged(file);
    // As with writeInputsFile, the target becomes FileName only when placing succeeded.
    if (outcome)
        m_fileName = file.path();
    return outcome;
}

void CD_Data::clearInputs()
{
    m_inputs = CdInputs();
    m_inputsAvailable = false;
    m_validated = false;
    m_fileName.clear();
    pbSEW30 = false;
}

CD_Results& CD_Data::AddResults(int nIndex)
{
    // operator[] adds a null slot for a new index, and only then is a table made, so a slot that
    // already holds a table keeps it.
    auto& slot = m_results[nIndex];
    if (!slot)
        slot = std::make_unique<CD_Results>();
    return *slot;
}

void CD_Data::ResultsRemove(int nIndex)
{
    m_results.erase(nIndex);
}

bool CD_Data::SwapResults(int nResultsDeleted, int nResultsMoved)
{
    auto moved = m_results.find(nResultsMoved);
    if (moved == m_results.end())
        return false;
    // The table is taken out before its slot is erased. Assigning it to nResultsDeleted destroys
    // any table that slot held. With equal slots the table ends where it started.
    std::unique_ptr<CD_Results> item = std::move(moved->second);
    m_results.erase(moved);
    m_results[nResultsDeleted] = std::move(item);
    return true;
}

CD_Results* CD_Data::Results(int nIndex) const
{
    const auto it = m_results.find(nIndex);
    return it == m_results.end() ? nullptr : it->second.get();
}

int CD_Data::Count() const
{
    int n = 0;
    // Only tables with a file name are counted, so a slot whose table was never saved or loaded is
    // left out.
    for (const auto& [slot, table] : m_results)
        if (!table->FileName().isEmpty())
            ++n;
    return n;
}

bool CD_Data::leap(int YY)
{
    return platform::isLeapYear(YY);
}

} // namespace fluvo::cd
