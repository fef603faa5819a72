// Lintergrav's windows driven through their buttons, with scripted dialogs.
#include "lintergrav/core/SpacingFile.h"
#include "lintergrav/ui/CollectorWindow.h"
#include "lintergrav/ui/MenuWindow.h"
#include "lintergrav/ui/PipeWindow.h"
#include "lintergrav/ui/SpacingGrid.h"
#include "lintergrav/ui/SpacingWindow.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"

#include <QApplication>
#include <QFile>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace lintergrav;
using core::Method;
using fluvo::platform::Answer;
using fluvo::platform::ScopedScriptedDialogs;

namespace {

//! Makes the window the active one, as a click on it would, once the window system has said so;
//! no clock: a window that never becomes active is ended by the test's time limit.
void activate(QWidget& window)
{
    window.activateWindow();
    while (!window.isActiveWindow())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

//! Points the temporary folder, where the windows write their autosave files, at a folder of the
//! test's own that goes when the test ends.
struct TempFolder
{
    TempFolder() : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", m_dir.path().toLocal8Bit()); }
    ~TempFolder() { qputenv("TMPDIR", m_old); }
    QTemporaryDir m_dir;
    QByteArray m_old;
};

void click(QPushButton* button)
{
    ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

//! Every cell text of every table of a window, row by row.
QString tableTexts(const QWidget* window)
{
    QStringList cells;
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* m = view->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                cells << m->index(r, c).data().toString();
        cells << QStringLiteral("/");
    }
    return cells.join(QLatin1Char('|'));
}

//! The caption standing right above a widget of a window's layout.
QString captionAbove(const QWidget* window, QWidget* widget)
{
    const QLayout* layout = window->layout();
    const int index = layout->indexOf(widget);
    const auto* label = index > 0 ? qobject_cast<QLabel*>(layout->itemAt(index - 1)->widget()) : nullptr;
    return label ? label->text() : QString();
}

// A cell's text shows whole when the column holds it and the view's margins on both sides.
int cellWidthFor(const QAbstractItemView& view, const QString& text)
{
    return view.fontMetrics().horizontalAdvance(text) +
           2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
}

} // namespace

TEST(LintergravSpacingWindow, AcceptRunChecksAndRefusal)
{
    TempFolder temp;
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    ui::SpacingWindow window(session);
    // The defaults as the text boxes show them.
    EXPECT_EQ(window.hooghoudtInput(1)->textBox()->text(), "7.0");
    EXPECT_EQ(window.hooghoudtInput(8)->textBox()->text(), "100");
    EXPECT_EQ(window.gloverDummInput(1)->textBox()->text(), "4");
    EXPECT_EQ(window.gloverDummInput(3)->textBox()->text(), "0.10");
    EXPECT_FALSE(window.viewPictureButton()->isEnabled());
    EXPECT_TRUE(window.viewInputButton()->isEnabled());

    click(window.viewInputButton());
    click(window.hooghoudtAcceptButton());
    ui::SpacingGrid* grid = window.grid(Method::Hooghoudt);
    EXPECT_EQ(grid->cell(2, 1), "7.0");
    EXPECT_EQ(grid->cell(2, 9), "1.00");
    EXPECT_EQ(grid->cell(2, 10), "4.00");
    click(window.hooghoudtRunButton());
    EXPECT_EQ(grid->cell(2, 11), "132.41");
    EXPECT_EQ(grid->cellColour(2, 11), QColor(255, 0, 0));
    EXPECT_FALSE(window.hooghoudtRunButton()->isEnabled());
    EXPECT_EQ(session.spacingRuns.counter(Method::Hooghoudt), 2);

    // An 80 % safety factor stores 0.8 of the solved spacing; the next run appends row 3.
    window.hooghoudtInput(8)->setPosition(80);
    click(window.hooghoudtAcceptButton());
    click(window.hooghoudtRunButton());
    EXPECT_EQ(grid->cell(3, 11), "105.93");

    // H equal to W fails the first check: the message, nothing in the grid.
    window.hooghoudtInput(4)->setPosition(200);
    click(window.hooghoudtAcceptButton());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("above the drainage base"));
    EXPECT_EQ(grid->rowCount(), 4);

