// The controlled-drainage variant from inputs to results through the program's own commands:
// Define Inputs with the grid window, Run with the results saved beside the results file, the
// results loaded with their controlled-drainage table and shown from the results list, and the
// run's drain flow and water table answering to the weir.

#include "commands/SelectionCommandsFixture.h"

#include "cd/QStringPrinter.h"

#include "cd/CD_Data.h"
#include "cd/CD_Results.h"
#include "cd/ui/CdGridWindow.h"
#include "localise/StringTable.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Modal.h"
#include "results/ResultsColl.h"
#include "scenariodb/Queries.h"
#include "shell/commands/Commands.h"
#include "views/tables/ResultsListWindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cstdio>

namespace fluvo::shell::test {
namespace {

using platform::Answer;

int ymd(int y, int m, int d)
{
    return platform::serialFromYmd(y, m, d);
}

class CdVariantTest : public SelectionCommandsFixture
{
protected:
    void SetUp() override
    {
        SelectionCommandsFixture::SetUp();
        store->setValue(QStringLiteral("DatabasePath"), databasePath());
        store->setValue(QStringLiteral("ResultsPath"), dir.path() + QLatin1Char('/'));
        session.pbCDVersion = true;
        load();
        window->SetUpCDversion(true);
        installCommands(*window, session);
        session.intDisplayOn = 2;
        openScenario(QStringLiteral("Maricopa cotton"));
    }

    //! Open Scenario, answered Yes.
    void openScenario(const QString& name)
    {
        runWithSelection(QStringLiteral("mnuLoadInputFile"), [&](selection::SelectionWindow& w) {
            w.choose(name);
            dialogs.queueAnswer(Answer::Yes);
            w.ok();
        });
        ASSERT_EQ(session.strScenarioName, name);
    }

    //! Define Inputs, the user's part played in the grid window by `work`.
    void defineInputs(const std::function<void(cd::ui::CdGridWindow&)>& work)
    {
        bool shown = false;
        platform::ScopedModalHandler handler([&](QDialog& d) {
            auto* grid = qobject_cast<cd::ui::CdGridWindow*>(&d);
            EXPECT_NE(grid, nullptr);
            shown = grid != nullptr;
            if (grid != nullptr)
                work(*grid);
            return d.result();
        });
        ASSERT_TRUE(window->item(QStringLiteral("mnuCDDefineInputs"))->isEnabled());
        window->item(QStringLiteral("mnuCDDefineInputs"))->trigger();
        EXPECT_TRUE(shown);
    }

    //! Run without display, saving the results file at path; nothing saves the scenario first.
    void run(const QString& path)
    {
        if (session.pbCDVersion)
            dialogs.queueAnswer(Answer::No); // save your settings first?
        dialogs.queueFileName(path);
        window->runCommand(QStringLiteral("mnuAnalysisRun"));
        ASSERT_TRUE(QFile::exists(path)) << dialogs.texts().join('\n').toStdString();
    }

    //! Add/Import of a results file; true when it reached slot 1.
    void import(const QString& path)
    {
        dialogs.queueFileName(path);
        window->runCommand(QStringLiteral("mnuResultsImport"));
        ASSERT_EQ(session.LoadedResults->results(1).FilePath(), path)
            << dialogs.texts().join('\n').toStdString();
    }

    QString path(const char* name) const { return QDir(dir.path()).filePath(QLatin1String(name)); }

