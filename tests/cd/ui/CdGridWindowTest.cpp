// The controlled-drainage grid window through its own keys, menus and buttons: one row a day with
// the crop, root depth and ETo beside the inputs, typing and pasting within the inputs' limits,
// copying with titles and dates, OK and Cancel, and the CSV export.

#include "cd/QStringPrinter.h"

#include "cd/CD_Data.h"
#include "cd/CD_Results.h"
#include "cd/ui/CdGridWindow.h"
#include "platform/core/DateSerial.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace fluvo;
using cd::ui::CdGridWindow;
using platform::Answer;

namespace {

int ymd(int y, int m, int d)
{
    return platform::serialFromYmd(y, m, d);
}

class CdGridWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A crop sown on day 300 (27 October in a common year) for 120 days, roots growing for
        // 150 days, so that each day has a depth of its own.
        model::CROP& crop = session.scenario.ScenarioCrops.CROP(1);
        crop.setName(" Winter wheat, early ");
        crop.setPlantingDate(300);
        crop.setHarvestDuration(120);
        crop.setMaxRootDuration(150);
        crop.setPlantingDepth(0.1);
        crop.setMaxRootDepth(1.6);
        crop.CalculateDailyCropGrowth();
        std::vector<float> et(40, 3.4f);
        et[3] = 0.0f; // 23 January 2004
        session.scenario.ClimateData =
            model::Climate::fromValues(ymd(2004, 1, 20), et, std::vector<float>(40, 0.0f));
        session.strResultsPath = dir.path() + QLatin1Char('/');
    }

    QString clipboard() const { return QGuiApplication::clipboard()->text(); }

    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;
    state::Session session;
};

} // namespace

TEST_F(CdGridWindowTest, ADayARowWithTheCropInTheGroundItsRootDepthAndETo)
{
    CdGridWindow w(session, ymd(2004, 1, 20), ymd(2004, 2, 29));
    ASSERT_EQ(w.rows(), 2 + 41);
    EXPECT_EQ(w.dateBox(0)->text(), QStringLiteral("20/Jan/2004"));
    EXPECT_EQ(w.dateBox(1)->text(), QStringLiteral("29/Feb/2004"));
    const QStringList titles = {"Date", "Depth (m)", "Seep. (mm)", "Sal. (dS/m)",
                                "Crop", "Depth (m)", "ETo (mm)"};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(w.text(1, c), titles.at(c));
    EXPECT_EQ(w.text(0, 1), QStringLiteral("Weir"));
    EXPECT_EQ(w.text(2, 0), QStringLiteral("20/Jan/2004"));
    EXPECT_EQ(w.text(w.rows() - 1, 0), QStringLiteral("29/Feb/2004"));

    // Sown on 27 October 2003: 85 days before the start, counted in the planting year's 365 days.
    const model::CROP& crop = session.scenario.ScenarioCrops.CROP(1);
    EXPECT_EQ(w.text(2, 4), QStringLiteral("Winter wheat, early"));
    ASSERT_NEAR(crop.RootDepth(85), 1.0417, 1e-4);
    ASSERT_NEAR(crop.RootDepth(86), 1.0564, 1e-4);
    EXPECT_EQ(w.text(2, 5), QStringLiteral("1.04")); // day 85 of the crop, two decimals
    EXPECT_EQ(w.text(3, 5), QStringLiteral("1.06")); // day 86
    // Harvested after 120 days, on 24 February: fallow from then on.
    const int harvest = ymd(2003, 10, 27) + 120;
    EXPECT_NE(w.text(harvest - ymd(2004, 1, 20) + 1, 4), QStringLiteral("--"));
    EXPECT_EQ(w.text(harvest - ymd(2004, 1, 20) + 2, 4), QStringLiteral("--"));
    EXPECT_EQ(w.text(harvest - ymd(2004, 1, 20) + 2, 5), QStringLiteral("--"));
    // ETo as the climate holds it; "0.00" for a day of 0.0 and for a day the climate lacks.
    EXPECT_EQ(w.text(2, 6), QStringLiteral("3.4"));
    EXPECT_EQ(w.text(5, 6), QStringLiteral("0.00"));
    EXPECT_EQ(w.text(w.rows() - 1, 6), QStringLiteral("0.00"));

    // A one-day run: the two title rows and a day; a leap year: 366 days with 29 February.
    EXPECT_EQ(CdGridWindow(session, ymd(2004, 1, 20), ymd(2004, 1, 20)).rows(), 3);
    CdGridWindow year(session, ymd(2000, 1, 1), ymd(2000, 12, 31));
    EXPECT_EQ(year.rows(), 2 + 366);
    EXPECT_EQ(year.text(2 + 59, 0), QStringLiteral("29/Feb/2000"));
}

