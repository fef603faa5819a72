// The climate windows driven through their buttons: import with the stored settings, review
// and repair of flagged values, export to a climate file, and loading a climate file.

#include "climateimport/ClimateWindows.h"
#include "climateimport/ImportReviewWindow.h"

#include "model/io/ClimateFile.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "platform/ui/WindowPlacement.h"
#include "session/Session.h"
#include "views/plots/PlotWindows.h"

#include <QAction>
#include <QApplication>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLegend>
#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace fluvo;
using namespace fluvo::climateimport;
using platform::Answer;

namespace {

// Folder of sample climate files, set by the build through FLUVO_CLIMATEIMPORT_DATA.
const QString kData = QStringLiteral(FLUVO_CLIMATEIMPORT_DATA);

// The text colour of a grid cell (row 0 heading, column 0 date).
QColor textColour(platform::Grid& grid, int row, int column)
{
    // Callers use the grid's shown numbering. The model holds neither the heading row nor the date
    // column, so both numbers drop by one: cell (10, 2) is model index (9, 1). A cell with no
    // colour gives an invalid QColor.
    const QVariant v = grid.model().data(grid.model().index(row - 1, column - 1), Qt::ForegroundRole);
    return v.value<QColor>();
}

void commaLayout(state::Session& session)
{
    // Sets only the layout (date in 1, rainfall 2, ETo 3, four columns, one heading line, comma);
    // the limits stay as the session holds them.
    auto& s = session.ClimateImportSettings;
    s.DateOneColumn = true;
    s.DateColumn1 = 1;
    s.RainfallColumn = 2;
    s.ETColumn = 3;
    s.NumberOfColumns = 4;
    s.StartRow = 2;
    s.Deliminator = 1;
}

// Day 0 is 01/01/2001; a line of the comma layout: date, rainfall, ETo and a column the import
// ignores.
QByteArray commaDay(int day)
{
    // Day 119 is 30/Apr/2001 (31 + 28 + 31 + 30 = 120 days from 1 January), the last date the
    // "late" case keeps.
    const int serial = platform::serialFromYmd(2001, 1, 1) + day;
    return QByteArray::fromStdString(platform::formatDdMmYyyy(serial)) + ",1.0,2.0,x\r\n";
}

QByteArray commaDays(int first, int count)
{
    // Days first to first + count − 1, one line each: commaDays(120, 10) writes days 120 to 129.
    QByteArray text;
    for (int d = first; d < first + count; ++d)
        text += commaDay(d);
    return text;
}

// What File > Import of the climate window led to.
struct ImportRun
{
    QStringList windows; //!< the modal windows opened, in order
    int rows = 0;        //!< rows of the review table (0: no review window)
    QString lastDate;    //!< its last row's date
};

// Imports path through the climate window's File > Import with the session's settings; the
// review window, when the import gets that far, is closed as it opens.
ImportRun importThroughClimateWindow(state::Session& session, platform::ScriptedDialogs& dialogs,
                                     const QString& path)
{
    ImportRun run;
    // Queued before the trigger, so the file chooser that the options window's Import opens
    // returns this path.
    dialogs.queueFileName(path);
    // Each modal window is recorded by object name. The options window is driven to Import. The
    // review window is only measured and returned with its result unchanged, so nothing is
    // exported and the session's series stays empty.
    platform::ScopedModalHandler modal([&](QDialog& d) -> int {
        run.windows << d.objectName();
        if (auto* options = qobject_cast<ClimateImportOptions*>(&d)) {
            QTest::mouseClick(options->importButton(), Qt::LeftButton);
        } else if (auto* review = qobject_cast<ImportReviewWindow*>(&d)) {
            // The grid's row 0 is the heading, so its days are rows − 1.
            run.rows = review->grid()->rows() - 1;
            run.lastDate = review->grid()->text(run.rows, 0);
        }
        return d.result();
    });
    // Built inside the handler's scope, so every modal window it opens comes to the handler above.
    ClimateWindow window(session);
    window.importAction()->trigger();
    return run;
}

} // namespace