    int rowToShow = 0;
};

//! Types keys into the selected cells as the user does.
void type(cd::ui::CdGridWindow& w, const QString& keys)
{
    for (QChar k : keys)
        w.keyPressed(k.unicode());
}

//! The grid row of a date.
int rowOf(const cd::ui::CdGridWindow& w, int date)
{
    return date - w.startDate() + 2;
}

bool weirUp(int date)
{
    const platform::Ymd d = platform::ymdFromSerial(date);
    return d.month >= 11 || d.month < 3 || (d.month == 3 && d.day < 15);
}

//! Lateral seepage of 2 mm a day into the field from November to mid-March, typed once into the
//! selected days of each winter; the weir open from the start.
void seepageInWinter(cd::ui::CdGridWindow& w)
{
    for (int y = 2009; y <= 2014; ++y) {
        const int from = std::max(w.startDate(), ymd(y, 11, 1));
        const int to = std::min(w.finishDate(), ymd(y + 1, 3, 14));
        w.selectBlock(rowOf(w, from), 2, rowOf(w, to), 2);
        type(w, QStringLiteral("2"));
    }
    w.setCurrentCell(2, 1);
    type(w, QStringLiteral("o"));
}

//! The weir raised to 1.2 m below the surface from November and lowered (opened) in mid-March, a
//! fortnight before the cotton is sown on 1 April. Only the days it changes are set: a day
//! without a setting keeps the one before.
void raiseTheWeirInWinter(cd::ui::CdGridWindow& w)
{
    w.setCurrentCell(2, 1);
    type(w, QStringLiteral("\b1.2")); // Backspace empties "OPEN"
    for (int y = 2010; y <= 2014; ++y) {
        w.setCurrentCell(rowOf(w, ymd(y, 3, 15)), 1);
        type(w, QStringLiteral("o"));
        w.setCurrentCell(rowOf(w, ymd(y, 11, 1)), 1);
        type(w, QStringLiteral("1.2"));
    }
}

TEST_F(CdVariantTest, TheWeirRaisedInWinterHoldsBackDrainFlowAndTheWaterTable)
{
    // Free drainage: the winter seepage with the weir open.
    defineInputs([this](cd::ui::CdGridWindow& w) {
        seepageInWinter(w);
        dialogs.queueAnswer(Answer::Yes); // the inputs replace what there was
        w.okButton()->click();
    });
    const cd::CD_Data& inputs = *session.ScenarioCDData;
    ASSERT_TRUE(inputs.InputsAvailable());
    EXPECT_EQ(inputs.GetLateralSeepage(ymd(2012, 1, 31)), QStringLiteral("2"));
    EXPECT_EQ(inputs.GetLateralSeepage(ymd(2012, 3, 15)), QString());
    run(path("free.drr"));

    // The same with the weir raised in winter: the grid shows the inputs as they were left.
    defineInputs([this](cd::ui::CdGridWindow& w) {
        EXPECT_EQ(w.text(rowOf(w, ymd(2012, 1, 31)), 2), QStringLiteral("2"));
        raiseTheWeirInWinter(w);
        EXPECT_EQ(w.text(2, 1), QStringLiteral("1.2"));
        EXPECT_EQ(w.text(rowOf(w, ymd(2012, 11, 1)), 1), QStringLiteral("1.2"));
        dialogs.queueAnswer(Answer::Yes);
        w.okButton()->click();
    });
    EXPECT_EQ(inputs.GetWeirSetting(ymd(2010, 3, 15)), QStringLiteral("OPEN"));
    EXPECT_EQ(inputs.GetWeirSetting(ymd(2010, 3, 16)), QString());
    run(path("weir.drr"));
    const QString crr = path("weir.crr");
    ASSERT_TRUE(QFile::exists(crr)) << "the controlled-drainage results beside the results file";
    const int days = ymd(2014, 12, 31) - ymd(2010, 1, 1) + 1;
    EXPECT_EQ(QFileInfo(crr).size(), 8 + 902 * days);
    EXPECT_EQ(session.ScenarioCDData->Results(1), nullptr) << "a run's table is not kept";

    import(path("free.drr"));
    import(path("weir.drr"));
    const results::Results& free = session.LoadedResults->results(2);
    const results::Results& weir = session.LoadedResults->results(1);
    const cd::CD_Results* table = session.ScenarioCDData->Results(1);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->ResultsAvailable());
    ASSERT_TRUE(session.ScenarioCDData->Results(2)->ResultsAvailable());
    EXPECT_TRUE(window->item(QStringLiteral("mnuCDViewResults"))->isEnabled());
    // Its cells as the user reads them: the weir's setting, the water table to two decimals.
    EXPECT_EQ(table->cellText(1, 1), QStringLiteral("1.2"));
    EXPECT_EQ(table->cellText(1, 12), QStringLiteral("1.79"));
    EXPECT_EQ(table->cellText(75, 12), QStringLiteral("0.55"));
    EXPECT_EQ(table->cellText(200, 12), QStringLiteral("1.94"));

