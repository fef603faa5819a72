#pragma once
// One result set: the results of one run, or of one results file that was loaded or imported.
// It holds the run's 21 description texts (InputSummary), 30 run parameters, its own copy of
// the run settings, the daily table of 29 columns and the annual, monthly and seasonal summary
// rows with the season details. The engine hands it one day at a time through AddResults;
// files and text forms are read and written by the members declared under "Files".
//
// The set owns no windows: long operations report through its signals, and a run display
// that paces a watched run plugs in as a RunPacer.

#include "model/DayResults.h"
#include "platform/core/CheckedNumber.h"
#include "platform/core/DateSerial.h"
#include "results/ResultsLayout.h"
#include "results/RunSettingsRef.h"

#include <QIODevice>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace fluvo::results {

class Results;

//! The day serial that a date cell of the tables holds; 0 for a cell that holds none (the loads
//! refuse such tables, so only a set still being filled has one).
inline std::int32_t serialOfCell(double v)
{
    return platform::wholeIn<std::int32_t>(v, platform::kMinSerial, platform::kMaxSerial).value_or(0);
}

//! The program-wide operation-mode switches.
struct OperationModes
{
    bool irrigationOff = false; //!< bIrrigationOff
    bool drainageOff = false;   //!< bDrainageOff
    bool salinityOff = false;   //!< bSalinityOff
    bool operator==(const OperationModes&) const = default;
};

//! One crop slot of the scenario as the result set records it.
struct CropSlotInputs
{
    QString name;                    //!< crop type name
    QString planName;                //!< name of its irrigation plan
    float MaxRootDepth = 0.0f;       //!< [m]
    float ToleranceThreshold = 0.0f; //!< [dS/m]
    float ToleranceSlope = 0.0f;     //!< [%/(dS/m)]
    float PFraction = 0.0f;          //!< [fraction]
    float Ky = 0.0f;                 //!< yield response factor [-]
};

//! The scenario values that describe a run (what LoadInputSummary and CreateResultsArray read
//! of the current soil, drainage, climate, crops, run settings and switches).
struct RunInputs
{
    QString soilName;                  //!< ScenarioSoil.Name
    QString drainageName;              //!< ScenarioDrainage.Scenario
    QString climateFileName;           //!< ClimateData.FileName
    std::vector<CropSlotInputs> crops; //!< slots 1..Count at index 0..Count-1 (4 in the variant)
    bool cdVersion = false;            //!< ScenarioCDData.pbCDVersion
    float drainDepth = 0.0f;           //!< Drainage.Depth [m]
    float drainSpacing = 0.0f;         //!< Drainage.Spacing [m]
    float drainSize = 0.0f;            //!< Drainage.Size, pipe diameter [m]
    float depthToImpermeable = 0.0f;   //!< Drainage.DepthToImpermeable [m]
    bool drainsInstalled = false;      //!< Drainage.Installed
    float saturation = 0.0f;           //!< Soil.Saturation [fraction]
    float fieldCapacity = 0.0f;        //!< Soil.FieldCapacity [fraction]
    float pwp = 0.0f;                  //!< Soil.PWP [fraction]
    float soilProfile = 0.0f;          //!< Soil.SoilProfile [m]
    OperationModes modes;
    RunSettingsRecord runSettings; //!< RunSettings
    int intDisplayOn = 2;          //!< 0 full display, 1 picture only, 2 no display
};

//! Paces a watched run: called at the end of every AddResults while the display is on.
class RunPacer
{
public:
    virtual ~RunPacer() = default;
    //! The day has been stored (row dayNumber of the daily table) and the summaries are current.
    virtual void showDay(Results& set, const model::DayResults& day, int dayNumber) = 0;
};

//! A summary row: summary::Column 0..15 (column 0 only used by season rows, the crop slot).
using SummaryRow = std::array<float, summary::kCount + 1>;
//! Season information: seasoninfo::Entry 1..9 (entry 0 unused).
using SeasonInfoRow = std::array<float, seasoninfo::kCount + 1>;

//! Column statistics over a range of days (daily columns 2..29; entries 0, 1 unused).
struct ColumnStatistics
{
    static constexpr int kStride = daily::kCount + 1; //!< entries per day of sngCum
    std::array<float, kStride> sngMin{};
    std::array<float, kStride> sngMax{};
    std::array<float, kStride> sngAve{};
    int days = 0; //!< n, the number of days of the range
    //! Running totals: cum(c, k) = sum of column c over days 1..k of the range, cum(c, 0) = 0.
    std::vector<float> sngCum;
    float cum(int column, int k) const { return sngCum[static_cast<size_t>(k) * kStride + column]; }
    bool empty() const { return days == 0; }
};