// A line without a readable date, an empty one too, ends a comma-delimited import with the message
// that fits where it stands; empty lines after the last day are the end of the file, and a
// tab-delimited file drops a line without a tab.
TEST(ClimateWindows, ImportStopsAtALineWithoutADate)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        int deliminator;
        std::vector<Answer> answers;
        QString lastMessage; //!< empty: none shown
        platform::Icon icon;
        int rows; //!< of the review table; 0: nothing kept
        QString lastDate;
    };
    const QString dateFormatAt3 =
        "File Import Aborted. The file cannot be imported due to errors in the date format at line 3";
    const QString keep = "An error has occurred and file import abandoned. Do you wish to retain the data "
                         "already loaded?";
    // An empty line past a tenth of the file, after 120 days.
    const QByteArray late = "heading\r\n" + commaDays(0, 120) + "\r\n" + commaDays(120, 10);
    const std::vector<Case> cases = {
        {"empty line between two days",
         "heading\r\n" + commaDay(0) + "\r\n" + commaDay(1),
         1,
         {},
         dateFormatAt3,
         platform::Icon::Warning,
         0,
         {}},
        {"blank line between two days",
         "heading\r\n" + commaDay(0) + "   \r\n" + commaDay(1),
         1,
         {},
         dateFormatAt3,
         platform::Icon::Warning,
         0,
         {}},
        {"first data line empty",
         "heading\r\n\r\n" + commaDays(0, 2),
         1,
         {},
         "File Import Aborted. Valid data could not be found at line 2.",
         platform::Icon::Warning,
         0,
         {}},
        {"empty line late, loaded days kept",
         late,
         1,
         {Answer::Yes},
         keep,
         platform::Icon::Question,
         120,
         "30/Apr/2001"},
        {"empty line late, nothing kept", late, 1, {Answer::No}, keep, platform::Icon::Question, 0, {}},
        {"file ends with empty lines",
         "heading\r\n" + commaDays(0, 3) + "\r\n\r\n  \r\n,,,\r\n\"\",,,\n\n",
         1,
         {},
         {},
         platform::Icon::None,
         3,
         "03/Jan/2001"},
        {"tab file drops a line without a tab",
         "heading\r\n01/01/2001\t1.0\t2.0\tx\r\n\r\n02/01/2001\t1.0\t2.0\tx\r\n\r\n",
         2,
         {},
         {},
         platform::Icon::None,
         2,
         "02/Jan/2001"},
    };
    QTemporaryDir dir;
    // Each case writes the file anew with Truncate and starts from a fresh session and fresh
    // scripted dialogs, so nothing carries over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("climate.csv");
        {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.text);
        }
        state::Session session;
        commaLayout(session);
        // Overrides the comma delimiter that commaLayout set; only the tab case uses 2.
        session.ClimateImportSettings.Deliminator = c.deliminator;
        platform::ScopedScriptedDialogs dialogs;
        for (Answer a : c.answers)
            dialogs.queueAnswer(a);
        const ImportRun run = importThroughClimateWindow(session, dialogs, path);

        if (c.lastMessage.isEmpty()) {
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        } else if (dialogs.shown().isEmpty()) {
            ADD_FAILURE() << "nothing said";
        } else {
            EXPECT_EQ(dialogs.shown().last().text, c.lastMessage);
            EXPECT_EQ(dialogs.shown().last().icon, c.icon);
        }
        // The review window opens only when rows are kept; otherwise the options window is the
        // only modal seen.
        const QStringList windows = c.rows > 0
                                        ? QStringList{"frmClimateImportOptions", "frmImportClimateFile"}
                                        : QStringList{"frmClimateImportOptions"};
        EXPECT_EQ(run.windows, windows);
        EXPECT_EQ(run.rows, c.rows);
        EXPECT_EQ(run.lastDate, c.lastDate);
        // Every queued answer must have been asked for, so each Yes or No in a case was really put
        // to the user.
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(dialogs.unexpected(), 0);
        EXPECT_TRUE(session.scenario.ClimateData.isEmpty());
    }
}

TEST(ClimateWindows, ImportReviewRepairAndExport)
{
    state::Session session;
    commaLayout(session);
    QTemporaryDir dir;
    const QString cld = dir.filePath("debilt.cld");
    platform::ScopedScriptedDialogs dialogs;
    // Queued in the order asked: the file to import, the gap question, the limits question, then
    // the file the review window exports to.
    dialogs.queueFileName(kData + "/debilt_1988_comma.csv");
    dialogs.queueAnswer(Answer::Yes); // fill the gap
    dialogs.queueAnswer(Answer::Yes); // go on after a value outside the limits
    dialogs.queueFileName(cld);

    QStringList seen;
    platform::ScopedModalHandler modal([&](QDialog& d) -> int {
        seen << d.objectName();
        if (auto* options = qobject_cast<ClimateImportOptions*>(&d)) {
            // Options columns by index: 0 date, 1 day, 2 month, 3 year, 4 start row, 5 number of
            // columns, 6 ETo, 7 rainfall; here they show commaLayout's 1 and 4.
            EXPECT_EQ(options->column(0)->value(), 1);
            EXPECT_EQ(options->column(5)->value(), 4);
            QTest::mouseClick(options->importButton(), Qt::LeftButton);
        } else if (auto* review = qobject_cast<ImportReviewWindow*>(&d)) {
            // The same counts as ImportFile gives this file: two red values and four added ones.
            // Export stays off while any are left.
            EXPECT_EQ(review->LimitErrors(), 2);
            EXPECT_EQ(review->AddErrors(), 4);
            EXPECT_FALSE(review->exportButton()->isEnabled());
            EXPECT_EQ(review->datesLabel()->text(), "Dates:  01/Jan/1988 - 20/Jan/1988");
            // Blue marks the added ETo of row 5 and red the negative rainfall of row 10.
            EXPECT_EQ(textColour(*review->grid(), 5, 1), QColor(0, 0, 255));
            EXPECT_EQ(textColour(*review->grid(), 10, 2), QColor(255, 0, 0));
            // Find error lands on the first red value the import found.
            QTest::mouseClick(review->findButton(1), Qt::LeftButton);
            EXPECT_EQ(review->currentRow(), 10);
            EXPECT_EQ(review->currentColumn(), 2);
            // Opens the resolve window, handled below; its OK repairs every remaining red and blue
            // value.
            QTest::mouseClick(review->resolveButton(), Qt::LeftButton);
            EXPECT_EQ(review->LimitErrors(), 0);
            EXPECT_EQ(review->AddErrors(), 0);
            EXPECT_TRUE(review->exportButton()->isEnabled());
            EXPECT_FALSE(review->resolveButton()->isEnabled());
            // Row 15's empty ETo now holds the chosen 1.2, shown in green.
            EXPECT_EQ(review->grid()->text(15, 1), "1.2");
            EXPECT_EQ(textColour(*review->grid(), 15, 1), QColor(0, 255, 0));
            // The surrounding spaces are trimmed on export: the series' station name is "De Bilt
            // 260".
            review->stationText()->setText("  De Bilt 260  ");
            // Opens the file chooser, which takes the queued .cld path.
            QTest::mouseClick(review->exportButton(), Qt::LeftButton);
        } else if (auto* resolve = qobject_cast<ResolveClimateErrors*>(&d)) {
            // The sliders work in tenths of the session's limits: ETo 0 to 150 is 0 to 15 mm,
            // rainfall up to 2500 is 250 mm, and the value 12 shows as 1.2.
            EXPECT_EQ(resolve->range(0)->minimum(), 0);
            EXPECT_EQ(resolve->range(0)->maximum(), 150);
            EXPECT_EQ(resolve->range(1)->maximum(), 2500);
            resolve->range(0)->setValue(12);
            EXPECT_EQ(resolve->valueLabel(0)->text(), "1.2");
            QTest::mouseClick(resolve->okButton(), Qt::LeftButton);
        }
        return d.result();
    });

    ClimateWindow window(session);
    EXPECT_FALSE(window.tableAction()->isEnabled());
    window.importAction()->trigger();
    EXPECT_EQ(seen,
              QStringList({"frmClimateImportOptions", "frmImportClimateFile", "frmResolveClimateErrors"}));
    EXPECT_EQ(dialogs.unexpected(), 0);
    EXPECT_TRUE(dialogs.allAnswersUsed());

    // The exported file is the current series and reads back the same.
    const model::Climate& climate = session.scenario.ClimateData;
    // The export makes the written file the session's current series. Row 10's negative rainfall
    // became the rainfall default "0.0", and the added ETo of row 5 took 1.2.
    EXPECT_EQ(QString::fromStdString(climate.FileName()), cld);
    EXPECT_EQ(climate.dayCount(), 20);
    EXPECT_EQ(climate.StationName(), "De Bilt 260");
    EXPECT_EQ(climate.Rainfall(10), "0.0");
    EXPECT_EQ(climate.ET(5), "1.2");
    model::Climate back;
    // Reading the file back gives the same day table and start date, so the written file holds
    // exactly the series.
    ASSERT_TRUE(model::io::readClimateFile(cld, back));
    EXPECT_EQ(back.DayTable(), climate.DayTable());
    EXPECT_EQ(back.Start(), climate.Start());
    // The climate window shows it.
    EXPECT_EQ(window.fileNameBox()->text(), cld);
    EXPECT_EQ(window.dateBox(0)->text(), "01/Jan/1988");
    EXPECT_EQ(window.dateBox(1)->text(), "20/Jan/1988");
    EXPECT_TRUE(window.tableAction()->isEnabled());
}

