/*
 * Runs the simulation for the scenario held in the session and saves its results where the user
 * chooses. RunModelCommand checks the run settings, makes room among the loaded result sets, fixes
 * the crop and root depth at the start date, then builds a result set whose events drive the main
 * window's status panels, plus a controlled-drainage table in that variant and a run display
 * unless display is off. It disables the main window and loops on events until session.intDisplay
 * leaves 0, runs the engine, and on success hands the set to SaveRunResults. SaveRunResults and
 * ChooseResultsFileName loop until a save succeeds or the user gives up, and share
 * session.strResultsPath as the folder offered next.
 */
#include "shell/commands/run/RunCommand.h"

#include "cd/CD_Data.h"
#include "localise/StringTable.h"
#include "model/engine/ScenarioAdapter.h"
#include "platform/core/DateSerial.h"
#include "platform/core/DriveType.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WindowPlacement.h"
#include "results/ResultsColl.h"
#include "results/RunOfScenario.h"
#include "run/display/RunDisplay.h"
#include "session/Session.h"
#include "shell/InputStatus.h"
#include "shell/MainWindow.h"
#include "views/charts/ChartViews.h"
#include "views/charts/ChartWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QToolBar>

#include <exception>
#include <memory>

namespace fluvo::shell::run {

namespace {

using platform::Icon;

// Asked when the save dialog is cancelled; a Yes opens the dialog again rather than dropping the
// run.
const QString kSaveQuestion =
    QStringLiteral("The results of this run have not been saved and will be lost. Do you want to save them?");

//! The engine reads the run state from the session after every day.
class SessionRunState : public model::RunState
{
public:
    // Only a reference is kept, so the session must outlive this object; RunModelCommand makes it
    // inside the run block and drops it there.
    explicit SessionRunState(const state::Session& session) : m_session(session) {}
    // Read live from the session on each call, so a change made while the run goes on is seen at
    // the next read.
    int intDisplay() const override { return m_session.intDisplay; }
    int intDisplayOn() const override { return m_session.intDisplayOn; }

private:
    const state::Session& m_session;
};

//! The engine's questions, as warning boxes with Yes and No.
class DialogQuestions : public model::Questions
{
public:
    // Each question box is parented to this widget, the main window in RunModelCommand.
    explicit DialogQuestions(QWidget* parent) : m_parent(parent) {}
    bool askYesNo(const std::string& text) override
    {
        return platform::dialogs().askYesNo(m_parent, QString::fromStdString(text), state::kProgramTitle,
                                            Icon::Warning);
    }

private:
    QWidget* m_parent;
};

// Used both for the run inputs summary and for RunModel, so the summary and the run see the same
// objects.
model::engine::ScenarioObjects objectsOf(const state::Session& s)
{
    return {s.scenario.ScenarioSoil, s.scenario.ScenarioDrainage, s.scenario.ScenarioCrops,
            s.scenario.ClimateData, s.RunSettings};
}

// The flags say what is off; RunModel is given the negated, switched-on form of the same three.
results::OperationModes modesOf(const state::Session& s)
{
    return {s.bIrrigationOff, s.bDrainageOff, s.bSalinityOff};
}

//! `ReleaseLoadedResults`: true when a set loaded from FullPath is kept.
bool ReleaseLoadedResults(MainWindow& window, state::Session& session, const QString& FullPath)
{
    results::ResultsColl& loaded = *session.LoadedResults;
    const int count = loaded.Count();
    // Slots run from 1 to Count(); paths are lowered on both sides so the match ignores case. Only
    // the first matching slot is handled, since every branch inside returns.
    for (int i = 1; i <= count; ++i) {
        if (!loaded.hasSlot(i) || loaded.results(i).FilePath().toLower() != FullPath.toLower())
            continue;
        const QString text = localise::numberedString(2469) +
                             QStringLiteral(" Do you wish to remove these results from memory?");
        // A No keeps the loaded set; the true result makes ChooseResultsFileName open the dialog
        // again for another name.
        if (!platform::dialogs().askYesNo(&window, text, localise::numberedString(2449)))
            return true;
        loaded.removeAndClose(i, session.bTableOnLoading);
        // With the last set removed, the results commands have nothing to act on and are switched
        // off.
        if (loaded.Count() == 0)
            window.EnableResultsCommands(false);
        return false;
    }
    return false;
}

//! `ChooseResultsFileName`: the accepted full path, or an empty text when the user cancelled.
QString ChooseResultsFileName(MainWindow& window, state::Session& session, results::Results& set,
                              const results::RunInputs& inputs)
{
    auto& dialogs = platform::dialogs();
    for (;;) {
        // The request is rebuilt on each pass, so the folder follows strResultsPath, which changes
        // only once a name is accepted.
        platform::FileRequest request;
        request.caption = localise::numberedString(2455);
        request.directory = session.strResultsPath;
        request.fileName = session.strResultsPath + QStringLiteral(".drr");
        // The filter keeps only the text before the first '|'.
        request.filter = localise::numberedString(2458).section(QLatin1Char('|'), 0, 0);
        request.defaultSuffix = QStringLiteral("drr");
        request.overwritePrompt = true;
        const QString FullPath = dialogs.saveFileName(&window, request);
        if (FullPath.isEmpty()) {
            // The run exists nowhere else: a Cancel that may have been a slip asks first.
            if (dialogs.askYesNo(&window, kSaveQuestion, state::kProgramTitle))
                continue;
            return {};
        }
        const QFileInfo info(FullPath);
        const QString FileTitle = info.fileName();
        // Runs before CheckResultsFileName so that a set just removed from memory no longer counts
        // as a loaded set of the same title (code 4).
        if (ReleaseLoadedResults(window, session, FullPath))
            continue;
        const int code = CheckResultsFileName(session, FullPath, FileTitle);
        if (platform::ModTools::isCdRomTarget(FullPath)) {
            dialogs.message(&window, localise::numberedString(2456), localise::numberedString(2457),
                            Icon::Warning);
            continue;
        }
        // Code 1 is a file title of four characters or fewer, code 2 a path not ending in ".drr";
        // for example "a.drr" passes while ".drr" alone gives 1.
        if (code == 1 || code == 2) {
            dialogs.message(&window, localise::numberedString(2454), localise::numberedString(2449),
                            Icon::None);
            continue;
        }
        if (code == 4) {
            dialogs.message(
                &window,
                QStringLiteral("A result set of this name is already loaded. Please enter a different name"),
                localise::numberedString(2449), Icon::Warning);
            continue;
        }
        // The folder is kept with a trailing '/'; it becomes the folder offered next. The name,
        // path and input summary go on the set before it is written.
        session.strResultsPath = info.absolutePath() + QLatin1Char('/');
        set.setFileName(FileTitle);
        set.setFilePath(session.strResultsPath);
        set.LoadInputSummary(FileTitle, inputs);
        set.LoadName(FullPath);
        return FullPath;
    }
}

//! Saves the run's results where the user chooses. The run exists nowhere else: after a save that
//! failed (its message shown) the dialog comes back where it was, so that another place can be
//! chosen, until the results are saved or the user gives them up. The controlled-drainage results
//! go beside a results file that was written, never alone, and a failure to write them brings the
//! dialog back too.
void SaveRunResults(MainWindow& window, state::Session& session, results::Results& set,
                    const results::RunInputs& inputs, cd::CD_Results* cdResults)
{
    for (;;) {
        // ChooseResultsFileName moves strResultsPath to the chosen folder, so the folder in use
        // before it is kept to be put back after a failed save.
        const QString folder = session.strResultsPath;
        const QString FullPath = ChooseResultsFileName(window, session, set, inputs);
        if (FullPath.isEmpty())
            return;
        if (!set.SaveResultsFile(session.strResultsPath, FullPath)) {
            // A folder that took no results is not the one to offer next.
            session.strResultsPath = folder;
            continue;
        }
        if (cdResults == nullptr)
            return;
        // The outcome tests true on success; otherwise its message is shown and the loop asks for
        // a name again, writing the results file again too.
        const cd::CdFileOutcome written = cdResults->Save_CD_Results(FullPath);
        if (written)
            return;
        platform::dialogs().message(
            &window, QStringLiteral("Error saving Controlled Drainage Results\n") + written.message,
            state::kProgramTitle, Icon::Warning);
    }
}

//! Plot Selected Row of the run display: a daily chart of one column of the run so far, in the
//! program's chart window. Only the run's own set is drawn, whatever sets are loaded.
bool plotRunRow(MainWindow& window, state::Session& session, results::Results& run,
                const fluvo::run::RunDisplay::PlotRequest& r)
{
    // Without chart views or a loaded results collection nothing is plotted and the run display is
    // told so.
    views::ChartViews* charts = views::ChartViews::of(&window);
    if (charts == nullptr || !session.LoadedResults)
        return false;
    std::int32_t series = 1;
    // Daily values from r.Start to r.Finish over r.nColumns columns, with dates on the axis, drawn
    // from the run's own set only.
    results::ChartData data =
        session.LoadedResults->PlotData({results::plot::Daily}, r.Start, r.Finish, series, r.nColumns, 0, 0,
                                        results::plot::Dates, 0, 0, true, QStringLiteral("Daily"), &run);
    // The run has no file name yet: its series is named after the run display.
    if (data.rows() > 0 && data.grid[0].size() > 2) {
        // The header row's third cell is the series label; a trailing " - " is cut before the
        // scenario name is added, so "Depth - " with no scenario name becomes "Depth -
        // Simulation".
        QString label = data.grid[0][2].toString();
        if (label.endsWith(QStringLiteral(" - ")))
            label.chop(3);
        data.grid[0][2] =
            label + QStringLiteral(" - ") +
            (session.strScenarioName.isEmpty() ? QStringLiteral("Simulation") : session.strScenarioName);
    }
    QWidget* chart = charts->showChart(data);
    // True only when a chart came back and is on screen.
    return chart != nullptr && chart->isVisible();
}

scenariodb::RecordKind recordKindOf(fluvo::run::RunDisplay::InputKind kind)
{
    using Kind = fluvo::run::RunDisplay::InputKind;
    // Maps each input kind of the run display to the record kind the record viewer opens; a value
    // outside the enum falls through to CropTypes.
    switch (kind) {
    case Kind::Crop:
        return scenariodb::RecordKind::CropTypes;
    case Kind::Soil:
        return scenariodb::RecordKind::SoilTypes;
    case Kind::Irrigation:
        return scenariodb::RecordKind::IrrigationPlans;
    case Kind::Drainage:
        return scenariodb::RecordKind::DrainageScenarios;
    }
    return scenariodb::RecordKind::CropTypes;
}

//! The main window's side of the result set's events during the run and its save.
void connectResultsEvents(MainWindow& window, results::Results& set)
{
    // Each connection has the window as context, so Qt drops it when the window goes.
    QObject::connect(&set, &results::Results::PercentDone, &window, &MainWindow::showPercent);
    QObject::connect(&set, &results::Results::StartProgressBar, &window,
                     [&window](const QString& text, bool bNumber) {
                         window.statusPanel(1)->setText(text);
                         if (bNumber) {
                             window.statusPanel(2)->setText(QStringLiteral("0%"));
                             window.showProgressBar(true);
                         } else {
                             window.statusPanel(3)->setText(localise::numberedString(2640));
                         }
                         window.startPercent();
                         QCoreApplication::processEvents();
                     });
    // A failed save raises no stop: its error ends the progress as the stop does.
    auto stopProgress = [&window] {
        for (int p = 1; p <= 3; ++p)
            window.statusPanel(p)->clear();
        window.showProgressBar(false);
    };
    QObject::connect(&set, &results::Results::StopProgressBar, &window, stopProgress);
    QObject::connect(&set, &results::Results::RaiseFileError, &window,
                     [&window, stopProgress](const QString& text, int) {
                         stopProgress();
                         platform::dialogs().message(&window, text, state::kProgramTitle, Icon::Warning);
                     });
}

} // namespace

bool ValidateRunSettings(const state::Session& s)
{
    const model::RunSettingsRecord& r = s.RunSettings;
    const auto& climate = s.scenario.ClimateData;
    const auto& drainage = s.scenario.ScenarioDrainage;
    const auto& soil = s.scenario.ScenarioSoil;
    // The run period must lie wholly inside the climate data.
    if (r.RunStartDate < climate.Start() || r.RunFinishDate > climate.Finish())
        return false;
    // Three cases: drainage on and installed, where the rootzone and the initial water table must
    // not lie below the drains; drainage on without drains, where the initial water table must not
    // lie below the impermeable layer; and drainage off, where the rootzone must fit in the soil
    // profile.
    if (!s.bDrainageOff && drainage.Installed()) {
        if (r.RootzoneSoilDepth > drainage.Depth())
            return false;
        if (!r.WaterTableAtDrainDepth && r.InitialWaterTableDepth > drainage.Depth())
            return false;
    } else if (!s.bDrainageOff) {
        if (!r.WaterTableAtDrainDepth && r.InitialWaterTableDepth > drainage.DepthToImpermeable())
            return false;
    } else if (r.RootzoneSoilDepth > soil.SoilProfile()) {
        return false;
    }
    // For example depth 0.5 with field capacity 0.35 and wilting point 0.15 holds 1000 × 0.5 × 0.2
    // = 100, so an initial deficit of 120 fails unless the run starts at field capacity.
    const float heldWater = 1000.0f * r.RootzoneSoilDepth * (soil.FieldCapacity() - soil.PWP());
    return !(!r.InitialAtFieldCapacity && r.InitialRootzoneDeficit > heldWater);
}

int daysSincePlanting(int P, int H, int S, int Y)
{
    // P is the planting day, H the season length, S the start day and Y the year length. A season
    // ending within the year gives S − P, which is negative before planting. For a season crossing
    // the year end, with P = 300, H = 120, Y = 365: S = 320 gives 20, S = 20 (not above 55) gives
    // 85, S = 100 gives 0.
    if (P - 1 + H <= Y)
        return S - P;
    if (S >= P)
        return S - P;
    if (S <= P + H - Y)
        return Y - P + S;
    return 0;
}

void setCropAtStart(state::Session& session)
{
    model::RunSettingsRecord& r = session.RunSettings;
    const model::Crops& crops = session.scenario.ScenarioCrops;
    const int start = r.RunStartDate;
    // A result below 1, or a slot the crops do not hold, means no crop at the start, and the root
    // depth stays 0.
    r.RunCropAtStart = crops.GetCurrentCrop(start, start, r.RunFinishDate);
    r.RunRootDepthAtStart = 0.0f;
    if (r.RunCropAtStart < 1 || !crops.hasSlot(r.RunCropAtStart))
        return;
    const model::CROP& crop = crops.CROP(r.RunCropAtStart);
    // The year length of the start date is needed for seasons that cross the year end.
    const int Y = platform::isLeapYear(platform::yearOf(start)) ? 366 : 365;
    const int n =
        daysSincePlanting(crop.PlantingDate(), crop.HarvestDuration(), platform::dayOfYear(start), Y);
    // Outside the growth table (or before it is built) the crop's own root curve gives the depth.
    if (crop.hasGrowthTable() && n >= 0 && n < crop.growthTableRows())
        r.RunRootDepthAtStart = crop.RootDepth(n);
    else
        r.RunRootDepthAtStart = crops.RootDepthOnDate(start, start);
}

int CheckResultsFileName(const state::Session& session, const QString& FullPath, const QString& FileTitle)
{
    // Code 1 needs a name before the four-character ".drr"; code 2 tests the full path, not the
    // title.
    if (FileTitle.size() <= 4)
        return 1;
    if (FullPath.right(4).toLower() != QStringLiteral(".drr"))
        return 2;
    // A second set of the same file title could not be told apart in the lists of loaded sets.
    const results::ResultsColl& loaded = *session.LoadedResults;
    // Scans every slot up to kMaxSets, not just up to Count(), comparing titles without case.
    for (int i = 1; i <= results::ResultsColl::kMaxSets; ++i)
        if (loaded.hasSlot(i) && loaded.results(i).FileName().compare(FileTitle, Qt::CaseInsensitive) == 0)
            return 4;
    return 0;
}

void RunModelCommand(MainWindow& window, state::Session& session)
{
    auto& dialogs = platform::dialogs();
    // In the controlled-drainage variant the user may first save settings through the Create Input
    // File command.
    if (session.pbCDVersion) {
        if (dialogs.askYesNo(&window, QStringLiteral("Do you wish to save your settings first?"),
                             state::kProgramTitle))
            window.runCommand(QStringLiteral("mnuCreateInputFile"));
    }
    if (!ValidateRunSettings(session)) {
        dialogs.message(&window, localise::numberedString(1642), state::kProgramTitle, Icon::Warning);
        return;
    }
    // With the collection full, the user is sent to Remove Results; if it is still full afterwards
    // the run is abandoned.
    if (session.LoadedResults->Count() >= results::ResultsColl::kMaxSets) {
        dialogs.message(&window, localise::numberedString(2468), localise::numberedString(2449),
                        Icon::Warning);
        window.runCommand(QStringLiteral("mnuResultsRemove"));
        if (session.LoadedResults->Count() >= results::ResultsColl::kMaxSets)
            return;
    }
    // Done before the inputs are gathered, since the run settings it fills are part of objectsOf.
    setCropAtStart(session);

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The set lives until this function returns; the display, whose plot handler keeps a raw
    // pointer to it, is destroyed earlier.
    const auto set = std::make_unique<results::Results>();
    connectResultsEvents(window, *set);
    // The variant's daily table: the inputs as they are when the run begins, then a row a day.
    std::unique_ptr<cd::CD_Results> cdResults;
    if (session.pbCDVersion) {
        cdResults = std::make_unique<cd::CD_Results>();
        cdResults->setResults_Start(session.RunSettings.RunStartDate);
        cdResults->setResults_Finish(session.RunSettings.RunFinishDate);
        cdResults->SetUpArray(*session.ScenarioCDData, &session.scenario.ScenarioCrops);
    }
    const results::RunInputs inputs = results::runInputsFrom(objectsOf(session), modesOf(session),
                                                             session.pbCDVersion, session.intDisplayOn);
    // Given a real file title later, when the user chooses where to save.
    set->LoadInputSummary(QStringLiteral("tmp"), inputs);
    // Cleared so the wait loop below holds until the display changes it.
    session.intDisplay = 0;
    window.statusPanel(1)->setText(QStringLiteral("Running....."));

    const model::RunSettingsRecord& r = session.RunSettings;
    set->CreateResultsArray(results::Results::monthsOfRun(r.RunStartDate, r.RunFinishDate), inputs);
    std::unique_ptr<fluvo::run::RunDisplay> display;
    if (session.intDisplayOn != 2) {
        display = std::make_unique<fluvo::run::RunDisplay>(session);
        // mc is the initial deficit, 0 when starting at field capacity; a water table at drain
        // depth is taken at the drains' depth plus half their size, for example 1.5 + 0.1 / 2 =
        // 1.55.
        const float mc = r.InitialAtFieldCapacity ? 0.0f : r.InitialRootzoneDeficit;
        const auto& drainage = session.scenario.ScenarioDrainage;
        const float wtdepth =
            r.WaterTableAtDrainDepth ? drainage.Depth() + drainage.Size() / 2.0f : r.InitialWaterTableDepth;
        display->SetUpDisplay(set->RunParameters(), r.InitialECeRootzone, r.InitialECeSaturatedZone,
                              r.InitialECeGroundwater, mc, r.RootzoneSoilDepth, wtdepth,
                              !session.bIrrigationOff, !session.bDrainageOff, !session.bSalinityOff,
                              r.RunStartDate, r.RunFinishDate);
        display->setInputMenus();
        display->setPlotHandler(
            [&window, &session, run = set.get()](const fluvo::run::RunDisplay::PlotRequest& r) {
                return plotRunRow(window, session, *run, r);
            });
        // View Input is offered only when a record viewer exists; the session's record kind is set
        // before the viewer command runs.
        if (window.hasCommandHandler(QStringLiteral("RecordViewer")))
            display->setViewInputHandler([&window, &session](fluvo::run::RunDisplay::InputKind kind, int) {
                session.intRecordKind = recordKindOf(kind);
                window.runCommand(QStringLiteral("RecordViewer"));
            });
        // The set paces the run through the display; the link is cut at the end, before the
        // display goes.
        set->setRunPacer(display.get());
        platform::placeOver(display.get(), &window);
        display->show();
    } else {
        window.showProgressBar(true);
        window.startPercent();
    }

    // The main window stays disabled during the run and is enabled again before the save dialogs,
    // which are parented to it.
    window.toolBar()->setEnabled(false);
    window.setEnabled(false);
    QApplication::restoreOverrideCursor();

    // Wait for Play or Stop; without display the run starts at once.
    while (session.intDisplay == 0 && session.intDisplayOn != 2)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);

