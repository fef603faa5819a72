#pragma once
// CD_Data: the controlled-drainage variant's daily inputs of the current scenario (weir setting,
// lateral seepage and irrigation water salinity for each day of one range of dates) with their
// ".cdi" file, the flag the engine sets for crops that count excess water, and the collection of
// the loaded result sets' controlled-drainage tables, kept slot for slot in step with the loaded
// result sets. The program holds one, the session's `ScenarioCDData`; the variant's switch
// itself is the session's `pbCDVersion`.

#include "cd/CD_Results.h"
#include "cd/CdFiles.h"
#include "model/engine/RunInterfaces.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace fluvo::cd {

class CD_Data
{
public:
    CD_Data();
    ~CD_Data();
    CD_Data(const CD_Data&) = delete;
    CD_Data& operator=(const CD_Data&) = delete;

    //! Set by the engine on every day of a run in the variant whose crop counts excess water
    //! (its ReduceETExcessWater); only clearInputs sets it back. The period summaries read it.
    bool pbSEW30 = false;

    //! True once inputs were loaded from a file or confirmed in the grid window.
    bool InputsAvailable() const { return m_inputsAvailable; }
    void setInputsAvailable(bool v) { m_inputsAvailable = v; }
    //! Set by the grid window's OK.
    bool Validated() const { return m_validated; }
    void setValidated(bool v) { m_validated = v; }
    //! Full path of the ".cdi" file, empty when there is none.
    const QString& FileName() const { return m_fileName; }
    void setFileName(const QString& v) { m_fileName = v; }
    //! First and last day of the inputs [date serial]; 0 while none were defined.
    std::int32_t Start() const { return m_inputs.Start; }
    std::int32_t Finish() const { return m_inputs.Finish; }
    //! The daily inputs, InputsArray()[r] for the day Start + r.
    const std::vector<CdInputRow>& InputsArray() const { return m_inputs.rows; }
    //! True when daily inputs were ever defined (a file was loaded or the grid confirmed).
    bool hasInputs() const { return !m_inputs.rows.empty(); }

    //! The day's weir setting ("OPEN", "CLOSED", a depth [m] or ""), lateral seepage [mm] and
    //! irrigation water salinity [dS/m] as texts; "" outside Start..Finish and while no inputs
    //! are available.
    QString GetWeirSetting(std::int32_t RunDate) const { return input(RunDate, kColumnWeir); }
    QString GetLateralSeepage(std::int32_t RunDate) const { return input(RunDate, kColumnSeepage); }
    QString GetIrrigationSalinity(std::int32_t RunDate) const { return input(RunDate, kColumnSalinity); }
    //! The program has no additional-irrigation input: always "".
    QString GetAdditionalIrrigation(std::int32_t RunDate) const;

    //! PopulateInputs: new dates and their day rows from the grid window. The new inputs are
    //! built aside and take the old ones' place only when they are whole; a failure (rows that
    //! do not match the dates, dates that make no range) leaves dates and inputs as they were
    //! and gives the error report in `error`.
    bool PopulateInputs(std::int32_t start, std::int32_t finish, std::vector<CdInputRow> rows,
                        QString* error = nullptr);

    //! Load_CD_Inputs: reads the file named by FileName. Success replaces the dates and inputs
    //! and makes them available; a failure changes nothing and says why.
    CdFileOutcome Load_CD_Inputs();
    //! Writes the inputs to path (replacing the file whole); on success FileName becomes path.
    //! Refused, with nothing written, while no inputs were ever defined.
    CdFileOutcome writeInputsFile(const QString& path);
    //! The same in two steps, for a file that a database row names: stageInputsFile writes the
    //! inputs beside the file's target and changes nothing else; placeInputsFile, called once
    //! the row is saved, puts them in place and makes the target FileName. A staged file dropped
    //! unplaced leaves the target and FileName as they were.
    CdFileOutcome stageInputsFile(platform::StagedFile& file) const;
    CdFileOutcome placeInputsFile(platform::StagedFile& file);
    //! A new scenario's inputs: none, no file, not available or validated, pbSEW30 False. The
    //! loaded result sets' tables stay.
    void clearInputs();

    // The loaded result sets' tables, keyed by slot 1 to 5 as the loaded result sets are.
    //! A new, empty table under a slot; a slot already held keeps its table, which is returned.
    CD_Results& AddResults(int nIndex);
    //! Removes a slot's table; a slot without one is passed over.
    void ResultsRemove(int nIndex);
    //! Moves the table of slot nResultsMoved to slot nResultsDeleted, replacing what that held;
    //! false, with nothing changed, when nResultsMoved holds none.
    bool SwapResults(int nResultsDeleted, int nResultsMoved);
    //! The table of a slot, nullptr when it holds none.
    CD_Results* Results(int nIndex) const;
    //! Tables held whose FileName is not empty.
    int Count() const;

    //! The Gregorian leap-year rule.
    static bool leap(int YY);

private:
    enum Column
    {
        kColumnWeir = 0,
        kColumnSeepage = 1,
        kColumnSalinity = 2,
    };
    QString input(std::int32_t RunDate, Column column) const;

    CdInputs m_inputs;
    bool m_inputsAvailable = false;
    bool m_validated = false;
    QString m_fileName;
    std::map<int, std::unique_ptr<CD_Results>> m_results;
};

//! The engine's view of the inputs during one run in the variant: the daily texts and the
//! excess-water flag.
class CdEngineInputs : public model::CD_Data
{
public:
    explicit CdEngineInputs(cd::CD_Data& data) : m_data(data) {}
    bool pbCDVersion() const override { return true; }
    void setPbSEW30(bool on) override { m_data.pbSEW30 = on; }
    std::string GetWeirSetting(std::int32_t d) const override
    {
        return m_data.GetWeirSetting(d).toStdString();
    }
    std::string GetLateralSeepage(std::int32_t d) const override
    {
        return m_data.GetLateralSeepage(d).toStdString();
    }
    std::string GetIrrigationSalinity(std::int32_t d) const override
    {
        return m_data.GetIrrigationSalinity(d).toStdString();
    }

private:
    cd::CD_Data& m_data;
};

} // namespace fluvo::cd
