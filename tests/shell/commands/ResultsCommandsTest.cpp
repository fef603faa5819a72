// The Results menu's commands: loading result sets, the results list, removal, export and the
// progress a load shows in the main window's status bar.

#include "ResultsCommandsFixture.h"

#include "results/NumberText.h"
#include "shell/WindowWatch.h"
#include "views/charts/ChartWindow.h"
#include "views/tables/ResultsTableWindow.h"

#include <QAction>
#include <QChart>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

namespace fluvo::views::test {

using localise::numberedString;
using platform::Answer;

// Each load pushes the sets already loaded one slot down, so the last file loaded (c) ends in slot
// 1 and the first (a) ends in slot 3.
TEST_F(ResultsCommandsFixture, LoadingPutsTheNewestSetInSlotOneAndTheListShowsEveryLoadedSet)
{
    const QString a = makeDrr(QStringLiteral("a.drr"), ymd(1990, 1, 1), ymd(1990, 12, 31));
    const QString b = makeDrr(QStringLiteral("b.drr"), ymd(1991, 1, 1), ymd(1991, 12, 31));
    const QString c = makeDrr(QStringLiteral("c.drr"), ymd(1992, 1, 1), ymd(1992, 6, 30));
    EXPECT_FALSE(window->item(QStringLiteral("mnuResultsView"))->isEnabled());
    load(a);
    load(b);
    load(c);
    ASSERT_EQ(coll().Count(), 3);
    EXPECT_EQ(coll().results(1).FileName(), QStringLiteral("c.drr"));
    EXPECT_EQ(coll().results(2).FileName(), QStringLiteral("b.drr"));
    EXPECT_EQ(coll().results(3).FileName(), QStringLiteral("a.drr"));
    for (int s = 1; s <= 3; ++s) {
        // Every set gets its table window when it loads. The window is tagged with the set's slot
        // number and stays hidden until the set is viewed.
        ResultsTableWindow* table = ResultsViews::instance().table(coll().results(s));
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->Tag(), s);
        EXPECT_FALSE(table->isVisible());
    }
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->item(QStringLiteral("mnuResultsView"))->isEnabled());
    EXPECT_TRUE(window->item(QStringLiteral("mnuResultsExportcsv"))->isEnabled());
    // Status panel 1 is empty once the loads end, so the text a load puts there is cleared
    // afterwards.
    EXPECT_TRUE(window->statusPanel(1)->text().isEmpty());

    // Loading a file that is loaded already: No keeps it where it is and the dialog comes again.
    dialogs.queueFileName(a.toUpper());
    // The name is queued in upper case and the question still comes, with the count staying 3. Had
    // the match been case-sensitive, no question would come and a fourth set would load.
    dialogs.queueAnswer(Answer::No);
    window->runCommand(QStringLiteral("mnuResultsImport"));
    EXPECT_EQ(coll().Count(), 3);
    EXPECT_EQ(coll().results(3).FileName(), QStringLiteral("a.drr"));

    // Yes: the loaded copy leaves its slot and the file comes in anew as slot 1.
    dialogs.queueFileName(a);
    dialogs.queueAnswer(Answer::Yes);
    window->runCommand(QStringLiteral("mnuResultsImport"));
    ASSERT_EQ(coll().Count(), 3);
    EXPECT_EQ(coll().results(1).FileName(), QStringLiteral("a.drr"));
    EXPECT_EQ(coll().results(2).FileName(), QStringLiteral("c.drr"));
    EXPECT_EQ(coll().results(3).FileName(), QStringLiteral("b.drr"));
    EXPECT_EQ(ResultsViews::instance().table(coll().results(3))->Tag(), 3);

    // No modal handler is active, so the list stays open after runCommand returns; the main window
    // is disabled for as long as it is.
    window->runCommand(QStringLiteral("mnuResultsView"));
    auto* list = qobject_cast<ResultsListWindow*>(ResultsViews::instance().resultsList.data());
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(list->lblTitle()->text(), numberedString(2479));
    EXPECT_TRUE(list->cmdView()->isVisibleTo(list));
    EXPECT_FALSE(list->cmdRemove()->isVisibleTo(list));
    // Grid rows run from 1 by slot. After the reordering, row 1 is a, which starts 01/Jan/1990,
    // and row 2 is c, which finishes 30/Jun/1992. Column 10 is a start date and column 11 a finish
    // date.
    EXPECT_EQ(list->grid().text(1, 10), QStringLiteral("01/Jan/1990"));
    EXPECT_EQ(list->grid().text(2, 11), QStringLiteral("30/Jun/1992"));
    EXPECT_EQ(list->grid().text(1, 1), QStringLiteral("Clay loam"));
    // Only three slots are filled, so row 4 is empty.
    EXPECT_TRUE(list->grid().text(4, 0).isEmpty());

    list->selectRow(4); // an empty row
    // Selecting a row with no set disables View, and selecting row 2 enables it again.
    EXPECT_FALSE(list->cmdView()->isEnabled());
    list->selectRow(2);
    ASSERT_TRUE(list->cmdView()->isEnabled());
    // View shows the table of slot 2 (c) and records it in colResultsDisplayed.
    list->view();
    ResultsTableWindow* shown = ResultsViews::instance().table(coll().results(2));
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(ResultsViews::instance().colResultsDisplayed.size(), 1);
    // Viewing a set that is already shown gives message 2480 and adds nothing to
    // colResultsDisplayed.
    list->view(); // already shown
    EXPECT_EQ(dialogs.texts().last(), numberedString(2480));
    EXPECT_EQ(ResultsViews::instance().colResultsDisplayed.size(), 1);

    // Cancel with a table shown: No keeps everything, Yes hides the tables.
    dialogs.queueAnswer(Answer::No);
    // With a table on show, cancelling asks question 2481 first.
    list->cancel();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(dialogs.texts().last(), numberedString(2481));
    dialogs.queueAnswer(Answer::Yes);
    // Yes hides the shown tables, empties colResultsDisplayed and gives the main window back its
    // enabled state.
    list->cancel();
    EXPECT_FALSE(shown->isVisible());
    EXPECT_TRUE(ResultsViews::instance().colResultsDisplayed.isEmpty());
    EXPECT_TRUE(window->isEnabled());
}