    // While the weir is up: less drain flow and a higher water table. On a day that began with
    // the water table no higher than a drain radius above the crest the drains gave nothing; on
    // the others they ran.
    constexpr int kWaterTable = 11;
    constexpr int kDrainFlow = 12;
    const float radius = session.scenario.ScenarioDrainage.Size() / 2.0f;
    double freeFlow = 0, weirFlow = 0, freeDepth = 0, weirDepth = 0, openFlow = 0, freeOpenFlow = 0;
    int upDays = 0;
    for (int r = 1; r <= days; ++r) {
        const int date = ymd(2010, 1, 1) + r - 1;
        // The controlled-drainage table and the results file tell the same day.
        ASSERT_EQ(table->cellText(r, 12), QString::number(weir.value(r, kWaterTable), 'f', 2)) << r;
        ASSERT_EQ(table->cellText(r, 1), inputs.GetWeirSetting(date)) << r;
        if (!weirUp(date)) {
            openFlow += weir.value(r, kDrainFlow);
            freeOpenFlow += free.value(r, kDrainFlow);
            continue;
        }
        ++upDays;
        freeFlow += free.value(r, kDrainFlow);
        weirFlow += weir.value(r, kDrainFlow);
        freeDepth += free.value(r, kWaterTable);
        weirDepth += weir.value(r, kWaterTable);
        if (r == 1)
            continue;
        const float head = 1.2f - weir.value(r - 1, kWaterTable);
        if (head <= radius) {
            EXPECT_EQ(weir.value(r, kDrainFlow), 0.0f) << platform::formatDdMmmYyyy(date);
        } else {
            EXPECT_GT(weir.value(r, kDrainFlow), 0.0f) << platform::formatDdMmmYyyy(date);
        }
    }
    std::printf("weir up %d days: drain flow %.1f mm (free %.1f mm), mean water table %.2f m (free %.2f m); "
                "weir open: drain flow %.1f mm (free %.1f mm)\n",
                upDays, weirFlow, freeFlow, weirDepth / upDays, freeDepth / upDays, openFlow, freeOpenFlow);
    EXPECT_LT(weirFlow, freeFlow);
    EXPECT_LT(weirDepth, freeDepth);
    // Lowered before sowing, the weir lets out in spring what it held back.
    EXPECT_GT(openFlow, freeOpenFlow);
}

TEST_F(CdVariantTest, ViewResultsShowsEachLoadedSetsOwnControlledDrainageResults)
{
    defineInputs([this](cd::ui::CdGridWindow& w) {
        type(w, QStringLiteral("c"));
        dialogs.queueAnswer(Answer::Yes);
        w.okButton()->click();
    });
    run(path("closed.drr"));
    run(path("lost.drr"));
    ASSERT_TRUE(QFile::remove(path("lost.crr")));
    import(path("closed.drr"));
    // A results file without its controlled-drainage results: a warning, and the set is loaded.
    dialogs.clear();
    import(path("lost.drr"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(
        dialogs.shown().at(0).text.startsWith(QStringLiteral("Error loading Controlled Drainage results")));
    EXPECT_EQ(dialogs.shown().at(0).icon, platform::Icon::Warning);
    EXPECT_EQ(session.LoadedResults->Count(), 2);

    // The list's row 2 is the first set, with its own table.
    QStringList shown;
    platform::ScopedModalHandler handler([&](QDialog& d) {
        if (auto* list = qobject_cast<views::ResultsListWindow*>(&d)) {
            EXPECT_EQ(list->lblTitle()->text(), QStringLiteral("Select Results to View:"));
            EXPECT_FALSE(list->cmdDisplayCDResults()->isHidden());
            EXPECT_FALSE(list->cmdDisplayCDResults()->isEnabled());
            EXPECT_TRUE(list->cmdRemove()->isHidden());
            list->selectRow(rowToShow);
            list->cmdDisplayCDResults()->click();
        } else if (auto* grid = qobject_cast<cd::ui::CdGridWindow*>(&d)) {
            EXPECT_TRUE(grid->bDisplayingResults());
            EXPECT_TRUE(grid->cancelButton()->isHidden());
            shown << grid->windowTitle() << grid->text(0, 13) << grid->text(2, 1) << grid->text(2, 4);
            // Read only: typing and pasting change nothing; OK closes without a question.
            grid->setCurrentCell(2, 1);
            grid->keyPressed('5');
            grid->keyPressed(cd::ui::CdGridWindow::kKeyBackspace);
            EXPECT_EQ(grid->text(2, 1), QStringLiteral("CLOSED"));
            dialogs.clear();
            grid->okButton()->click();
            EXPECT_TRUE(dialogs.shown().isEmpty());
        }
        return d.result();
    });
    rowToShow = 2;
    window->item(QStringLiteral("mnuCDViewResults"))->trigger();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown.at(0), QStringLiteral("Controlled Drainage Results - ") + path("closed.crr"));
    EXPECT_EQ(shown.at(1), QStringLiteral("Drainage"));
    EXPECT_EQ(shown.at(2), QStringLiteral("CLOSED"));
    EXPECT_EQ(shown.at(3), QStringLiteral("--"));

    // The set whose results were not found says so, and the list closes.
    shown.clear();
    dialogs.clear();
    rowToShow = 1;
    window->item(QStringLiteral("mnuCDViewResults"))->trigger();
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QStringLiteral("could not be found")));