//! File error types of RaiseFileError.
enum FileErrorType : int
{
    kLoadFailed = 1,
    kExportFailed = 2,
    kSaveFailed = 3,
    kModeMismatch = 5,
};

//! What a file operation of a set came to: on failure the message for the user and, for a
//! failure the set raised through RaiseFileError (loading, saving, exporting), its type. An
//! import's failure is raised by nobody: its caller shows the message.
struct ResultsFileOutcome
{
    bool ok = false;
    QString message;
    int ErrorType = 0; //!< a FileErrorType, 0 when nothing was raised
    explicit operator bool() const { return ok; }

    static ResultsFileOutcome success() { return {true, {}, 0}; }
    static ResultsFileOutcome failure(const QString& message, int errorType = 0)
    {
        return {false, message, errorType};
    }
};

class Results : public QObject, public model::ResultsSink
{
    Q_OBJECT
public:
    static constexpr int kEntries = entry::kCount;
    static constexpr int kRunParameters = param::kCount;
    static constexpr int kTableLimit = 11000; //!< rows a results table shows at most
    static constexpr int kMaxSlot = 5;        //!< the highest crop slot a set can name

    explicit Results(QObject* parent = nullptr);
    ~Results() override;

    // ---- public variables ----
    std::int32_t lngYears = 0;   //!< rows of the year summaries
    std::int32_t lngMonths = 0;  //!< rows of the month summaries
    std::int32_t lngSeasons = 0; //!< rows of the season summaries and details
    bool SeasonalAvailable = false;