TEST(ClimateWindows, TypedCorrectionsAreCheckedAndCounted)
{
    state::Session session;
    commaLayout(session);
    platform::ScopedScriptedDialogs dialogs;
    dialogs.queueAnswer(Answer::Yes);
    dialogs.queueAnswer(Answer::Yes);
    auto table = ImportFile(session.scenario.ClimateData, kData + "/debilt_1988_comma.csv",
                            session.ClimateImportSettings);
    ASSERT_TRUE(table);
    // Shown directly on an imported table rather than through File > Import, so it can be driven
    // cell by cell.
    ImportReviewWindow review(session, std::move(*table), false);
    review.show();
    QTest::mouseClick(review.editButton(), Qt::LeftButton);
    EXPECT_EQ(review.editButton()->text(), "Stop Editing");

    // A rainfall above the limit is refused and the old text returns.
    review.setCurrentCell(10, 2);
    // Four backspaces clear the four characters of "-0.1".
    for (int i = 0; i < 4; ++i)
        review.typeKey(Qt::Key_Backspace);
    for (QChar c : QString("251"))
        review.typeKey(0, c);
    EXPECT_EQ(review.grid()->text(10, 2), "251");
    // Leaving the cell checks it: 251 is above the 250 mm rainfall limit, so the message comes,
    // the old text returns and the current cell stays on row 10.
    review.setCurrentCell(11, 2);
    EXPECT_EQ(dialogs.texts().last(),
              "value is outside the ranges selected. Please revise values before proceeding!");
    EXPECT_EQ(review.grid()->text(10, 2), "-0.1");
    EXPECT_EQ(review.currentRow(), 10);
    EXPECT_EQ(review.LimitErrors(), 2);

    // An accepted value turns green with one decimal and leaves the find-error list.
    for (int i = 0; i < 4; ++i)
        review.typeKey(Qt::Key_Backspace);
    for (QChar c : QString("0.25"))
        review.typeKey(0, c);
    EXPECT_EQ(review.grid()->text(10, 2), "0.25");
    // Accepted on leaving the cell: 0.25 is written with one decimal as 0.2, turns green, and the
    // red count falls from 2 to 1, leaving row 15's ETo as the next error.
    review.setCurrentCell(11, 2);
    EXPECT_EQ(review.grid()->text(10, 2), "0.2");
    EXPECT_EQ(textColour(*review.grid(), 10, 2), QColor(0, 255, 0));
    EXPECT_EQ(review.LimitErrors(), 1);
    int col = 0;
    EXPECT_EQ(review.table().NextError(1, col), 15);
    EXPECT_FALSE(review.exportButton()->isEnabled());

    // An ETo cell takes at most four characters and no minus sign.
    review.setCurrentCell(15, 1);
    // The minus is refused and only four characters fit, so "-12.55" becomes "12.5", which is
    // within the 0 to 15 ETo limits.
    for (QChar c : QString("-12.55"))
        review.typeKey(0, c);
    EXPECT_EQ(review.grid()->text(15, 1), "12.5");
    review.setCurrentCell(16, 1);
    // With no red values left, export is enabled and Find Error is disabled, even though the blue
    // values still allow Resolve.
    EXPECT_EQ(review.LimitErrors(), 0);
    EXPECT_TRUE(review.exportButton()->isEnabled());
    EXPECT_FALSE(review.findButton(0)->isEnabled());
    EXPECT_TRUE(review.resolveButton()->isEnabled()); // the added values remain

    // Find added value: downwards from the heading lands on the first blue cell, then on its
    // neighbour; upwards from row 1 does nothing and says nothing.
    review.grid()->setCurrentIndex({});
    QTest::mouseClick(review.findAddButton(0), Qt::LeftButton);
    EXPECT_EQ(review.currentRow(), 5);
    EXPECT_EQ(review.currentColumn(), 1);
    QTest::mouseClick(review.findAddButton(0), Qt::LeftButton);
    EXPECT_EQ(review.currentRow(), 5);
    EXPECT_EQ(review.currentColumn(), 2);
    review.setCurrentCell(1, 1);
    const auto shownBefore = dialogs.shown().size();
    QTest::mouseClick(review.findAddButton(1), Qt::LeftButton);
    EXPECT_EQ(review.currentRow(), 1);
    EXPECT_EQ(dialogs.shown().size(), shownBefore);
    // Both blue rows, 5 and 6, lie above row 7, so a downward search from there finds nothing and
    // says so.
    review.setCurrentCell(7, 1);
    QTest::mouseClick(review.findAddButton(0), Qt::LeftButton);
    EXPECT_EQ(dialogs.texts().last(), "No more values found!");

    // A failed write says so and keeps the imported values open; the folder that took no file is
    // not the results folder.
    const QString folder = session.strResultsPath;
    // A folder that does not exist makes the write fail; the window stays open and the results
    // folder keeps its old path.
    dialogs.queueFileName(QDir(QDir::tempPath()).filePath("no-such-folder-fluvo/x.cld"));
    QTest::mouseClick(review.exportButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts().last().startsWith("File Export Error"));
    EXPECT_TRUE(review.isVisible());
    EXPECT_EQ(session.strResultsPath, folder);

    // Cancel answered No keeps the window; Yes discards the values.
    dialogs.queueAnswer(Answer::No);
    QTest::mouseClick(review.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(review.isVisible());
    dialogs.queueAnswer(Answer::Yes);
    QTest::mouseClick(review.cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(review.isVisible());
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST(ClimateWindows, TheFileAndTheStationShowWhole)
{
    state::Session session;
    // Start serial 37622 shows as 01/Jan/2003, as the climate window's date box shows below.
    session.scenario.ClimateData = model::Climate::fromValues(
        37622, {1.5f, 2.7f}, {0.0f, 0.0f}, "AZMET Maricopa, Arizona: ASCE short reference ET and rainfall");
    session.scenario.ClimateData.setFileName("/home/user/.local/share/Fluvo/climate/Maricopa_2003-2020.cld");
    ClimateWindow window(session);
    window.show();
    // Each box is at least as wide as its whole text plus a 12-pixel margin.
    for (const QLineEdit* box : {window.fileNameBox(), window.stationBox()})
        EXPECT_GE(box->width(), box->fontMetrics().horizontalAdvance(box->text()) + 12)
            << box->text().toStdString();
}

// A file chosen with Select New Climate File in the open window sizes it anew. The window stands
// at the screen's right edge: grown, it moves left rather than run past the edge or cut the
// station's description, which shows whole unless it is wider than the room of the screen; then
// the window takes that room's width. The boxes and the caption stay whole inside the window.
TEST(ClimateWindows, ANewFileInTheOpenWindowFitsIt)
{
    const QString wide = QStringLiteral("AZMET Maricopa, Arizona (University of Arizona Meteorological "
                                        "Network, Maricopa Agricultural Center): ASCE short reference ET");
    struct Case
    {
        const char* what;
        QString station;
        bool whole;
    } cases[] = {
        {"longer than the window opened with",
         QStringLiteral("AZMET Maricopa, Arizona: ASCE short reference ET and rainfall"), true},
        {"as long as a small screen allows", wide, true},
        {"wider than the screen", wide + QStringLiteral(" and rainfall, ") + wide, false},
    };
    for (const Case& c : cases) {
        // A fresh folder, session and window for each case, so the window always opens at its
        // first size.
        QTemporaryDir dir;
        const QString cld = dir.filePath("maricopa.cld");
        ASSERT_TRUE(model::io::writeClimateFile(
            cld, model::Climate::fromValues(37622, {1.5f, 2.7f}, {0.0f, 0.0f}, c.station.toStdString())));

        state::Session session;
        platform::ScopedScriptedDialogs dialogs;
        ClimateWindow window(session);
        window.show();
        // The part of the screen a window may use; the window's frame is set against its right
        // edge, so any growth has to move the window left.
        const QRect room = platform::screenRoom(&window);
        window.move(room.right() + 1 - window.frameGeometry().width(), room.top());
        dialogs.queueFileName(cld);
        QTest::mouseClick(window.newFileButton(), Qt::LeftButton);
        // Laid out as the event loop lays it out next.
        QCoreApplication::sendPostedEvents(&window, QEvent::LayoutRequest);
        ASSERT_EQ(window.stationBox()->text(), c.station) << c.what;

        EXPECT_TRUE(room.contains(window.frameGeometry())) << c.what;
        for (const QLineEdit* box : {window.fileNameBox(), window.stationBox()})
            EXPECT_TRUE(window.rect().contains(box->geometry()))
                << c.what << ": " << box->text().toStdString() << " at " << box->geometry().right() << " in "
                << window.width();
        const QLineEdit* station = window.stationBox();
        const int text = station->fontMetrics().horizontalAdvance(station->text());
        // A station that fits is shown whole with the 12-pixel margin; one wider than the screen
        // makes the window exactly as wide as roomForWindow allows.
        if (c.whole)
            EXPECT_GE(station->width(), text + 12) << c.what << ": " << text << " in " << window.width();
        else
            EXPECT_EQ(window.width(), platform::roomForWindow(&window).width()) << c.what;
        const QLabel* caption = nullptr;
        // The caption is found by its text; the last label that matches is kept.
        for (const QLabel* label : window.findChildren<QLabel*>())
            if (label->text() == "Station Name/Description")
                caption = label;
        ASSERT_NE(caption, nullptr);
        EXPECT_GE(caption->width(), caption->fontMetrics().horizontalAdvance(caption->text())) << c.what;
        EXPECT_EQ(dialogs.unexpected(), 0);
    }
}

TEST(ClimateWindows, LoadingAClimateFileSetsTheClimateFlag)
{
    state::Session session;
    // With run settings marked as set, status entry 6 starts at 1. The run is set to start a day
    // before the series, which Close reports below.
    session.RunSettings.RunSettingsSet = true;
    session.intInputStatus[6] = 1;
    QTemporaryDir dir;
    const QString cld = dir.filePath("maricopa.cld");
    const auto series =
        model::Climate::fromValues(37622, {1.5f, 2.7f, 2.0f}, {0.0f, 0.0f, 11.0f}, "Maricopa");
    ASSERT_TRUE(model::io::writeClimateFile(cld, series));
    const QString bad = dir.filePath("bad.cld");
    {
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a climate file");
    }
    session.RunSettings.RunStartDate = 37621; // a day before the series
    session.RunSettings.RunFinishDate = 37624;

    platform::ScopedScriptedDialogs dialogs;
    ClimateWindow window(session);
    int updates = 0;
    window.updateInputStatus = [&] { ++updates; };

    // A file that is not a climate file gives a message and leaves the window with no file and no
    // chart command.
    dialogs.queueFileName(bad);
    QTest::mouseClick(window.newFileButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.texts().last().startsWith("This is not a Fluvo compatible climate file"));
    EXPECT_TRUE(window.fileNameBox()->text().isEmpty());
    EXPECT_FALSE(window.graphAction()->isEnabled());

    dialogs.queueFileName(cld);
    QTest::mouseClick(window.newFileButton(), Qt::LeftButton);
    EXPECT_EQ(window.fileNameBox()->text(), cld);
    EXPECT_EQ(window.stationBox()->text(), "Maricopa");
    EXPECT_EQ(window.dateBox(0)->text(), "01/Jan/2003");
    EXPECT_TRUE(window.graphAction()->isEnabled());
    // Loading a file does not touch status entry 2; only Close sets it to 1.
    EXPECT_EQ(session.intInputStatus[2], 0); // only Close marks the input

    // Close sets entry 2 to 1 and calls updateInputStatus once. Because the run's start falls
    // before the series, it warns about the run settings and sets entry 6 back to 0.
    QTest::mouseClick(window.closeButton(), Qt::LeftButton);
    EXPECT_EQ(session.intInputStatus[2], 1);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(dialogs.texts().last().startsWith(
        "The values specified in the initial Run Settings are incompatible"));
    EXPECT_EQ(session.intInputStatus[6], 0);
    EXPECT_EQ(dialogs.unexpected(), 0);
}

TEST(ClimateWindows, ImportSettingsChecksStoreNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(ClimateImportOptions&)> set;
        QString message;
    };
    // Each case breaks one rule of the layout. Import then shows exactly one message, stores
    // nothing and never opens the file chooser. The columns are indexed as in the options window:
    // 1 day, 3 year, 6 ETo, 7 rainfall.
    const std::vector<Case> cases = {
        {"day equals year",
         [](ClimateImportOptions& o) {
             o.dateLayout(1)->setChecked(true);
             o.column(1)->setValue(1);
             o.column(2)->setValue(2);
             o.column(3)->setValue(1);
         },
         "There is a conflict with the columns specified for the day, month and year. Please revise values "
         "before "
         "proceeding"},
        {"rainfall beyond the columns", [](ClimateImportOptions& o) { o.column(7)->setValue(8); },
         "The location of the rainfall data is outside the number of columns specified!"},
        {"date and ET share a column", [](ClimateImportOptions& o) { o.column(6)->setValue(1); },
         "There is a conflict with the location of data!"},
        {"ET and rainfall share a column", [](ClimateImportOptions& o) { o.column(6)->setValue(2); },
         "There is a conflict with the location of data!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state::Session session;
        commaLayout(session);
        const auto before = session.ClimateImportSettings;
        platform::ScopedScriptedDialogs dialogs;
        ClimateImportOptions options(session);
        c.set(options);
        QTest::mouseClick(options.importButton(), Qt::LeftButton);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.texts().first(), c.message);
        EXPECT_EQ(session.ClimateImportSettings, before);
        EXPECT_TRUE(dialogs.fileRequests().isEmpty());
    }
    // Separate date columns raise a column count below 5 to 5.
    state::Session session;
    commaLayout(session);
    ClimateImportOptions options(session);
    // Choosing separate date columns needs at least three date columns plus the values, so the
    // column count of 4 becomes 5.
    options.dateLayout(1)->setChecked(true);
    EXPECT_EQ(options.column(5)->value(), 5);
}

// Every value label of the import settings window, opened by File > Import, shows the stored
// value from the start, also where the slider was set to the value it already had.
TEST(ClimateWindows, ImportSettingsLabelsShowTheStoredValues)
{
    // The settings row stored in the fluvo.mdb next to the built program.
    const auto shipped =
        scenariodb::readClimateImportSettings(QDir(QStringLiteral(FLUVO_BIN_DIR)).filePath("fluvo.mdb"));
    ASSERT_TRUE(shipped.has_value());
    scenariodb::ClimateImportSettings separate;
    separate.DateOneColumn = false;
    separate.DateColumn1 = 4;
    separate.DateColumn2 = 5;
    separate.DateColumn3 = 6;
    separate.StartRow = 1;
    separate.NumberOfColumns = 9;
    separate.ETColumn = 7;
    separate.RainfallColumn = 8;
    // Limits chosen to show how the labels are written: 12.5 with its decimal, a negative -0.7,
    // and 0.0 as "0".
    separate.ETMax = 12.5;
    separate.ETMin = -0.7;
    separate.RainfallMax = 0.0;

    struct Label
    {
        const char* name;
        std::function<QLabel*(ClimateImportOptions&)> label;
        QString shipped;  //!< the shipped database's row: one date column, ETo from 0 to 15
        QString separate; //!< separate date columns, the row above
    };
    // Builders for label getters: column(i) gives the options window's column label i, limit(i)
    // its limit label i.
    auto column = [](int i) { return [i](ClimateImportOptions& o) { return o.columnLabel(i); }; };
    auto limit = [](int i) { return [i](ClimateImportOptions& o) { return o.limitLabel(i); }; };
    const std::vector<Label> labels = {
        {"date column", column(0), "1", "1"},       {"day column", column(1), "1", "4"},
        {"month column", column(2), "2", "5"},      {"year column", column(3), "3", "6"},
        {"start row", column(4), "2", "1"},         {"number of columns", column(5), "3", "9"},
        {"ETo column", column(6), "2", "7"},        {"rainfall column", column(7), "3", "8"},
        {"ETo maximum", limit(0), "15", "12.5"},    {"ETo minimum", limit(1), "0", "-0.7"},
        {"rainfall maximum", limit(2), "250", "0"},
    };
    for (const bool useShipped : {true, false}) {
        SCOPED_TRACE(useShipped ? "shipped row" : "separate date columns");
        state::Session session;
        session.ClimateImportSettings = useShipped ? *shipped : separate;
        platform::ScopedScriptedDialogs dialogs;
        int opened = 0;
        // Every label is compared with the stored value, the window's settings are checked against
        // the session's, and then Cancel closes it.
        platform::ScopedModalHandler modal([&](QDialog& d) {
            auto* options = qobject_cast<ClimateImportOptions*>(&d);
            EXPECT_NE(options, nullptr);
            if (options == nullptr)
                return d.result();
            ++opened;
            for (const Label& l : labels)
                EXPECT_EQ(l.label(*options)->text().toStdString(),
                          (useShipped ? l.shipped : l.separate).toStdString())
                    << l.name;
            // The window stores what the labels show.
            EXPECT_EQ(options->settings(), session.ClimateImportSettings);
            QTest::mouseClick(options->cancelButton(), Qt::LeftButton);
            return d.result();
        });
        ClimateWindow window(session);
        window.importAction()->trigger();
        // The options window opened once and no message came.
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(dialogs.shown().isEmpty());
    }
}

TEST(ClimateWindows, ImportSettingsOpenOverTheClimateWindow)
{
    state::Session session;
    platform::ScopedScriptedDialogs dialogs;
    ClimateWindow window(session);
    // Moved but never shown, so the frame is not yet known; the 40-pixel tolerance allows for
    // that.
    window.move(120, 200);
    QRect placed;
    platform::ScopedModalHandler modal([&](QDialog& d) {
        placed = d.frameGeometry();
        // Rejecting at once keeps File > Import from going on to the file chooser.
        d.reject();
        return d.result();
    });
    window.importAction()->trigger();
    // Centred over the window it opens from (give or take the frame allowed for before its first
    // show), its left and top edges on the screen.
    EXPECT_LE(std::abs(placed.center().y() - window.frameGeometry().center().y()), 40);
    const QRect room = platform::screenRoom(&window);
    EXPECT_GE(placed.left(), room.left());
    EXPECT_GE(placed.top(), room.top());
}

TEST(ClimateWindows, ImportFileStoresTheSettingsBeforeChoosingTheFile)
{
    QTemporaryDir dir;
    const QString db = dir.filePath("fluvo.mdb");
    // A copy in the temporary folder, made writable, so the stored settings can be written and
    // read back without touching the shipped file.
    ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(FLUVO_BIN_DIR)).filePath("fluvo.mdb"), db));
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    state::Session session;
    session.strDatabasePath = db;
    commaLayout(session);
    platform::ScopedScriptedDialogs dialogs;
    ClimateImportOptions options(session);
    // The second delimiter button is stored as Deliminator 2. The limit slider works in tenths:
    // 125 shows as 12.5 and is stored as 12.5.
    options.delimiter(1)->setChecked(true);
    options.dateLayout(1)->setChecked(true);
    options.column(1)->setValue(1);
    options.column(2)->setValue(2);
    options.column(3)->setValue(3);
    options.column(5)->setValue(6);
    options.column(6)->setValue(5);
    options.column(7)->setValue(6);
    options.limit(0)->setValue(125);
    EXPECT_EQ(options.limitLabel(0)->text(), "12.5");
    // The file dialog is cancelled: the settings are stored all the same and nothing is imported.
    QTest::mouseClick(options.importButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.fileRequests().size(), 1);
    const auto stored = scenariodb::readClimateImportSettings(db);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(*stored, session.ClimateImportSettings);
    EXPECT_FALSE(stored->DateOneColumn);
    EXPECT_EQ(stored->Deliminator, 2);
    EXPECT_EQ(stored->ETColumn, 5);
    EXPECT_DOUBLE_EQ(stored->ETMax, 12.5);
    EXPECT_TRUE(session.scenario.ClimateData.isEmpty());
}