    // A good Accept enables Run; a failed Accept afterwards leaves Run enabled, and the run is
    // refused rather than solved with a head of zero.
    window.hooghoudtInput(4)->setPosition(100);
    click(window.hooghoudtAcceptButton());
    window.hooghoudtInput(7)->setPosition(100);
    window.hooghoudtInput(6)->setPosition(250);
    click(window.hooghoudtAcceptButton()); // U = 1.00 = D - W
    click(window.hooghoudtRunButton());
    EXPECT_EQ(session.spacingRuns.counter(Method::Hooghoudt), 3);
    EXPECT_TRUE(dialogs.texts().last().contains("'U value'"));

    // Glover-Dumm: H0 equal to HT fails; the defaults give 66.75 m.
    window.gloverDummInput(4)->setPosition(200);
    click(window.gloverDummAcceptButton());
    EXPECT_TRUE(dialogs.texts().last().contains("at time = 0"));
    window.gloverDummInput(4)->setPosition(100);
    click(window.gloverDummAcceptButton());
    click(window.gloverDummRunButton());
    EXPECT_EQ(window.grid(Method::GloverDumm)->cell(2, 13), "66.75");
}

TEST(LintergravSpacingWindow, AutosaveRefreshAndFiles)
{
    TempFolder temp;
    QTemporaryDir dir;
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    {
        auto* window = new ui::SpacingWindow(session);
        window->showInputTabs();
        click(window->hooghoudtAcceptButton());
        click(window->hooghoudtRunButton());
        click(window->hooghoudtAcceptButton()); // accepted, never solved: not kept
        // Saved from the toolbar, the runs need no question before they leave the tables.
        dialogs.queueFileName(dir.filePath("runs.spa"));
        window->toolbarAction("Save")->trigger();
        EXPECT_TRUE(session.spacingResultsSaved);
        window->close(); // deletes itself, writing the autosave file
    }
    ASSERT_FALSE(session.autosave.spacing.isEmpty());
    QFile saved(dir.filePath("runs.spa"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains(
        "\r000.0070,004.0000,004.0000,001.0000,002.0000,006.0000,000.3000,100.0000,132.4137\r"));

    ui::SpacingWindow window(session);
    ui::SpacingGrid* grid = window.grid(Method::Hooghoudt);
    EXPECT_EQ(grid->cell(2, 11), "132.41");
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(session.spacingRuns.counter(Method::Hooghoudt), 2);
    EXPECT_TRUE(window.viewPictureButton()->isEnabled()); // the small picture
    EXPECT_FALSE(session.spacingResultsSaved);

    // Refresh asks: Cancel keeps the runs, No discards them.
    dialogs.queueAnswer(Answer::Cancel);
    window.refreshTables();
    EXPECT_EQ(grid->cell(2, 11), "132.41");
    dialogs.queueAnswer(Answer::No);
    window.refreshTables();
    EXPECT_TRUE(grid->cell(2, 11).isEmpty());
    EXPECT_EQ(session.spacingRuns.counter(Method::Hooghoudt), 1);

    // Loading the saved file brings the run back; a broken file shows the file error and leaves
    // the runs on screen.
    dialogs.queueFileName(dir.filePath("runs.spa"));
    window.openResultsFile();
    EXPECT_EQ(grid->cell(2, 11), "132.41");
    QFile broken(dir.filePath("broken.spa"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("Drainage Spacing\r\r");
    broken.close();
    dialogs.queueFileName(broken.fileName());
    window.openResultsFile();
    EXPECT_EQ(dialogs.shown().last().title, "File Error!");
    EXPECT_EQ(grid->cell(2, 11), "132.41");
    EXPECT_EQ(session.spacingRuns.counter(Method::Hooghoudt), 2);
}

TEST(LintergravSpacingWindow, FullTablesAskToSaveAndReset)
{
    TempFolder temp;
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    ui::SpacingWindow window(session);
    window.showInputTabs();
    // 999 runs in use, or 1000 from a file: the tables are full. No stores nothing.
    for (int counter : {999, 1001}) {
        session.spacingRuns.setCounter(Method::Hooghoudt, counter);
        dialogs.queueAnswer(Answer::No);
        click(window.hooghoudtAcceptButton());
        EXPECT_EQ(dialogs.shown().last().title, "Arrays full!");
        EXPECT_FALSE(
            session.spacingRuns.table(Method::Hooghoudt).cell(std::min(counter, 1000), 1).has_value());
    }
    // Yes saves through the dialog, resets the counters and stores the run as run 1.
    QTemporaryDir dir;
    dialogs.queueAnswer(Answer::Yes);
    dialogs.queueFileName(dir.filePath("full.spa"));
    click(window.hooghoudtAcceptButton());
    EXPECT_TRUE(QFile::exists(dir.filePath("full.spa")));
    EXPECT_EQ(session.spacingRuns.counter(Method::Hooghoudt), 1);
    EXPECT_EQ(window.grid(Method::Hooghoudt)->cell(2, 0), "1");
}

TEST(LintergravSpacingWindow, ResultsViewShowsOnlyMethodsWithRuns)
{
    TempFolder temp;
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    {
        ui::SpacingResultsView empty(session);
        EXPECT_TRUE(empty.grid(Method::Hooghoudt)->isHidden());
        EXPECT_TRUE(empty.grid(Method::GloverDumm)->isHidden());
    }
    session.spacingRuns.storeSpacingResult(Method::GloverDumm, 66.75);
    ui::SpacingResultsView view(session);
    EXPECT_TRUE(view.grid(Method::Hooghoudt)->isHidden());
    EXPECT_FALSE(view.grid(Method::GloverDumm)->isHidden());
    EXPECT_EQ(view.grid(Method::GloverDumm)->cell(2, 13), "66.75");
    EXPECT_EQ(view.grid(Method::GloverDumm)->cell(2, 1), "4"); // T as a whole number
}

TEST(LintergravPipeWindow, DiameterRunAndAutosave)
{
    TempFolder temp;
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    {
        auto* window = new ui::PipeWindow(session);
        // The first option change carries the calculated 0.72 l/s into the discharge input.
        window->option(2)->click();
        EXPECT_EQ(window->input(1)->position(), 72);
        EXPECT_EQ(window->dischargeText()->text(), "0.72");
        EXPECT_TRUE(window->input(2)->textBox()->text().isEmpty());
        click(window->runButton());
        EXPECT_EQ(window->grid(1)->cell(1, 2), "80");
        EXPECT_EQ(window->grid(2)->cell(1, 2), "98");
        EXPECT_EQ(window->grid(1)->cell(1, 1), "0.72");
        // Diameter positions snap to multiples of 5.
        window->input(2)->setPosition(103);
        EXPECT_EQ(window->input(2)->position(), 100);
        window->close();
    }
    QFile autosave(session.autosave.singlePipe);
    ASSERT_TRUE(autosave.open(QIODevice::ReadOnly));
    EXPECT_TRUE(autosave.readAll().contains("\r000.720000,080.000000,000.001000,000.016000,0000000002\r"));
    ui::PipeWindow again(session);
    EXPECT_EQ(again.grid(1)->cell(1, 2), "80");
    EXPECT_EQ(session.pipeRuns.runNumber(), 2);
    EXPECT_EQ(again.input(1)->position(), 100); // inputs back at their defaults
}

TEST(LintergravPipeWindow, AClickOnACaptionOrALockedBoxGivesTheKeysToItsScrollBar)
{
    TempFolder temp;
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    ui::PipeWindow window(session);
    window.option(2)->click(); // the diameter is designed: its input is locked
    window.show();
    activate(window);
    ui::ScrollInput* gradient = window.input(3);
    for (QWidget* clicked : std::initializer_list<QWidget*>{gradient->label(), gradient->textBox()}) {
        SCOPED_TRACE(clicked->metaObject()->className());
        window.input(1)->bar()->setFocus();
        QTest::mouseClick(clicked, Qt::LeftButton);
        ASSERT_TRUE(gradient->bar()->hasFocus());
        const int before = gradient->position();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        EXPECT_EQ(gradient->position(), before + 1);
    }
    // The designed input's box stays locked: its bar takes no keys.
    QTest::mouseClick(window.input(2)->textBox(), Qt::LeftButton);
    EXPECT_FALSE(window.input(2)->bar()->hasFocus());
}

// The suite runs on a 1024 x 768 screen: each module window and results view fills its
// available area, frame and all, and reaches past none of its edges.
TEST(LintergravWindows, EachModuleWindowFitsTheScreen)
{
    TempFolder temp;
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new ui::SpacingWindow(session));
    windows.emplace_back(new ui::PipeWindow(session));
    windows.emplace_back(new ui::CollectorWindow(session));
    windows.emplace_back(new ui::SpacingResultsView(session));
    windows.emplace_back(new ui::PipeResultsView(session));
    for (const auto& window : windows) {
        window->show();
        const QRect area = window->screen()->availableGeometry();
        ASSERT_EQ(area.size(), QSize(1024, 768));
        EXPECT_TRUE(area.contains(window->frameGeometry())) << window->windowTitle().toStdString();
        window->hide();
    }
}

TEST(LintergravSpacingWindow, EveryColumnTitleOfTheResultTablesShowsWhole)
{
    TempFolder temp;
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    ui::SpacingWindow window(session);
    for (Method m : {Method::Hooghoudt, Method::GloverDumm}) {
        const ui::SpacingGrid* grid = window.grid(m);
        for (int c = 0; c < grid->columns(); ++c)
            EXPECT_GE(grid->columnWidth(c), cellWidthFor(*grid, grid->text(1, c))) << grid->text(1, c).toStdString();
    }
}

TEST(LintergravCollectorWindow, RemoveBlockAndUndo)
{
    TempFolder temp;
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    ui::CollectorWindow window(session);
    EXPECT_FALSE(window.removeButton()->isEnabled());
    for (int i = 0; i < 7; ++i)
        click(window.addButton());
    EXPECT_FALSE(window.input(2)->bar()->isEnabled());
    EXPECT_EQ(window.table()->text(1, 6), "98.0");
    window.table()->selectBlock(5, 0, 3, 6);
    click(window.removeButton());
    EXPECT_EQ(session.collector.laterals(), 4);
    EXPECT_EQ(session.collector.nextRow(), 5);
    click(window.undoButton());
    EXPECT_EQ(session.collector.laterals(), 7);
    EXPECT_EQ(window.table()->text(1, 2), "0.001"); // read back as the shortest number text
    // Clear with unsaved laterals asks; Cancel keeps them, No clears and frees the coefficient.
    dialogs.queueAnswer(Answer::Cancel);
    click(window.clearButton());
    EXPECT_EQ(session.collector.laterals(), 7);
    dialogs.queueAnswer(Answer::No);
    click(window.clearButton());
    EXPECT_EQ(session.collector.laterals(), 0);
    EXPECT_TRUE(window.input(2)->bar()->isEnabled());
}

TEST(LintergravMenuWindow, HelpAndClosing)
{
    TempFolder temp;
    QTemporaryDir dir;
    fluvo::platform::Settings::setStoreFolder(dir.path());
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    ui::MenuWindow menu(session);
    menu.showHelpContents();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(dialogs.texts()[0],
              "Unable to display Help contents. There is no help associated with this project");

    menu.show();
    click(menu.spacingButton());
    ASSERT_NE(menu.spacingWindow(), nullptr);
    menu.close();
    EXPECT_FALSE(session.autosave.spacing.isEmpty()); // the spacing window closed first
    fluvo::platform::Settings settings("Lintergrav");
    EXPECT_TRUE(settings.contains("MainLeft"));
    EXPECT_TRUE(settings.contains("MainHeight"));
}

// The design window put the values as evaluated under "Non-Uniform Flow (Draining Pipe Lines)"
// and the converted ones under "Uniform Flow (Transport Pipe Lines)"; its full-screen view showed
// the same grids under the swapped captions. A draining lateral, whose flow grows along it, needs
// the smaller diameter: both windows now put it under the draining caption.
TEST(LintergravPipeWindow, ViewResultsCaptionsAgreeWithTheDesignWindow)
{
    TempFolder temp;
    ScopedScriptedDialogs dialogs;
    core::DesignSession session;
    ui::PipeWindow window(session);
    window.option(2)->click(); // the diameter, for the calculated 0.72 l/s
    click(window.runButton());
    window.toolbarAction("ViewPipeResults")->trigger();
    auto* view = qobject_cast<ui::PipeResultsView*>(QApplication::activeWindow());
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<ui::PipeResultsView*>(w))
            view = v;
    ASSERT_NE(view, nullptr);
    const std::pair<QWidget*, std::function<ui::PipeGrid*(int)>> windows[] = {
        {&window, [&window](int g) { return window.grid(g); }},
        {view, [view](int g) { return view->grid(g); }}};
    for (const auto& [w, grid] : windows) {
        EXPECT_EQ(captionAbove(w, grid(1)), "Non-Uniform Flow Pipe Design Parameters (Draining Pipe Lines)");
        EXPECT_EQ(grid(1)->cell(1, 2), "80");
        EXPECT_EQ(captionAbove(w, grid(2)), "Uniform Flow Pipe Design Parameters (Transport Pipe Lines)");
        EXPECT_EQ(grid(2)->cell(1, 2), "98");
    }
    view->close();
}

// Open cleared the result tables before its file dialog, so Cancel there left the user's runs
// gone. Now unsaved results are asked about first, and the tables change only once a file was
// read whole. Open lists the file types that Save writes, and a name typed without an extension
// is saved with the filter's.
TEST(LintergravWindows, OpenKeepsTheTablesUntilAFileIsRead)
{
    TempFolder temp;
    QTemporaryDir dir;
    struct Case
    {
        const char* name;
        const char* extension;
        std::function<QWidget*(core::DesignSession&)> open; //!< the window, shown
        std::function<void(QWidget*)> addResult;            //!< one more unsaved result
        const char* openKey;
    };
    const Case cases[] = {
        {"spacing", "spa",
         [](core::DesignSession& s) {
             auto* w = new ui::SpacingWindow(s);
             w->showInputTabs();
             return w;
         },
         [](QWidget* w) {
             auto* window = static_cast<ui::SpacingWindow*>(w);
             click(window->hooghoudtAcceptButton());
             click(window->hooghoudtRunButton());
         },
         "Load"},
        {"single pipe", "pip", [](core::DesignSession& s) { return new ui::PipeWindow(s); },
         [](QWidget* w) { click(static_cast<ui::PipeWindow*>(w)->runButton()); }, "Open"},
        {"collector", "col", [](core::DesignSession& s) { return new ui::CollectorWindow(s); },
         [](QWidget* w) { click(static_cast<ui::CollectorWindow*>(w)->addButton()); }, "Open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedScriptedDialogs dialogs;
        core::DesignSession session;
        QWidget* window = c.open(session);
        QAction* open = nullptr;
        QAction* save = nullptr;
        for (QAction* a : window->findChildren<QAction*>()) {
            if (a->objectName() == QLatin1String(c.openKey))
                open = a;
            if (a->objectName() == QLatin1String("Save"))
                save = a;
        }
        ASSERT_TRUE(open && save);
        c.addResult(window);
        const QString oneResult = tableTexts(window);

        // Saved under a name typed without an extension: the filter's is added.
        const QString typed = dir.filePath(QString::fromLatin1(c.name).remove(QLatin1Char(' ')));
        dialogs.queueFileName(typed);
        save->trigger();
        const QString saved = typed + QLatin1Char('.') + QLatin1String(c.extension);
        ASSERT_TRUE(QFile::exists(saved)) << saved.toStdString();
        const QString saveFilter = dialogs.fileRequests().last().filter;
        c.addResult(window);
        const QString twoResults = tableTexts(window);
        ASSERT_NE(twoResults, oneResult);

        // Cancel to the question, Cancel in the dialog, a file that cannot be read: all keep the
        // tables as they were.
        dialogs.queueAnswer(Answer::Cancel);
        open->trigger();
        EXPECT_EQ(dialogs.shown().last().text, "Save results before opening another file?");
        EXPECT_EQ(dialogs.fileRequests().size(), 1);
        dialogs.queueAnswer(Answer::No);
        open->trigger(); // the file dialog, cancelled
        EXPECT_EQ(dialogs.fileRequests().last().filter, saveFilter);
        QFile broken(dir.filePath("broken"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a results file\r");
        broken.close();
        dialogs.queueAnswer(Answer::No);
        dialogs.queueFileName(broken.fileName());
        open->trigger();
        EXPECT_EQ(dialogs.shown().last().title, "File Error!");
        EXPECT_EQ(tableTexts(window), twoResults);

        // A file read whole replaces the tables; they then count as saved.
        dialogs.queueAnswer(Answer::No);
        dialogs.queueFileName(saved);
        open->trigger();
        EXPECT_NE(tableTexts(window), twoResults);
        const int shown = static_cast<int>(dialogs.shown().size());
        dialogs.queueFileName(saved);
        open->trigger(); // no question now
        EXPECT_EQ(dialogs.shown().size(), shown);
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(dialogs.unexpected(), 1); // the cancelled file dialog
        window->close();
    }
}