TEST_F(CdGridWindowTest, TypedKeysEditTheSelectedInputCellsWithinTheirLimits)
{
    CdGridWindow w(session, ymd(2004, 1, 20), ymd(2004, 1, 31));
    w.show();
    platform::Grid& grid = w.grid();
    w.setCurrentCell(2, 1);
    QTest::keyClicks(&grid, QStringLiteral("1000.5"));
    EXPECT_EQ(w.text(2, 1), QStringLiteral("100.")) << "a fourth digit and the 5 after the point refused";
    QTest::keyClick(&grid, Qt::Key_Backspace);
    QTest::keyClicks(&grid, QStringLiteral("5"));
    EXPECT_EQ(w.text(2, 1), QStringLiteral("100")) << "105 m refused";
    QTest::keyClick(&grid, Qt::Key_Backspace);
    QTest::keyClick(&grid, Qt::Key_Backspace);
    QTest::keyClicks(&grid, QStringLiteral("5"));
    EXPECT_EQ(w.text(2, 1), QStringLiteral("15"));
    // Esc brings back the text the cell had when it became current.
    QTest::keyClick(&grid, Qt::Key_Escape);
    EXPECT_EQ(w.text(2, 1), QString());
    EXPECT_TRUE(w.isVisible()) << "Esc in the grid is not the window's Cancel";

    // The arrow keys move; "c" closes the outlet; digits cannot follow.
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(w.currentRow(), 3);
    QTest::keyClicks(&grid, QStringLiteral("c5"));
    EXPECT_EQ(w.text(3, 1), QStringLiteral("CLOSED"));
    QTest::keyClick(&grid, Qt::Key_Right);
    QTest::keyClicks(&grid, QStringLiteral("-5+-"));
    EXPECT_EQ(w.text(3, 2), QStringLiteral("-5"));

    // A block of days in one column takes the same input.
    w.selectBlock(4, 3, 8, 3);
    QTest::keyClicks(&grid, QStringLiteral("2.5"));
    for (int r = 4; r <= 8; ++r)
        EXPECT_EQ(w.text(r, 3), QStringLiteral("2.5")) << r;
    EXPECT_EQ(w.text(9, 3), QString());
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(w.text(6, 3), QString());
    // A block over several columns edits the far column of the current row only; the grey
    // columns take nothing.
    w.selectBlock(10, 1, 11, 2);
    QTest::keyClicks(&grid, QStringLiteral("7"));
    EXPECT_EQ(w.text(10, 2), QStringLiteral("7"));
    EXPECT_EQ(w.text(10, 1), QString());
    EXPECT_EQ(w.text(11, 2), QString());
    const QString crop = w.text(2, 4);
    w.setCurrentCell(2, 4);
    QTest::keyClicks(&grid, QStringLiteral("1"));
    QTest::keyClick(&grid, Qt::Key_Backspace);
    EXPECT_EQ(w.text(2, 4), crop);
}