TEST(ClimateWindows, CommandsOnTheCurrentSeries)
{
    state::Session session;
    QTemporaryDir dir;
    const QString cld = dir.filePath("maricopa.cld");
    auto series = model::Climate::fromValues(37622, {1.5f, 2.7f, 2.0f}, {0.0f, 0.0f, 11.0f}, "Maricopa");
    series.setFileName(cld.toStdString());
    session.scenario.ClimateData = series;
    // User level 3 has the import command disabled while viewing the table stays enabled.
    session.intUserLevel = 3;
    platform::ScopedScriptedDialogs dialogs;
    QStringList seen;
    platform::ScopedModalHandler modal([&](QDialog& d) {
        seen << d.objectName();
        if (auto* view = qobject_cast<ImportReviewWindow*>(&d)) {
            EXPECT_TRUE(view->JustViewing());
            EXPECT_EQ(view->windowTitle(), "Climate File");
            EXPECT_FALSE(view->exportButton()->isVisibleTo(view));
            EXPECT_FALSE(view->stationText()->isVisibleTo(view));
            EXPECT_EQ(view->grid()->text(3, 2), "11.0");
            QTest::mouseClick(view->cancelButton(), Qt::LeftButton); // asks nothing in viewing mode
        }
        return d.result();
    });
    ClimateWindow window(session);
    EXPECT_FALSE(window.importAction()->isEnabled()); // restricted access: no import
    EXPECT_TRUE(window.tableAction()->isEnabled());

    window.tableAction()->trigger();
    // The chart command asks first; No ends it with no chart, so only the table window is seen.
    dialogs.queueAnswer(Answer::No); // no chart after all
    window.graphAction()->trigger();
    EXPECT_EQ(seen, QStringList{"frmImportClimateFile"});

    // The CSV export proposes the climate file's name with ".csv".
    const QString csv = dir.filePath("maricopa.csv");
    dialogs.queueFileName(csv);
    window.exportAction()->trigger();
    ASSERT_EQ(dialogs.fileRequests().size(), 1);
    EXPECT_EQ(dialogs.fileRequests().first().fileName, csv);
    EXPECT_EQ(dialogs.texts().last(), "File Exported");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The CSV starts with a quoted heading line and quoted dates, and its lines end in CRLF.
    EXPECT_TRUE(f.readAll().startsWith("\"Date\",\"ETo\",\"Rainfall\"\r\n\"01/Jan/2003\""));
    EXPECT_EQ(dialogs.unexpected(), 0);

    // The results folder is the chosen file's folder, also when the folder's own path holds the
    // file's name; a folder that took no file is not.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("maricopa.csv copies")));
    const QString again = dir.filePath("maricopa.csv copies/maricopa.csv");
    dialogs.queueFileName(again);
    window.exportAction()->trigger();
    EXPECT_EQ(session.strResultsPath, dir.filePath("maricopa.csv copies") + QLatin1Char('/'));
    // A write into a missing folder fails with a message and keeps the previous results folder.
    dialogs.queueFileName(dir.filePath("nosuchdir/maricopa.csv"));
    window.exportAction()->trigger();
    EXPECT_TRUE(dialogs.texts().last().startsWith("The file could not be written"))
        << dialogs.texts().last().toStdString();
    EXPECT_EQ(session.strResultsPath, dir.filePath("maricopa.csv copies") + QLatin1Char('/'));
}

