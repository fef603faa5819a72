/*
 * Holds a controlled-drainage result table as one byte block of fixed-length, space-padded
 * Windows-1252 cells, laid out column after column with one cell per day. SetUpArray must come
 * first: it sizes the block from Start..Finish and copies each day's three input texts from
 * CD_Data. AddDayResults then writes one day's computed values into that day's row as rounded
 * texts. Save_CD_Results writes the block to a ".crr" file named after a results file, and
 * Load_CD_Results reads it back from FileName.
 */
#include "cd/CD_Results.h"

#include "cd/CD_Data.h"
#include "model/Crops.h"
#include "platform/core/Rounding.h"
#include "platform/core/TextCodec.h"

#include <QFileInfo>

#include <cmath>

namespace fluvo::cd {

namespace {

//! A value with a fixed number of decimals, halves to even, "." as decimal point; minus zero
//! shows as zero.
QString fixedText(float value, int decimals)
{
    // The value is rounded half to even, so 2.125 at 2 decimals becomes 2.12. A small negative
    // such as -0.004 rounds to -0.0, which compares equal to 0.0; assigning plain 0.0 then makes
    // it show as "0.00" rather than "-0.00".
    double v = platform::roundHalfEven(static_cast<double>(value), decimals);
    if (v == 0.0)
        v = 0.0;
    return QString::number(v, 'f', decimals);
}

} // namespace

bool CD_Results::SetUpArray(const CD_Data& inputs, const model::Crops* crops)
{
    m_crops = crops;
    const std::int32_t n = daysOfRange(m_table.Start, m_table.Finish);
    // Each day takes kResultsDayBytes, all spaces at first. Reassigning the block drops any cells
    // written before.
    m_table.cells = QByteArray(static_cast<qsizetype>(n) * kResultsDayBytes, ' ');
    for (std::int32_t r = 1; r <= n; ++r) {
        const std::int32_t date = m_table.Start + r - 1;
        setCell(r, WeirSetting, inputs.GetWeirSetting(date));
        setCell(r, LateralSeepage, inputs.GetLateralSeepage(date));
        setCell(r, IrrigationSalinity, inputs.GetIrrigationSalinity(date));
    }
    // Returns false when the dates give no days; the block is then empty, and every later cell
    // read or write is ignored.
    return n > 0;
}

std::int32_t CD_Results::days() const
{
    // The day count is derived from the block's size, so it matches the current cells, including
    // after a load.
    return static_cast<std::int32_t>(m_table.cells.size() / kResultsDayBytes);
}

QString CD_Results::cell(std::int32_t row, int column) const
{
    const std::int32_t n = days();
    if (row < 1 || row > n || column < 1 || column > kResultColumns)
        return {};
    // Cells are stored column after column. A cell starts at ((column-1)·n + row-1)·kCellLength,
    // so with n = 10 days, row 3 of column 2 is the 13th cell.
    const qsizetype offset = (static_cast<qsizetype>(column - 1) * n + (row - 1)) * kCellLength;
    return platform::fromWindows1252(m_table.cells.mid(offset, kCellLength));
}

void CD_Results::setCell(std::int32_t row, int column, const QString& text)
{
    const std::int32_t n = days();
    if (row < 1 || row > n || column < 1 || column > kResultColumns)
        return;
    // Text longer than a cell is cut to kCellLength bytes and shorter text is padded with spaces,
    // so the replace never shifts later cells.
    QByteArray bytes = platform::toWindows1252(text).left(kCellLength);
    bytes.append(QByteArray(kCellLength - bytes.size(), ' '));
    const qsizetype offset = (static_cast<qsizetype>(column - 1) * n + (row - 1)) * kCellLength;
    m_table.cells.replace(offset, kCellLength, bytes);
}

void CD_Results::AddDayResults(const model::CdDayResults& day)
{
    // The row comes from the date, with day Start as row 1; a day outside the table is ignored.
    const std::int32_t r = day.CD_day - m_table.Start + 1;
    if (r < 1 || r > days())
        return;
    // Crop name and root depth are written only for a crop slot the crops hold; otherwise the
    // cells get "--" and an empty depth.
    if (day.CD_crop != 0 && m_crops != nullptr && m_crops->hasSlot(day.CD_crop)) {
        setCell(r, CropName, QString::fromStdString(m_crops->CROP(day.CD_crop).Name()).trimmed());
        setCell(r, RootDepth, fixedText(day.CD_root, 2));
    } else {
        setCell(r, CropName, QStringLiteral("--"));
        setCell(r, RootDepth, QString());
    }
    setCell(r, EtReference, fixedText(day.CD_eto, 2));
    setCell(r, EtActual, fixedText(day.CD_etc, 2));
    // Coefficients held as fractions are shown as percentages with one decimal, so 0.853 becomes
    // "85.3".
    setCell(r, ExcessWaterCoefficient, fixedText(100.0f * day.CD_Ksw2, 1));
    setCell(r, ShortageCoefficient, fixedText(100.0f * day.CD_Ksw1, 1));
    setCell(r, SalinityCoefficient, fixedText(100.0f * day.CD_Kss, 1));
    setCell(r, Irrigation, fixedText(day.CD_irrig, 0));
    setCell(r, WaterTableDepth, fixedText(day.CD_wt, 2));
    setCell(r, DrainDischarge, fixedText(day.CD_dw, 2));
    setCell(r, DrainSalinity, fixedText(day.CD_dws, 2));
    for (int i = 0; i < 3; ++i)
        setCell(r, ThetaTopSoil + i, fixedText(100.0f * day.CD_theta[static_cast<size_t>(i)], 2));
    for (int i = 0; i < 5; ++i)
        setCell(r, EceTopSoil + i, fixedText(day.CD_ECe[static_cast<size_t>(i)], 2));
}

QString CD_Results::crrPathFor(const QString& resultsPath)
{
    const QFileInfo info(resultsPath);
    const QString suffix = info.suffix();
    // The suffix after the last dot is replaced by "crr", so "run.drr" becomes "run.crr"; a name
    // without a suffix gets ".crr" appended.
    if (suffix.isEmpty())
        return resultsPath + QStringLiteral(".crr");
    return resultsPath.left(resultsPath.size() - suffix.size()) + QStringLiteral("crr");
}

CdFileOutcome CD_Results::Save_CD_Results(const QString& FluvoResultsFileName)
{
    // FileName is set before writing, so it names the ".crr" file even when the write fails.
    m_fileName = crrPathFor(FluvoResultsFileName);
    return writeCdResults(m_fileName, m_table);
}

CdFileOutcome CD_Results::Load_CD_Results()
{
    CdResultCells read;
    const CdFileOutcome outcome = readCdResults(m_fileName, read);
    // A failed load marks the results unavailable and keeps the old table.
    m_resultsAvailable = outcome.ok;
    if (outcome.ok)
        m_table = std::move(read);
    return outcome;
}

} // namespace fluvo::cd
