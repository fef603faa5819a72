#pragma once
// CD_Results: the daily controlled-drainage results of one run or one loaded result set, a
// table of 22 texts a day of 41 characters each, with its ".crr" file.
//
//   column  holds                                             text
//   1-3     the day's weir setting, lateral seepage [mm] and   as entered; "" without inputs
//           irrigation water salinity [dS/m]
//   4       crop in the ground                                name trimmed; "--" when none
//   5       root depth [m]                                    "0.00"; "" when no crop
//   6, 7    reference and actual evapotranspiration [mm]      "0.00"
//   8-10    excess-water, water-shortage and salinity         100 x coefficient, "0.0"
//           coefficients [%]
//   11      irrigation [mm]                                   "0"
//   12-14   water-table depth [m], drain discharge [mm],      "0.00"
//           drain water salinity [dS/m]
//   15-17   water content of top soil, root zone and          100 x fraction, "0.00"
//           unsaturated zone [%]
//   18-22   ECe of the five stores [dS/m]                     "0.00"
//
// Columns 1 to 3 are filled when the table is set up, the others day by day by the engine.

#include "cd/CdFiles.h"
#include "model/engine/RunInterfaces.h"

#include <QString>

#include <cstdint>

namespace fluvo::model {
class Crops;
}

namespace fluvo::cd {

class CD_Data;

class CD_Results : public model::CD_ResultsSink
{
public:
    //! The table's columns, 1..22, in the file's order (the table above).
    enum Column : int
    {
        WeirSetting = 1,
        LateralSeepage,
        IrrigationSalinity,
        CropName,
        RootDepth,
        EtReference,
        EtActual,
        ExcessWaterCoefficient,
        ShortageCoefficient,
        SalinityCoefficient,
        Irrigation,
        WaterTableDepth,
        DrainDischarge,
        DrainSalinity,
        ThetaTopSoil,                  //!< three stores: top soil, root zone, unsaturated zone
        EceTopSoil = ThetaTopSoil + 3, //!< five stores, the top soil .. the groundwater below drains
    };
    static_assert(EceTopSoil + 4 == kResultColumns);

    //! The table's first and last day [date serial]; set before SetUpArray.
    std::int32_t Results_Start() const { return m_table.Start; }
    void setResults_Start(std::int32_t v) { m_table.Start = v; }
    std::int32_t Results_Finish() const { return m_table.Finish; }
    void setResults_Finish(std::int32_t v) { m_table.Finish = v; }
    //! Full path of the ".crr" file.
    const QString& FileName() const { return m_fileName; }
    void setFileName(const QString& v) { m_fileName = v; }
    //! True once the table was read from its file.
    bool ResultsAvailable() const { return m_resultsAvailable; }
    void setResultsAvailable(bool v) { m_resultsAvailable = v; }

    //! Sizes the table for Results_Start..Results_Finish (blank cells) and writes each day's
    //! inputs into columns 1 to 3. crops names the crops of the slots that AddDayResults gets;
    //! it must outlive the run. False, with an empty table, when the dates make no range.
    bool SetUpArray(const CD_Data& inputs, const model::Crops* crops);
    //! Columns 4 to 22 of the day's row (a day outside the table is passed over).
    void AddDayResults(const model::CdDayResults& day) override;

    //! Number of days in the table.
    std::int32_t days() const;
    //! A cell as stored: 41 characters, blank-padded (row 1 the first day, columns 1 to 22).
    QString cell(std::int32_t row, int column) const;
    //! The same without its padding, as the table window shows it.
    QString cellText(std::int32_t row, int column) const { return cell(row, column).trimmed(); }

    //! The ".crr" path beside a results file: its suffix replaced by "crr" ("run1.drr" ->
    //! "run1.crr"; a name without suffix gets ".crr").
    static QString crrPathFor(const QString& resultsPath);
    //! Save_CD_Results: FileName becomes the ".crr" path beside the results file and the table
    //! is written there, replacing any file whole.
    CdFileOutcome Save_CD_Results(const QString& FluvoResultsFileName);
    //! Load_CD_Results: reads FileName. ResultsAvailable tells whether it was read; a failure
    //! leaves the table as it was and says why.
    CdFileOutcome Load_CD_Results();

private:
    void setCell(std::int32_t row, int column, const QString& text);

    CdResultCells m_table;
    const model::Crops* m_crops = nullptr;
    QString m_fileName;
    bool m_resultsAvailable = false;
};

} // namespace fluvo::cd
