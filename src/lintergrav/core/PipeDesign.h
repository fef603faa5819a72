#pragma once
// Manning's formula for a circular pipe flowing full, in its three forms, and the single pipe
// design runs. Inside the formulas Q is in [m3/s], d in [m], s in [m/m]; n is Manning's roughness.
// The tables and grids hold the discharge in [l/s] and the diameter in [mm].

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <vector>

namespace lintergrav::core {

//! Q = 0.312 d^2.67 s^0.5 / n [m3/s]
float pipeDischarge(float n, float d, float s);
//! d = 1.548 (n Q)^0.375 s^-0.188 [m]
float pipeDiameter(float n, float Q, float s);
//! s = 10.3 (n Q)^2 d^-5.33 [m/m]
float pipeGradient(float n, float Q, float d);

enum class PipeParameter
{
    Discharge = 1,
    Diameter = 2,
    Gradient = 3,
};

//! One run's four values: 1 discharge [l/s], 2 inside diameter [mm], 3 slope [-], 4 Manning's n.
using PipeRow = std::array<double, 5>;

//! The single pipe design runs, 1..999 in practice: each as evaluated and again with the
//! evaluated value converted between the draining-line and transport-line cases.
class PipeRuns
{
public:
    PipeRuns() : m_evaluated(kRows), m_converted(kRows), m_parameter(kRows, 1) {}

    static constexpr int kRows = 1001;
    static constexpr int kFull = 999;

    int runNumber() const { return m_runNumber; }
    void setRunNumber(int run) { m_runNumber = run; }

    const PipeRow& evaluated(int run) const { return m_evaluated.at(run); }
    const PipeRow& converted(int run) const { return m_converted.at(run); }
    int evaluatedParameter(int run) const { return m_parameter.at(run); }
    void setEvaluatedParameter(int run, int code) { m_parameter.at(run) = code; }

    //! Stores run runNumber() from Q [m3/s], d [m], s and n, with each value rounded to its display
    //! text, derives the converted row and advances the run number. Returns the run stored, or 0
    //! when the tables are full.
    int storeRun(float n, float Q, float d, float s);
    //! Derives the converted row of a run from its evaluated row.
    void convertRun(int run);
    //! Sets a run's evaluated row from values read from a file (rounded to display precision).
    void setEvaluated(int run, const PipeRow& row);

    //! The display texts of a row's four values ("#0.00", "#00", "0.0000", "0.000").
    static std::array<QString, 5> rowTexts(const PipeRow& row);

private:
    static void roundToDisplay(PipeRow& row);

    std::vector<PipeRow> m_evaluated;
    std::vector<PipeRow> m_converted;
    std::vector<int> m_parameter;
    int m_runNumber = 1;
};

inline const QString kPipeReadError = QStringLiteral("There was an error opening the file. ") +
                                      QStringLiteral("Please check that the file is a Pipe Design data file");

//! The pipe file (".pip" or ".csv"), lines ended by a carriage return alone:
//!   1 "Pipe Design - Result Arrays Comma Delimited File"
//!   2 "Run number for next calculation"
//!   3 the run number, format "00"
//!   4 "Discharge (l/s),Pipe Diameter (mm),Slope,Manning's n,Required Parameter"
//!   5.. per run: discharge, diameter, slope, n each "000.000000" and a comma, then the evaluated
//!       parameter "0000000000"
QString pipeFileText(const PipeRuns& runs);
//! Reads a pipe file into runs; onRun is called after each run is read and converted. False on
//! failure, with the runs read before it kept.
bool readPipeFile(const QByteArray& bytes, PipeRuns& runs, const std::function<void(int)>& onRun = {});

} // namespace lintergrav::core