TEST(ClimateWindows, ResolveDialogOffersOnlyWhatIsLeft)
{
    state::Session session;
    commaLayout(session);
    // Limits that differ from the defaults, so the resolve sliders show their tenths: -20 to 200
    // for ETo and 5000 for rainfall.
    session.ClimateImportSettings.ETMin = -2.0;
    session.ClimateImportSettings.ETMax = 20.0;
    session.ClimateImportSettings.RainfallMax = 500.0;
    ImportTable table;
    for (int r = 1; r <= 3; ++r)
        table.rows.push_back({QString("0%1/Jan/2001").arg(r), "1.0", "1.0"});
    table.row(2).etMark = CellMark::Added;
    table.row(2).rainfallMark = CellMark::Added;
    // Set by hand because the table is built here and not by ImportFile; row 2's two blue cells
    // make 2.
    table.AddedValueCount = 2;
    ImportReviewWindow review(session, std::move(table), false);
    // No red values, so export is enabled and Find Error disabled from the start.
    EXPECT_TRUE(review.exportButton()->isEnabled());
    EXPECT_FALSE(review.findButton(0)->isEnabled());
    // While added values remain, editing leaves the export as it is.
    QTest::mouseClick(review.editButton(), Qt::LeftButton);
    EXPECT_TRUE(review.exportButton()->isEnabled());
    QTest::mouseClick(review.editButton(), Qt::LeftButton);

    platform::ScopedScriptedDialogs dialogs;
    platform::ScopedModalHandler modal([&](QDialog& d) {
        auto* resolve = qobject_cast<ResolveClimateErrors*>(&d);
        EXPECT_NE(resolve, nullptr);
        if (!resolve)
            return 0;
        EXPECT_EQ(resolve->range(0)->minimum(), -20);
        EXPECT_EQ(resolve->range(0)->maximum(), 200);
        EXPECT_EQ(resolve->range(1)->maximum(), 5000);
        // With no red values the red option is disabled and unchecked, and Cancel is the default
        // button.
        EXPECT_FALSE(resolve->apply(0)->isEnabled());
        EXPECT_FALSE(resolve->apply(0)->isChecked());
        EXPECT_TRUE(resolve->cancelButton()->isDefault());
        resolve->apply(1)->setChecked(false);
        // With nothing selected, OK shows a message and the window stays open, so it can be set
        // again and confirmed.
        QTest::mouseClick(resolve->okButton(), Qt::LeftButton);
        EXPECT_EQ(dialogs.texts().last(),
                  "Please select which data to resolve or press Cancel to exit screen!");
        resolve->apply(1)->setChecked(true);
        resolve->range(0)->setValue(-15);
        EXPECT_EQ(resolve->valueLabel(0)->text(), "-1.5");
        QTest::mouseClick(resolve->okButton(), Qt::LeftButton);
        return resolve->result();
    });
    QTest::mouseClick(review.resolveButton(), Qt::LeftButton);
    EXPECT_EQ(review.grid()->text(2, 1), "-1.5");
    // Row 2's ETo takes the slider's -1.5 and its rainfall the default 0.0.
    EXPECT_EQ(review.grid()->text(2, 2), "0.0");
    EXPECT_EQ(review.AddErrors(), 0);
    EXPECT_FALSE(review.resolveButton()->isEnabled());
    EXPECT_EQ(dialogs.texts().last(), "All values (shown in green) have been resolved as specified.");
    // With both counts 0, starting to edit disables the export and stopping enables it again.
    QTest::mouseClick(review.editButton(), Qt::LeftButton);
    EXPECT_FALSE(review.exportButton()->isEnabled());
    QTest::mouseClick(review.editButton(), Qt::LeftButton);
    EXPECT_TRUE(review.exportButton()->isEnabled());
}