    // Removing the set of slot 1 brings the first set and its table down to slot 1.
    session.LoadedResults->removeAndClose(1, session.bTableOnLoading);
    ASSERT_NE(session.ScenarioCDData->Results(1), nullptr);
    EXPECT_TRUE(session.ScenarioCDData->Results(1)->ResultsAvailable());
    EXPECT_EQ(session.ScenarioCDData->Results(1)->FileName(), path("closed.crr"));
}

// A results file that cannot be written gets no controlled-drainage results beside it; a results
// file written whose controlled-drainage results cannot be (a folder in the way of their file) is
// no complete save either. After each failure, its message alone, the dialog comes back, and the
// run and its controlled-drainage results are saved at the next place chosen.
TEST_F(CdVariantTest, AFailedSaveOfEitherFileBringsTheDialogBackForBoth)
{
    const QString gone = path("no-folder/run.drr");
    const QString blocked = path("blocked.drr");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("blocked.crr")));
    const QString saved = path("saved.drr");
    dialogs.clear();
    dialogs.queueAnswer(Answer::No); // save your settings first?
    dialogs.queueFileName(gone);
    dialogs.queueFileName(blocked);
    dialogs.queueFileName(saved);
    window->runCommand(QStringLiteral("mnuAnalysisRun"));
    EXPECT_TRUE(dialogs.allAnswersUsed()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_FALSE(QFile::exists(path("no-folder/run.crr")));
    ASSERT_TRUE(QFile::exists(saved));
    ASSERT_TRUE(QFile::exists(path("saved.crr")));
    // The results file's own message, then the controlled-drainage results' own.
    ASSERT_EQ(dialogs.shown().size(), 3) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(dialogs.shown().at(1).text, localise::numberedString(2477));
    EXPECT_TRUE(
        dialogs.shown().at(2).text.startsWith(QStringLiteral("Error saving Controlled Drainage Results")));

    import(saved);
    ASSERT_NE(session.ScenarioCDData->Results(1), nullptr);
    EXPECT_TRUE(session.ScenarioCDData->Results(1)->ResultsAvailable());
}

TEST_F(CdVariantTest, SavingTheSettingsFirstSavesTheScenarioWithItsInputsBeforeTheRun)
{
    defineInputs([this](cd::ui::CdGridWindow& w) {
        type(w, QStringLiteral("0.9"));
        dialogs.queueAnswer(Answer::Yes);
        w.okButton()->click();
    });
    dialogs.clear();
    dialogs.queueAnswer(Answer::Yes);                 // save your settings first?
    dialogs.queueInput(QStringLiteral("Weir trial")); // Save As: the scenario's name
    dialogs.queueFileName(path("weir trial.cdi"));    // and its inputs' file
    dialogs.queueFileName(path("trial.drr"));         // the run's results file
    window->runCommand(QStringLiteral("mnuAnalysisRun"));
    EXPECT_TRUE(dialogs.allAnswersUsed()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(session.strScenarioName, QStringLiteral("Weir trial"));
    EXPECT_TRUE(QFile::exists(path("weir trial.cdi")));
    EXPECT_TRUE(QFile::exists(path("trial.drr")));
    EXPECT_TRUE(QFile::exists(path("trial.crr")));
    {
        scenariodb::Database db(databasePath());
        scenariodb::Recordset row = scenariodb::findScenario(db, QStringLiteral("Weir trial"));
        row.moveFirst();
        ASSERT_FALSE(row.eof());
        EXPECT_EQ(row.text(QStringLiteral("CDDataFileXXX")), path("weir trial.cdi"));
    }

    // Opened again with a damaged inputs file: it says why, and the scenario has no inputs.
    QFile damaged(path("weir trial.cdi"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(6, '\x01'));
    damaged.close();
    dialogs.clear();
    openScenario(QStringLiteral("Weir trial"));
    const QStringList texts = dialogs.texts();
    ASSERT_FALSE(texts.filter(QStringLiteral("Error loading controlled drainage data")).isEmpty())
        << texts.join('\n').toStdString();
    EXPECT_FALSE(session.ScenarioCDData->InputsAvailable());
    EXPECT_TRUE(session.ScenarioCDData->FileName().isEmpty());
    EXPECT_EQ(session.ScenarioCDData->GetWeirSetting(ymd(2010, 1, 1)), QString());
}

} // namespace
} // namespace fluvo::shell::test