    // ---- properties ----
    bool IrrigationOff() const { return entryBool(entry::IrrigationOff); }
    bool DrainageOff() const { return entryBool(entry::DrainageOff); }
    bool SalinityOff() const { return entryBool(entry::SalinityOff); }
    OperationModes modes() const { return {IrrigationOff(), DrainageOff(), SalinityOff()}; }
    QString IrrigationOnString() const { return onString(entry::IrrigationOff); }
    QString DrainageOnString() const { return onString(entry::DrainageOff); }
    QString SalinityOnString() const { return onString(entry::SalinityOff); }
    //! Dates of the first, last, table start and table finish rows; 0 on a set without that row.
    std::int32_t ResultsStartDate() const { return dateAt(1); }
    std::int32_t ResultsFinishDate() const { return dateAt(rows()); }
    std::int32_t TableStartDate() const { return dateAt(m_tableStart); }
    std::int32_t TableFinishDate() const { return dateAt(m_tableFinish); }
    std::int32_t TableStart() const { return m_tableStart; }
    void setTableStart(double v);
    std::int32_t TableFinish() const { return m_tableFinish; }
    void setTableFinish(double v);
    bool bTableLimited() const { return m_tableLimited; }
    QString FilePath() const { return m_filePath; }
    void setFilePath(const QString& v) { m_filePath = v; }
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& v) { m_fileName = v; }
    //! Entries 1..21, entry::InputSummaryEntry (index 0 unused).
    const std::array<QString, kEntries + 1>& InputSummary() const { return m_inputSummary; }
    QString InputSummary(int entry) const { return m_inputSummary.at(entry); }
    void setInputSummary(int entry, const QString& text) { m_inputSummary.at(entry) = text; }
    //! Days from the start to the finish date entry, both included (as serials or date texts).
    std::int32_t ResultsLength() const;
    //! The slot number carried by the set's results table (kept by ResultsColl.SwapResults).
    int Tag() const { return m_tag; }
    void setTag(int slot) { m_tag = slot; }

    // ---- tables ----
    //! Rows of the daily table.
    std::int32_t rows() const { return static_cast<std::int32_t>(m_daily.size() / kDailyColumnsPerRow); }
    //! DailyResults(row 1..rows(), daily::Column 1..29).
    float value(std::int32_t row, int column) const
    {
        return m_daily[static_cast<size_t>(row - 1) * kDailyColumnsPerRow + static_cast<size_t>(column - 1)];
    }
    //! The day serial of a daily row; 0 for a row the table does not hold.
    std::int32_t dateAt(std::int32_t row) const
    {
        return row >= 1 && row <= rows() ? serialOfCell(value(row, daily::Date)) : 0;
    }
    //! The crop slot of a daily row (0: no crop), as the loads allow it: 0..kMaxSlot.
    int slotAt(std::int32_t row) const { return slotOfCell(value(row, daily::Crop)); }
    //! The crop slot that a crop or season's slot cell holds, without its fraction; 0 for a value
    //! that names no slot.
    static int slotOfCell(double v) { return platform::truncatedIn(v, 0, kMaxSlot).value_or(0); }
    //! The whole daily table, row after row, daily::kCount values a row.
    const std::vector<float>& DailyResults() const { return m_daily; }
    const std::array<float, kRunParameters>& RunParameters() const { return m_runParameters; }
    //! RunParameters(param::RunParameter 0..29).
    float RunParameter(int index) const { return m_runParameters.at(index); }
    void setRunParameter(int index, float v) { m_runParameters.at(index) = v; }
    const std::vector<SummaryRow>& YearSummaries() const { return m_years; }
    const std::vector<SummaryRow>& MonthSummaries() const { return m_months; }
    const std::vector<SummaryRow>& SeasonSummaries() const { return m_seasons; }
    const std::vector<SeasonInfoRow>& SeasonInfo() const { return m_seasonInfo; }
    //! The summary rows of a kind: YearSummaries, MonthSummaries or SeasonSummaries.
    const std::vector<SummaryRow>& summaries(SummaryKind kind) const
    {
        return kind == SummaryKind::Annual ? m_years : kind == SummaryKind::Monthly ? m_months : m_seasons;
    }
    //! The number of periods of a kind: lngYears, lngMonths or lngSeasons.
    std::int32_t periods(SummaryKind kind) const
    {
        return kind == SummaryKind::Annual ? lngYears : kind == SummaryKind::Monthly ? lngMonths : lngSeasons;
    }
    const RunSettingsRecord& ResultsRunSettings() const { return m_runSettings; }
    void setResultsRunSettings(const RunSettingsRecord& settings) { m_runSettings = settings; }
    std::int32_t lngLastPercent() const { return m_lastPercent; }

    // ---- a run ----
    //! Builds InputSummary afresh from the scenario and keeps the run settings with the set.
    void LoadInputSummary(const QString& ResultsName, const RunInputs& inputs);
    //! Sets up the run parameters and the daily and month tables for a run of nMonths months.
    void CreateResultsArray(std::int32_t nMonths, const RunInputs& inputs);
    //! Number of calendar months from start to finish, both counted.
    static std::int32_t monthsOfRun(int start, int finish);
    //! Stores one simulated day and brings the summaries up to date; then paces or reports. A
    //! day beyond the table that CreateResultsArray sized is not stored: runProblem says so.
    void AddResults(const model::DayResults& day) override;
    //! Why the run's days could not all be stored; empty while they could. Whoever runs the
    //! engine into the set turns it into the run's error stop.
    const QString& runProblem() const { return m_runProblem; }
    //! The run display that paces a watched run (not owned); none without display.
    void setRunPacer(RunPacer* pacer) { m_pacer = pacer; }
    void LoadName(const QString& ResultsName) { m_inputSummary[entry::RunName] = ResultsName; }

    // ---- files ----
    // Every reader and writer returns its outcome; loading, saving and exporting also raise a
    // failure through RaiseFileError, for the windows that show the set's events.

    //! Writes the set as a results file at FileNName (a full path); FileNPath is not used. A
    //! failure is of type kSaveFailed.
    ResultsFileOutcome SaveResultsFile(const QString& FileNPath, const QString& FileNName);
    //! Reads the results file at FilePath; current are the program's operation modes. A failure
    //! is of type kLoadFailed, or kModeMismatch for a file made under other operation modes.
    ResultsFileOutcome LoadResultsFile(const OperationModes& current);
    //! The same from an open device (tests feed buffers).
    ResultsFileOutcome LoadResultsFile(QIODevice& device, const OperationModes& current);
    //! Writes the set to a device in the results-file layout; false when the device refused it or
    //! the set cannot be written (SaveResultsFile words the failure).
    bool writeResultsFile(QIODevice& device) const;

    //! Writes the new-style CSV file NamePath + NameFile. A failure is of type kExportFailed.
    ResultsFileOutcome ExportResultsCSV(const QString& NameFile, const QString& NamePath);
    //! Writes the set to a device in the CSV layout (ExportResultsCSV words a failure).
    bool writeResultsCSV(QIODevice& device);
    //! Reads a new-style CSV file (hands an old-style one to ImportOldResultsCSV). A failure
    //! carries what is wrong with the file; the set is then incomplete.
    ResultsFileOutcome ImportResultsCSV(const QString& NameFile, const QString& NamePath);
    ResultsFileOutcome ImportOldResultsCSV(const QString& NameFile, const QString& NamePath);
    ResultsFileOutcome ImportOldResultsBAL(const QString& NameFile, const QString& NamePath);

    // ---- statistics ----
    //! Whole-run statistics (sngMinAll ... sngCumAll), without progress events.
    void CalculateAllSummaryData();
    //! Statistics over the results table's range TableStart..TableFinish, with progress events.
    void CalculateTableSummaryData();
    const ColumnStatistics& statisticsAll() const { return m_statsAll; }
    const ColumnStatistics& statisticsTable() const { return m_statsTable; }
    //! Statistics over rows Start..Finish of the daily table.
    ColumnStatistics CalculateSummaryData(std::int32_t Start, std::int32_t Finish, bool bProgress);
    //! One statistic of one daily column over a date range: Kind plot::Maximum, Minimum or
    //! Average, any other kind the sum (plot::Cumulative, plot::Total); maximum, minimum and
    //! average of inverted columns negated.
    float GetColumnStatistic(int Kind, std::int32_t StartDate, std::int32_t EndDate, int Column) const;