// The chart of the climate series: evapotranspiration in green on the left axis, rainfall in blue
// on the right one, each axis titled with its series, a "Date" axis labelled every days \ 3 days,
// and the legend below the chart in 8-point type.
TEST(ClimateWindows, ChartHasTwoTitledValueAxesAndADateAxis)
{
    state::Session session;
    auto climate = model::Climate::fromValues(37622, {1.5f, 2.7f, 2.0f, 3.1f, 4.0f, 3.3f, 2.2f},
                                              {0.0f, 0.0f, 11.0f, 30.5f, 0.0f, 2.0f, 0.0f}, "Maricopa");
    climate.setFileName("maricopa.cld");
    session.scenario.ClimateData = climate;
    platform::ScopedScriptedDialogs dialogs;
    int charts = 0;
    platform::ScopedModalHandler modal([&](QDialog& d) {
        auto* view = d.findChild<QChartView*>();
        if (view == nullptr)
            return d.result();
        ++charts;
        // the input plot window, keeping its own caption
        auto* plot = qobject_cast<views::InputPlotWindow*>(&d);
        EXPECT_TRUE(plot != nullptr && plot->chart() == view->chart());
        EXPECT_EQ(d.objectName(), "frmInputPlot");
        EXPECT_EQ(d.windowTitle(), "Climate Data");
        QChart* chart = view->chart();
        EXPECT_EQ(chart->title(), "Plot of Daily Evapotranspiration and Rainfall");
        const auto series = chart->series();
        EXPECT_EQ(series.size(), 2);
        auto* et = qobject_cast<QLineSeries*>(series.value(0));
        auto* rain = qobject_cast<QLineSeries*>(series.value(1));
        EXPECT_TRUE(et != nullptr && rain != nullptr);
        if (et == nullptr || rain == nullptr)
            return d.result();
        EXPECT_EQ(et->name(), "Evapotranspiration (mm/day)");
        EXPECT_EQ(et->color(), QColor(0, 255, 0));
        EXPECT_EQ(rain->name(), "Rainfall (mm/day)");
        EXPECT_EQ(rain->color(), QColor(0, 0, 255));
        // Picks the vertical axis attached to a series; null when it has none.
        auto valueAxisOf = [](QLineSeries* s) {
            for (QAbstractAxis* a : s->attachedAxes())
                if (a->orientation() == Qt::Vertical)
                    return a;
            return static_cast<QAbstractAxis*>(nullptr);
        };
        QAbstractAxis* left = valueAxisOf(et);
        QAbstractAxis* right = valueAxisOf(rain);
        EXPECT_TRUE(left != nullptr && right != nullptr && left != right);
        if (left != nullptr && right != nullptr) {
            EXPECT_EQ(left->alignment(), Qt::AlignLeft);
            EXPECT_EQ(left->titleText(), "Evapotranspiration (mm/day)");
            EXPECT_EQ(right->alignment(), Qt::AlignRight);
            EXPECT_EQ(right->titleText(), "Rainfall (mm/day)");
            EXPECT_GE(qobject_cast<QValueAxis*>(right)->max(), 30.5);
        }
        auto* dates = qobject_cast<QCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
        EXPECT_NE(dates, nullptr);
        if (dates != nullptr) {
            EXPECT_EQ(dates->titleText(), "Date");
            // 7 days: a label every 7 \ 3 = 2 rows
            EXPECT_EQ(dates->categoriesLabels(),
                      QStringList({"01/Jan/2003", "03/Jan/2003", "05/Jan/2003", "07/Jan/2003"}));
        }
        EXPECT_TRUE(chart->legend()->isVisible());
        EXPECT_EQ(chart->legend()->alignment(), Qt::AlignBottom);
        EXPECT_EQ(chart->legend()->font().pointSize(), 8);
        return d.result();
    });
    ClimateWindow window(session);
    // The chart command asks before drawing; Yes lets the chart open.
    dialogs.queueAnswer(Answer::Yes);
    window.graphAction()->trigger();
    EXPECT_EQ(charts, 1);
}