TEST_F(CdGridWindowTest, PastedCellsObeyTheTypedLimits)
{
    CdGridWindow w(session, ymd(2004, 1, 20), ymd(2004, 1, 31));
    const QString crop = w.text(3, 4);
    // From a spreadsheet, one cell selected: the whole block goes in from there.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("open\t-5000\t4\tx\r\n150\t-999\t-4\r\n-2.5\t12.50\t\r\n"));
    w.setCurrentCell(2, 1);
    w.pasteAction()->trigger();
    const QStringList expected = {"OPEN", "", "4", "", "-999", "", "", "12.5", ""};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(w.text(2 + i / 3, 1 + i % 3), expected.at(i)) << i;
    EXPECT_EQ(w.text(3, 4), crop) << "nothing is pasted into the columns that are shown only";
    // A selected block takes only what fits in it.
    QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r\n3\r\n"));
    w.selectBlock(6, 1, 7, 1);
    w.keyPressed(CdGridWindow::kKeyPaste);
    EXPECT_EQ(w.text(6, 1), QStringLiteral("1"));
    EXPECT_EQ(w.text(7, 1), QStringLiteral("2"));
    EXPECT_EQ(w.text(8, 1), QString());
    // The last day takes the first line and the rest is dropped.
    w.setCurrentCell(w.rows() - 1, 3);
    w.keyPressed(CdGridWindow::kKeyPaste);
    EXPECT_EQ(w.text(w.rows() - 1, 3), QStringLiteral("1"));
    // Nothing is taken outside the input days: the title rows are not a place to paste.
    EXPECT_EQ(w.text(1, 1), QStringLiteral("Depth (m)"));
}

TEST_F(CdGridWindowTest, TheResultsWindowOffersNoPaste)
{
    cd::CD_Results table;
    table.setResults_Start(ymd(2004, 1, 20));
    table.setResults_Finish(ymd(2004, 1, 22));
    ASSERT_TRUE(table.SetUpArray(*session.ScenarioCDData, &session.scenario.ScenarioCrops));
    bool shown = false;
    platform::ScopedModalHandler handler([&](QDialog& d) {
        auto& w = static_cast<CdGridWindow&>(d);
        shown = true;
        EXPECT_FALSE(w.pasteAction()->isEnabled()) << "the results are shown only";
        EXPECT_TRUE(w.copyAction()->isEnabled());
        EXPECT_TRUE(w.exportAction()->isEnabled());
        return QDialog::Accepted;
    });
    cd::ui::Display_Results(nullptr, session, table);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(CdGridWindow(session, ymd(2004, 1, 20), ymd(2004, 1, 22)).pasteAction()->isEnabled());
}

TEST_F(CdGridWindowTest, ACopiedBlockAtTheFirstDayCarriesTheTitlesAndDates)
{
    CdGridWindow w(session, ymd(2004, 1, 20), ymd(2004, 1, 31));
    w.setCurrentCell(2, 1);
    w.keyPressed('o');
    w.selectBlock(2, 1, 3, 2);
    w.copyAction()->trigger();
    EXPECT_EQ(clipboard(), QStringLiteral("\tWeir\tLateral\r\nDate\tDepth (m)\tSeep. (mm)\r\n"
                                          "20/Jan/2004\tOPEN\t\r\n21/Jan/2004\t\t\r\n"));
    int top, left, bottom, right;
    ASSERT_TRUE(w.grid().selectedBlock(&top, &left, &bottom, &right));
    EXPECT_EQ(std::make_tuple(top + 1, left, bottom + 1, right), std::make_tuple(2, 1, 3, 2))
        << "the same block";
    // A block inside the days carries neither.
    w.selectBlock(3, 2, 4, 3);
    w.keyPressed(CdGridWindow::kKeyCopy);
    EXPECT_EQ(clipboard(), QStringLiteral("\t\r\n\t\r\n"));
}