    // Any nonzero value other than 1 skips the run and goes straight to the clean-up below.
    if (session.intDisplay == 1 || session.intDisplayOn == 2) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        SessionRunState state(session);
        DialogQuestions questions(&window);
        model::engine::RunContext context;
        context.results = set.get();
        context.runState = &state;
        context.questions = &questions;
        cd::CdEngineInputs cdInputs(*session.ScenarioCDData);
        if (cdResults) {
            context.cdData = &cdInputs;
            context.cdResults = cdResults.get();
        }
        // runFailure gives an empty text for a good run; any text marks a run error.
        std::string failure;
        try {
            const model::engine::RunOutcome outcome = model::engine::RunModel(
                objectsOf(session), context,
                {!session.bIrrigationOff, !session.bDrainageOff, !session.bSalinityOff});
            failure = results::runFailure(*set, outcome);
            session.bRunError = !failure.empty();
        } catch (const std::exception& e) {
            // A run that breaks off half-way keeps nothing, as an error stop does.
            failure = e.what();
            session.bRunError = true;
        }
        QApplication::restoreOverrideCursor();
        // The error box sits over the run display when there is one, else over the main window.
        if (session.bRunError)
            dialogs.message(display ? static_cast<QWidget*>(display.get()) : &window,
                            QString::fromStdString(failure), state::kProgramTitle, Icon::Critical);
        if (session.intDisplay == 1 && display)
            display->UnloadDisplay();
        window.showProgressBar(false);
        window.statusPanel(1)->clear();
        window.statusPanel(2)->clear();
        // Results are saved only after a run without error.
        if (!session.bRunError && (session.intDisplay == 1 || session.intDisplayOn == 2)) {
            window.setEnabled(true);
            SaveRunResults(window, session, *set, inputs, cdResults.get());
        }
    }

    // The pacer and the display are released before the set, whose pointer they hold.
    set->setRunPacer(nullptr);
    display.reset();
    if (cdResults) {
        // The status reads "Saving......" while the controlled-drainage table is released.
        window.statusPanel(1)->setText(QStringLiteral("Saving......"));
        cdResults.reset();
        window.statusPanel(1)->clear();
    }
    // The selection and display state are reset so the next run starts from 0 and waits again.
    session.intSelectedResults = 0;
    session.intDisplay = 0;
    window.setEnabled(true);
    window.raise();
    window.activateWindow();
    window.toolBar()->setEnabled(true);
    window.statusPanel(1)->clear();
}

} // namespace fluvo::shell::run