// Forty years of days: the chart draws what its plot's pixels show of each series, the wettest
// day and the last day among them, and the whole series again when the window is wider.
TEST(ClimateWindows, ALongClimateFileIsChartedAsThePlotShowsIt)
{
    state::Session session;
    const int days = 14610;
    std::vector<float> et, rain;
    for (int d = 0; d < days; ++d) {
        // ETo climbs from 2.0 to 5.64 over each 365 days and then starts again.
        et.push_back(2.0f + static_cast<float>(d % 365) / 100.0f);
        rain.push_back(d % 9 == 0 ? 5.0f : 0.0f);
    }
    // 9001 is not a multiple of 9, so that day would be 0; at 90 mm it is the only day above 5 mm.
    rain[9001] = 90.0f;
    auto climate = model::Climate::fromValues(29221, et, rain, "Long");
    climate.setFileName("long.cld");
    session.scenario.ClimateData = climate;
    platform::ScopedScriptedDialogs dialogs;
    int charts = 0;
    platform::ScopedModalHandler modal([&](QDialog& d) {
        auto* plot = qobject_cast<views::InputPlotWindow*>(&d);
        if (plot == nullptr)
            return d.result();
        ++charts;
        // Shown and given the events so the plot area has its real width before points are
        // counted.
        d.show();
        QApplication::processEvents();
        auto* rainfall = qobject_cast<QLineSeries*>(plot->chart()->series().value(1));
        EXPECT_NE(rainfall, nullptr);
        if (rainfall == nullptr)
            return d.result();
        const int columns = static_cast<int>(std::ceil(plot->chart()->plotArea().width()));
        // At most four points for each pixel column of the plot, plus four.
        EXPECT_LE(rainfall->count(), 4 * columns + 4);
        const QList<QPointF> points = rainfall->points();
        EXPECT_TRUE(points.contains(QPointF(9001, 90.0)));
        // The last day is 14609, which leaves remainder 2 when divided by 9, so its rainfall is 0.
        EXPECT_EQ(points.last(), QPointF(days - 1, 0.0));
        const qsizetype narrow = rainfall->count();
        // Doubling the window's width gives the plot more pixel columns, so more points are drawn.
        d.resize(d.width() * 2, d.height());
        QApplication::processEvents();
        EXPECT_GT(rainfall->count(), narrow);
        return d.result();
    });
    ClimateWindow window(session);
    dialogs.queueAnswer(Answer::Yes);
    window.graphAction()->trigger();
    EXPECT_EQ(charts, 1);
}