// Five loads fill every slot. The sixth import is refused with message 2468, titled 2449. The
// file-request count stays the same, which shows that no file dialog was opened.
TEST_F(ResultsCommandsFixture, ASixthSetIsRefusedBeforeAnyDialog)
{
    for (int k = 0; k < 5; ++k)
        load(makeDrr(QStringLiteral("r%1.drr").arg(k), ymd(1990 + k, 1, 1), ymd(1990 + k, 3, 31)));
    ASSERT_EQ(coll().Count(), 5);
    const auto requests = dialogs.fileRequests().size();
    window->runCommand(QStringLiteral("mnuResultsImport"));
    EXPECT_EQ(dialogs.fileRequests().size(), requests);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().text, numberedString(2468));
    EXPECT_EQ(dialogs.shown().last().title, numberedString(2449));
    EXPECT_EQ(coll().Count(), 5);
}

TEST_F(ResultsCommandsFixture, AFileOfAnotherOperationModeIsDroppedAndTheOtherSetsStay)
{
    load(makeDrr(QStringLiteral("kept.drr"), ymd(1990, 1, 1), ymd(1990, 6, 30)));
    // This file is saved with operation modes {true, false, false}, where kept.drr has the default
    // modes. The load refuses it, and the set already loaded keeps slot 1 and its table.
    const QString other = makeDrr(QStringLiteral("dry.drr"), ymd(1991, 1, 1), ymd(1991, 6, 30),
                                  results::OperationModes{true, false, false});
    load(other);
    ASSERT_EQ(coll().Count(), 1);
    EXPECT_EQ(coll().results(1).FileName(), QStringLiteral("kept.drr"));
    EXPECT_EQ(coll().results(1).Tag(), 1);
    EXPECT_NE(ResultsViews::instance().table(coll().results(1)), nullptr);
    ASSERT_FALSE(dialogs.shown().isEmpty());
    // The refusal text is numbered string 298 followed by the three flags spelled as words.
    EXPECT_EQ(dialogs.shown().last().text, numberedString(298) + QStringLiteral("False, True, True)."));
    EXPECT_EQ(dialogs.shown().last().icon, platform::Icon::Information);
    EXPECT_TRUE(window->isEnabled());
    // Empty status panels and no override cursor show that the refused load leaves no busy state
    // behind.
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(window->statusPanel(p)->text().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Not a results file at all: the message, and the dialog again (cancelled here).
    QFile junk(dir.filePath(QStringLiteral("junk.drr")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a results file");
    junk.close();
    load(junk.fileName());
    EXPECT_EQ(dialogs.shown().last().text, numberedString(2451));
    // The junk file adds no set.
    EXPECT_EQ(coll().Count(), 1);
}

TEST_F(ResultsCommandsFixture, AFileThatBreaksOffLeavesTheSlotsAsTheyWere)
{
    load(makeDrr(QStringLiteral("kept.drr"), ymd(1990, 1, 1), ymd(1990, 6, 30)));
    // Six years of data make a file long enough that cutting it in half breaks it off well inside
    // the data.
    const QString broken = makeDrr(QStringLiteral("broken.drr"), ymd(1990, 1, 1), ymd(1995, 12, 31));
    QFile file(broken);
    // QFile::resize on a closed file truncates it by path, so the load reads only the first half.
    ASSERT_TRUE(file.resize(file.size() / 2));
    load(broken);
    ASSERT_EQ(coll().Count(), 1);
    EXPECT_EQ(coll().results(1).FileName(), QStringLiteral("kept.drr"));
    EXPECT_EQ(coll().results(1).Tag(), 1);
    // The broken load shows warning 2475. Slot 1 and its tag stay as they were before the load
    // began.
    EXPECT_EQ(dialogs.shown().last().text, numberedString(2475));
    EXPECT_EQ(dialogs.shown().last().icon, platform::Icon::Warning);
    EXPECT_TRUE(window->isEnabled());
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(window->statusPanel(p)->text().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Filling the table of 30 years reports every percent; the main window's status bar shows them a
// point at most each 50 ms, fills to 99 % and ends cleared.
TEST_F(ResultsCommandsFixture, ALoadShowsItsProgressAtAPaceAndEndsCleared)
{
    // Thirty years of daily data give the table enough rows for the progress to move through many
    // percentages.
    const QString path = makeDrr(QStringLiteral("thirty.drr"), ymd(1990, 1, 1), ymd(2019, 12, 31));
    QList<int> shown;
    const auto watch =
        QObject::connect(window->progressBar(), &QProgressBar::valueChanged, [&shown](int v) { shown << v; });
    QElapsedTimer clock;
    clock.start();
    load(path);
    const qint64 elapsed = clock.elapsed();
    QObject::disconnect(watch);
    ASSERT_EQ(coll().Count(), 1);
    ASSERT_NE(ResultsViews::instance().table(coll().results(1)), nullptr);
    EXPECT_TRUE(shown.contains(99));
    const auto between = std::count_if(shown.begin(), shown.end(), [](int v) { return v > 0 && v < 99; });
    // Only the values strictly between 0 and 99 are counted. For example, a 1000 ms load with an
    // interval of 50 ms may show at most 1000 / 50 + 2 = 22 such values.
    EXPECT_LE(between, elapsed / platform::ProgressPace::kInterval + 2) << elapsed << " ms";
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(window->statusPanel(p)->text().isEmpty());
    // The progress bar is hidden once the load ends.
    EXPECT_FALSE(window->progressBar()->isVisibleTo(window.get()));
    EXPECT_TRUE(window->isEnabled());
}

TEST_F(ResultsCommandsFixture, RemoveClosesTheGapAndTheLastRemovalDisablesTheCommands)
{
    for (const char* name : {"a.drr", "b.drr", "c.drr"})
        load(makeDrr(QString::fromLatin1(name), ymd(1990, 1, 1), ymd(1990, 3, 31)));
    results::Results* formerSecond = &coll().results(2);
    results::Results* formerThird = &coll().results(3);
    ResultsTableWindow* thirdTable = ResultsViews::instance().table(*formerThird);

    // The answer is queued before the command because the list's remove asks for confirmation, and
    // Yes lets it go ahead.
    dialogs.queueAnswer(Answer::Yes);
    // The handler is held in a named const so it stays active through runCommand; a discarded
    // handler would end at once, which is why onModalList is [[nodiscard]].
    const auto removeSecond = onModalList([](ResultsListWindow& list) {
        EXPECT_TRUE(list.cmdRemove()->isVisible());
        list.selectRow(1);
        list.remove();
    });
    window->runCommand(QStringLiteral("mnuResultsRemove"));
    ASSERT_EQ(coll().Count(), 2);
    EXPECT_EQ(&coll().results(1), formerSecond);
    EXPECT_EQ(&coll().results(2), formerThird);
    // The old third set now sits in slot 2 and carries tag 2, with the same table window as
    // before.
    EXPECT_EQ(formerThird->Tag(), 2);
    EXPECT_EQ(ResultsViews::instance().table(*formerThird), thirdTable);
    EXPECT_EQ(session.intSelectedResults, 2);
    EXPECT_TRUE(window->item(QStringLiteral("mnuResultsExportcsv"))->isEnabled());

    // Two more removals of slot 1 empty the collection.
    for (int k = 0; k < 2; ++k) {
        dialogs.queueAnswer(Answer::Yes);
        const auto removeFirst = onModalList([](ResultsListWindow& list) {
            list.selectRow(1);
            list.remove();
        });
        window->runCommand(QStringLiteral("mnuResultsRemove"));
    }
    EXPECT_EQ(coll().Count(), 0);
    EXPECT_FALSE(window->item(QStringLiteral("mnuResultsExportcsv"))->isEnabled());
    EXPECT_FALSE(window->item(QStringLiteral("mnuResultsView"))->isEnabled());
    // Export and View turn off with the last set, but Import stays on so that a set can be loaded
    // again.
    EXPECT_TRUE(window->item(QStringLiteral("mnuResultsImport"))->isEnabled());
}

TEST_F(ResultsCommandsFixture, ExportWritesTheChosenSetAndCancelInTheListAsksForNoFile)
{
    load(makeDrr(QStringLiteral("a.drr"), ymd(1990, 1, 1), ymd(1990, 3, 31)));
    load(makeDrr(QStringLiteral("b.drr"), ymd(1991, 1, 1), ymd(1991, 3, 31)));
    const QString target = dir.filePath(QStringLiteral("out/export.csv"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("out")));
    const auto exportSecond = onModalList([](ResultsListWindow& list) {
        EXPECT_EQ(list.lblTitle()->text(), numberedString(2464));
        list.selectRow(2);
        list.exportSet();
    });
    dialogs.queueFileName(target);
    window->runCommand(QStringLiteral("mnuResultsExportcsv"));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(dialogs.shown().last().text, numberedString(2466));
    // A written export makes the folder of its file the results folder, stored with a trailing
    // slash.
    EXPECT_EQ(session.strResultsPath, dir.filePath(QStringLiteral("out")) + QLatin1Char('/'));
    EXPECT_TRUE(window->isEnabled());

    // Cancel in the list: no dialog.
    const auto requests = dialogs.fileRequests().size();
    {
        // The inner scope ends this handler before the count is compared.
        const auto cancel = onModalList([](ResultsListWindow& list) { list.cancel(); });
        window->runCommand(QStringLiteral("mnuResultsExportcsv"));
    }
    EXPECT_EQ(dialogs.fileRequests().size(), requests);
}

// An export that cannot be written (into a folder that does not exist) is reported once, by the
// command, whether the set's table is kept loaded or not; nothing is written, the main window and
// the table end their busy state (a failed results-file save raises no stop of its progress), and
// the folder that took no file is not the results folder: the next save dialog opens in the folder
// it opened in before. A written export makes its folder the results folder.
TEST_F(ResultsCommandsFixture, AFailedExportIsReportedOnceAndOnlyAWrittenOneMovesTheResultsFolder)
{
    // Each export command is paired with the extension of its file and the number of its failure
    // message.
    const struct
    {
        const char* command;
        const char* extension;
        int failure; //!< the numbered string of the message
    } exports[] = {
        {"mnuResultsExportcsv", ".csv", 2476},
        {"mnuResultsExportDRR", ".drr", 2477},
    };
    int made = 0;
    for (const auto& x : exports) {
        // Each command runs twice: once with a table made at load (bTableOnLoading true) and once
        // without.
        for (const bool tables : {true, false}) {
            SCOPED_TRACE(std::string(x.command) + (tables ? " with tables" : " without tables"));
            session.bTableOnLoading = tables;
            // made counts the passes, so every pass loads a new set (set1 to set4) and writes to a
            // new folder (out1 to out4).
            load(makeDrr(QStringLiteral("set%1.drr").arg(++made), ymd(1990, 1, 1), ymd(1990, 3, 31)));
            const ResultsTableWindow* table = ResultsViews::instance().table(coll().results(1));
            ASSERT_EQ(table != nullptr, tables);
            const QString folder = session.strResultsPath;
            const QString extension = QLatin1String(x.extension);
            dialogs.clear();
            const auto exportFirst = onModalList([](ResultsListWindow& list) {
                list.selectRow(1);
                list.exportSet();
            });
            // The folder nosuchdir is never created, so writing the export into it fails.
            const QString target = dir.filePath(QStringLiteral("nosuchdir/x") + extension);
            dialogs.queueFileName(target);
            window->runCommand(QLatin1String(x.command));
            // The joined messages must equal the single failure text, so the failure is reported
            // once and with no other message.
            EXPECT_EQ(dialogs.texts().join('\n').toStdString(), numberedString(x.failure).toStdString());
            EXPECT_FALSE(QFile::exists(target));
            EXPECT_TRUE(window->isEnabled());
            EXPECT_TRUE(table == nullptr || table->isEnabled()) << "the table is left disabled";
            EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "a wait cursor is left";
            // The failed export leaves the results folder unchanged.
            EXPECT_EQ(session.strResultsPath.toStdString(), folder.toStdString());

            const QString other = QStringLiteral("out%1").arg(made);
            ASSERT_TRUE(QDir(dir.path()).mkpath(other));
            const QString written = dir.filePath(other + QStringLiteral("/x") + extension);
            dialogs.queueFileName(written);
            window->runCommand(QLatin1String(x.command));
            ASSERT_EQ(dialogs.fileRequests().size(), 2);
            // The second save dialog opens in the folder from before the failure. Its offered name
            // is that folder followed directly by the extension: a folder ".../d/" gives
            // ".../d/.csv".
            EXPECT_EQ(dialogs.fileRequests().last().directory.toStdString(), folder.toStdString());
            EXPECT_EQ(dialogs.fileRequests().last().fileName.toStdString(),
                      (folder + extension).toStdString());
            EXPECT_TRUE(QFile::exists(written));
            EXPECT_EQ(dialogs.shown().last().text, numberedString(2466));
            // After the written export, the results folder becomes out<made> with a trailing
            // slash.
            EXPECT_EQ(session.strResultsPath.toStdString(),
                      (dir.filePath(other) + QLatin1Char('/')).toStdString());
        }
    }
}

// An export that fails leaves a file of the chosen name as it was: the export is written beside
// it and takes its place only once whole. A name as long as a file name may be leaves no room for
// the name of the file written beside it, which fails the export.
TEST_F(ResultsCommandsFixture, AFailedExportLeavesAFileOfThatNameAsItWas)
{
    load(makeDrr(QStringLiteral("set.drr"), ymd(1990, 1, 1), ymd(1990, 3, 31)));
    for (const char* command : {"mnuResultsExportcsv", "mnuResultsExportDRR"}) {
        SCOPED_TRACE(command);
        const QString extension =
            command == std::string("mnuResultsExportcsv") ? QStringLiteral(".csv") : QStringLiteral(".drr");
        // 251 letters plus a four-character extension give a name of 255 characters.
        const QString target = dir.filePath(QString(251, u'a') + extension);
        {
            // The inner scope closes the file, so "kept" is on disk before the export runs.
            QFile kept(target);
            ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
            kept.write("kept");
        }
        dialogs.clear();
        const auto exportFirst = onModalList([](ResultsListWindow& list) {
            list.selectRow(1);
            list.exportSet();
        });
        dialogs.queueFileName(target);
        window->runCommand(QLatin1String(command));
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_NE(dialogs.shown().last().text, numberedString(2466)) << "the export failed";
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "the file is gone";
        EXPECT_EQ(kept.readAll(), "kept");
    }
}

// The table's Summary Data and Plot reach the summary and chart windows through the hooks that
// the program's commands install.
class TableCommandsTest : public ResultsCommandsFixture
{
protected:
    void SetUp() override
    {
        // Besides the results commands, the chart commands are installed, and one two-year set is
        // loaded into slot 1.
        ResultsCommandsFixture::SetUp();
        shell::installChartCommands(*window, session);
        load(makeDrr(QStringLiteral("two.drr"), ymd(1990, 1, 1), ymd(1991, 12, 31)));
        ASSERT_EQ(coll().Count(), 1);
        // set and table point at slot 1's set and its table window; both are set by SetUp before
        // each test runs.
        set = &coll().results(1);
        table = ResultsViews::instance().table(*set);
        ASSERT_NE(table, nullptr);
    }

    results::Results* set = nullptr;
    ResultsTableWindow* table = nullptr;
};

TEST_F(TableCommandsTest, SummaryDataFromTheTableWaitsUntilTheSummaryWindowCloses)
{
    bool closedOne = false;
    // The watch closes the summary window from inside summaryData's wait, so the call can return
    // and the lines after it can run.
    fluvo::test::WindowWatch watch; // closes the summary window from inside the table's wait
    watch.onWindow(QStringLiteral("frmSummary"), [&closedOne](QWidget& w) {
        closedOne = true;
        w.close();
        return true;
    });
    table->summaryData(1);
    EXPECT_TRUE(closedOne);
    // After the summary window closes, FreezeCallingForm is off again and the table is enabled.
    EXPECT_FALSE(coll().FreezeCallingForm());
    EXPECT_TRUE(table->isEnabled());
}

TEST_F(TableCommandsTest, PlottingAColumnOfTheCumulativeViewDrawsCumulativeValues)
{
    set->setTableStart(31);
    set->setTableFinish(60);
    // The table is reloaded with the new start and finish, then switched to its cumulative view
    // before the column is plotted.
    table->LoadResults();
    table->toggleCumulative();
    QString title;
    fluvo::test::WindowWatch watch; // the chart shows once its data are filled: close it then
    watch.onWindow(QStringLiteral("fluvo::views::ChartWindow"), [&title](QWidget& w) {
        // The watch's callback returns whether the shown window was a ChartWindow.
        auto* chart = qobject_cast<ChartWindow*>(&w);
        EXPECT_NE(chart, nullptr);
        if (chart != nullptr) {
            title = chart->chart()->title();
            chart->closeChart();
        }
        return chart != nullptr;
    });
    table->plotColumn(0, 4); // rainfall
    // The chart's title starts with numbered string 2673 when the cumulative column is plotted.
    EXPECT_TRUE(title.startsWith(numberedString(2673))) << title.toStdString();
}

} // namespace fluvo::views::test