TEST_F(CdGridWindowTest, OkHandsTheInputsOverAndCancelKeepsTheOldOnes)
{
    cd::CD_Data& data = *session.ScenarioCDData;
    ASSERT_TRUE(data.PopulateInputs(ymd(2004, 1, 19), ymd(2004, 1, 21),
                                    {{"0.4", "", ""}, {"0.5", "", ""}, {"", "", ""}}));
    data.setInputsAvailable(true);
    // The run's dates differ from the inputs': a word first, then the days both share.
    bool shown = false;
    platform::ScopedModalHandler handler([&](QDialog& d) {
        auto& w = static_cast<CdGridWindow&>(d);
        shown = true;
        EXPECT_EQ(w.text(2, 1), QStringLiteral("0.5"));
        EXPECT_EQ(w.text(3, 1), QString());
        w.setCurrentCell(3, 1);
        w.keyPressed('1');
        dialogs.queueAnswer(Answer::No);
        w.okButton()->click();
        EXPECT_EQ(data.Start(), ymd(2004, 1, 19)) << "No keeps the window and the inputs";
        dialogs.queueAnswer(Answer::No);
        w.cancelButton()->click();
        dialogs.queueAnswer(Answer::Yes);
        w.okButton()->click();
        return d.result();
    });
    cd::ui::Display_Inputs(nullptr, session, ymd(2004, 1, 20), ymd(2004, 1, 22));
    ASSERT_TRUE(shown);
    ASSERT_GE(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().at(0).text.startsWith(
        QStringLiteral("The dates of the model run have been changed")));
    EXPECT_EQ(data.Start(), ymd(2004, 1, 20));
    EXPECT_EQ(data.Finish(), ymd(2004, 1, 22));
    EXPECT_EQ(data.GetWeirSetting(ymd(2004, 1, 20)), QStringLiteral("0.5"));
    EXPECT_EQ(data.GetWeirSetting(ymd(2004, 1, 21)), QStringLiteral("1"));
    EXPECT_EQ(data.GetWeirSetting(ymd(2004, 1, 19)), QString()) << "outside the new dates: none";
    EXPECT_TRUE(data.Validated());

    // Cancel, answered Yes, leaves the inputs as they were.
    platform::ScopedModalHandler cancel([&](QDialog& d) {
        auto& w = static_cast<CdGridWindow&>(d);
        w.setCurrentCell(2, 1);
        w.keyPressed(CdGridWindow::kKeyDelete);
        dialogs.queueAnswer(Answer::Yes);
        w.cancelButton()->click();
        return d.result();
    });
    cd::ui::Display_Inputs(nullptr, session, ymd(2004, 1, 20), ymd(2004, 1, 22));
    EXPECT_EQ(data.GetWeirSetting(ymd(2004, 1, 20)), QStringLiteral("0.5"));
}

TEST_F(CdGridWindowTest, ExportAsCsvWritesEveryRowAndSaysWhenItCannot)
{
    CdGridWindow w(session, ymd(2004, 1, 20), ymd(2004, 1, 21));
    w.setCurrentCell(2, 2);
    w.keyPressed('-');
    w.keyPressed('3');
    const QString path = dir.filePath(QStringLiteral("inputs.csv"));
    dialogs.queueFileName(path);
    w.exportAction()->trigger();
    EXPECT_TRUE(w.okButton()->isEnabled());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5); // four lines and the end
    EXPECT_EQ(lines.at(0), QByteArray(",Weir,Lateral,Irrigation,,Root,,\r"));
    EXPECT_EQ(lines.at(1), QByteArray("Date,Depth (m),Seep. (mm),Sal. (dS/m),Crop,Depth (m),ETo (mm),\r"));
    // A crop name with a comma stays one field.
    EXPECT_EQ(lines.at(2),
              QByteArray("20/Jan/2004,,-3,,\"Winter wheat, early\",") + w.text(2, 5).toLatin1() + ",3.4,\r");
    EXPECT_EQ(dialogs.fileRequests().at(0).fileName, session.strResultsPath + QStringLiteral(".csv"));

    // A file that cannot be written: the reason, and OK usable again.
    dialogs.clear();
    dialogs.queueFileName(dir.filePath(QStringLiteral("no-folder/inputs.csv")));
    w.exportAction()->trigger();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).icon, platform::Icon::Warning);
    EXPECT_TRUE(w.okButton()->isEnabled());
}