signals:
    void PercentDone(int Percent);
    void StartProgressBar(const QString& Text, bool bNumber);
    void StopProgressBar();
    void RaiseFileError(const QString& Text, int ErrorType);

private:
    static constexpr size_t kDailyColumnsPerRow = daily::kCount;
    friend class ResultsFileAccess;

    bool entryBool(int entry) const;
    QString onString(int entry) const;
    void setTableRangeAll();
    //! Why the tables cannot be those of a set (empty when they can): the daily dates run one day
    //! a row (from firstDate, when given), every value is a finite number, crop slots are whole
    //! numbers 0..kMaxSlot and the period rows' dates and slots are whole numbers in range.
    QString tablesProblem(std::optional<std::int32_t> firstDate = std::nullopt) const;
    //! Takes the rows of an old-layout import (CSV or .bal) as the set's daily table.
    ResultsFileOutcome finishOldImport(std::vector<float> table);
    //! The one place a file error is raised: a failure with a type goes out through
    //! RaiseFileError. Returns the outcome.
    ResultsFileOutcome reported(ResultsFileOutcome outcome);
    void resizeDaily(std::int32_t days);
    float& cell(std::int32_t row, int column)
    {
        return m_daily[static_cast<size_t>(row - 1) * kDailyColumnsPerRow + static_cast<size_t>(column - 1)];
    }

    // the period accumulation of AddResults
    enum Period
    {
        kYear = 1,
        kMonth = 2,
        kSeason = 3,
    };
    //! The seven summary inputs of a day, in the order the summary columns take them: rainfall,
    //! irrigation, runoff, drain flow, water-table depth, root-zone ECe, drain-water EC.
    static constexpr int kSummaryInputs = 7;
    struct SummaryInputs
    {
        float values[kSummaryInputs];
    };
    void openRow(SummaryRow& row, Period period, const SummaryInputs& in);
    void accumulateRow(SummaryRow& row, Period period, const SummaryInputs& in, const model::DayResults& day);
    void closeSeason(std::int32_t lastDay, float ecsRootzone, float waterTable, float ecDrain);
    void reportProgress();

    std::array<QString, kEntries + 1> m_inputSummary;
    std::array<float, kRunParameters> m_runParameters{};
    RunSettingsRecord m_runSettings{};
    std::vector<float> m_daily;
    std::vector<SummaryRow> m_years;
    std::vector<SummaryRow> m_months;
    std::vector<SummaryRow> m_seasons;
    std::vector<SeasonInfoRow> m_seasonInfo;
    QString m_fileName;
    QString m_filePath;
    std::int32_t m_tableStart = 0;
    std::int32_t m_tableFinish = 0;
    bool m_tableLimited = false;
    std::int32_t m_lastPercent = 0;
    int m_tag = 0;
    int m_displayOn = 2;
    RunPacer* m_pacer = nullptr;
    ColumnStatistics m_statsAll;
    ColumnStatistics m_statsTable;

    // running state of AddResults
    std::int32_t m_intDay = 0;
    QString m_runProblem;
    SummaryRow m_yearRow{};
    SummaryRow m_monthRow{};
    SummaryRow m_seasonRow{};
    SeasonInfoRow m_seasonRowInfo{};
    float m_tmaxSums[4][5] = {}; //!< [period 1..3][kind 1..4]
    bool m_seasonStored = false;
    bool m_seasonOpen = false;
    std::int32_t m_yearCount = 0;
    std::int32_t m_monthCount = 0;
    std::int32_t m_seasonCount = 0;
    int m_summaryOpenMonth = 0; //!< month and day on which a summary year opens
    int m_summaryOpenDay = 0;
    std::int32_t m_finishDate = 0;
    // the summary column walk: per summary column 3..15 what it holds
    struct ColumnRule
    {
        enum Kind
        {
            kNone,
            kTotal,
            kPair,
            kYield,
        } kind = kNone;
        int input = 0; //!< input index (0..6) or yield kind (2..4)
    };
    std::array<ColumnRule, summary::kCount + 1> m_rules{};
    void buildColumnRules();
};

} // namespace fluvo::results
