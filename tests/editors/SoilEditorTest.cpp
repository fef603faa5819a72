// The soil type editor: value labels and rounding, the texture-class estimates, the checks, the
// comparison with the run settings, the operation modes, and the guideline values window.

#include "EditorFixture.h"

#include "editors/SoilEditor.h"
#include "editors/SoilGuidelines.h"
#include "editors/ValueSlider.h"

#include "platform/ui/Grid.h"
#include "platform/ui/Modal.h"
#include "views/plots/PlotWindows.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace fluvo::editors::test {
namespace {

using platform::Answer;
using scenariodb::RecordKind;
constexpr auto Soils = RecordKind::SoilTypes;

class SoilEditorTest : public EditorFixture
{
protected:
    // Writes raw SQL assignments to the stock row Loam through a read-write connection, before an
    // editor opens it.
    void setSoil(const QString& assignments)
    {
        scenariodb::Database db(path);
        ASSERT_TRUE(db.exec(QStringLiteral("UPDATE Soils SET %1 WHERE Name = 'Loam'").arg(assignments)));
    }
    //! Estimate with the picker's class `index` (-1: closed without a choice).
    void estimate(SoilEditor& editor, int button, int index)
    {
        // The handler answers the picker that editor.estimate opens modally: it picks the class
        // when index is 0 or more, clicks Close either way, and returns the dialog's result as the
        // modal's result.
        platform::ScopedModalHandler handler([index](QDialog& d) {
            auto* picker = qobject_cast<SoilEstimatePicker*>(&d);
            EXPECT_NE(picker, nullptr);
            if (picker != nullptr) {
                EXPECT_EQ(picker->windowTitle(), QStringLiteral("Estimate")) << "not the program's name";
            }
            if (picker != nullptr && index >= 0)
                picker->choose(index);
            if (picker != nullptr)
                picker->closeButton()->click();
            return d.result();
        });
        editor.estimate(button);
    }
};

// Water fractions are held in thousandths and halves round to even: 0.4375 gives 437.5, shown 438,
// and 0.0625 gives 62.5, shown 62. The labels keep each slider's own format, such as 45.0% for
// 0.45, 90% for 0.9 and a space-padded 6.
TEST_F(SoilEditorTest, LabelsShowTheLoadedValuesHalvesRoundingToEven)
{
    setSoil(QStringLiteral("Saturation = 0.4375, FieldCapacity = 0.0625, PWP = 0.45, LeachingEfficiencyXXX = "
                           "0.9, SoilProfileXXX = 2, KvalueXXX = 12.5, SoilEvapUXXX = 6"));
    auto editor = open<SoilEditor>(Soils, QStringLiteral("Loam"));
    EXPECT_EQ(editor->theta(1).value(), 438);
    EXPECT_EQ(editor->theta(2).value(), 62);
    EXPECT_EQ(editor->theta(3).valueLabel()->text(), "45.0%");
    EXPECT_EQ(editor->leaching().valueLabel()->text(), "90%");
    EXPECT_EQ(editor->soilProfile().valueLabel()->text(), "2.00");
    EXPECT_EQ(editor->k().valueLabel()->text(), "12.5");
    EXPECT_EQ(editor->evaporationU().valueLabel()->text(), " 6");
    // The shown values equal the stored ones, so Confirm stays off.
    EXPECT_FALSE(editor->confirmButton()->isEnabled());
}

// Button 1 estimates the three water fractions and button 0 tau, each from the chosen texture
// class; theta(0) is left as it was.
TEST_F(SoilEditorTest, EstimateSetsTheClassValuesAndCloseWithoutAChoiceChangesNothing)
{
    auto editor = open<SoilEditor>(Soils, QStringLiteral("Sand"));
    const int paste = editor->theta(0).value();
    estimate(*editor, 1, 3); // "Loam", class 4
    EXPECT_EQ(editor->theta(1).value(), 463);
    EXPECT_EQ(editor->theta(2).value(), 279);
    EXPECT_EQ(editor->theta(3).value(), 117);
    EXPECT_EQ(editor->theta(2).valueLabel()->text(), "27.9%");
    EXPECT_EQ(editor->theta(0).value(), paste);
    estimate(*editor, 0, 3);
    EXPECT_EQ(editor->tau().value(), 23);
    // Estimated values count as a change and turn Confirm on.
    EXPECT_TRUE(editor->confirmButton()->isEnabled());

    estimate(*editor, 1, 0);  // "Sand"
    // A picker closed without a choice leaves the values that the previous estimate set.
    estimate(*editor, 1, -1); // closed without a choice, after an earlier one
    EXPECT_EQ(editor->theta(1).value(), 437);
    EXPECT_EQ(editor->theta(3).value(), 33);
}

// Each case breaks one rule, so its message is the last dialog: equal PWP and field capacity,
// equal field capacity and saturation, a blank name, an apostrophe, and a profile of 124 against a
// 1.25 m root depth; 125 passes and Confirm writes the record.
TEST_F(SoilEditorTest, ChecksInTheirOrder)
{
    // Crop 2's root depth of 1.25 m is what the profile check compares with; the profile slider
    // counts hundredths of a metre, so 124 falls short by one.
    session.scenario.setCropName(2, QStringLiteral("Deep"));
    session.scenario.ScenarioCrops.CROP(2).setMaxRootDepth(1.25);
    session.bDrainageOff = true; // the profile depth can be set
    const struct
    {
        int saturation, fieldCapacity, wiltingPoint, profile;
        const char* name;
        const char* message;
    } cases[] = {
        {460, 300, 300, 300, "Loam",
         "The Water Retention at the Permanent Wilting Point (PWP) should be less than the Water Retention "
         "at "
         "Field Capacity. Please revise values before proceeding."},
        {300, 300, 100, 300, "Loam",
         "The Water Retention at Field Capacity should be less than the Water Retention at Saturation. "
         "Please "
         "revise values before proceeding."},
        {460, 300, 100, 300, " ", "Please enter a name for this soil type"},
        {460, 300, 100, 300, "O'Brien loam", "Name must not include the apostrophe, ', character"},
        {460, 300, 100, 124, "Loam",
         "The depth of the soil profile is less than the maximum rooting depth of one of the specified "
         "crops. "
         "Please revise the values before proceeding!"},
        {460, 300, 100, 125, "Loam", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = open<SoilEditor>(Soils, QStringLiteral("Loam"));
        editor->theta(1).setValue(c.saturation);
        editor->theta(2).setValue(c.fieldCapacity);
        editor->theta(3).setValue(c.wiltingPoint);
        editor->soilProfile().setValue(c.profile);
        editor->nameBox()->setText(QLatin1String(c.name));
        // Clearing first keeps earlier cases' dialogs out of last().
        dialogs.clear();
        dialogs.queueAnswer(Answer::Yes);
        editor->confirm();
        if (c.message == nullptr) {
            EXPECT_EQ(editor->outcome(), RecordEditor::Outcome::Confirmed);
            EXPECT_EQ(dialogs.texts().last(), "Details written to Database");
            EXPECT_EQ(dialogs.shown().last().title, "Operation Completed");
        } else {
            EXPECT_EQ(dialogs.texts().last(), QLatin1String(c.message));
            EXPECT_EQ(editor->outcome(), RecordEditor::Outcome::Cancelled);
        }
    }
}

// Field capacity 0.300 less PWP 0.150 over the 1.0 m root zone holds 150 mm, less than the 200 mm
// initial deficit: Confirm still stores the soil, but shows the warning, resets input status 6 to
// 0 and tells the host.
TEST_F(SoilEditorTest, RunSettingsWithMoreDeficitThanTheSoilHoldsAreReported)
{
    session.RunSettings.RunSettingsSet = true;
    session.RunSettings.InitialAtFieldCapacity = false;
    session.RunSettings.RootzoneSoilDepth = 1.0f;
    session.RunSettings.InitialRootzoneDeficit = 200.0f;
    session.intInputStatus[6] = 1;
    auto editor = open<SoilEditor>(Soils, QStringLiteral("Loam"));
    editor->theta(2).setValue(300);
    editor->theta(3).setValue(150); // 150 mm available
    dialogs.queueAnswer(Answer::Yes);
    editor->confirm();
    EXPECT_EQ(editor->outcome(), RecordEditor::Outcome::Confirmed);
    EXPECT_TRUE(dialogs.texts().contains(
        "The values specified in the initial Run Settings are incompatible with the details provided. Please "
        "revise the initial Run Settings before proceeding!"));
    EXPECT_EQ(session.intInputStatus[6], 0);
    EXPECT_TRUE(host.calls.contains("settings incompatible"));
    scenariodb::Database db(path, scenariodb::Database::Mode::ReadOnly);
    EXPECT_DOUBLE_EQ(find(db, Soils, QStringLiteral("Loam")).number(QStringLiteral("PWP")), 0.15);
}

// With drainage and salinity on, tabs 2 and 3 stay hidden and leaching can be set; turning both
// off shows tab 2, frees the profile depth and disables leaching and theta(0). At user level 3 the
// estimate and Save As buttons are hidden.
TEST_F(SoilEditorTest, OperationModesShapeTheWindow)
{
    {
        auto editor = open<SoilEditor>(Soils, QStringLiteral("Loam"));
        EXPECT_FALSE(editor->tabs()->isTabVisible(2)) << "drains model the profile";
        EXPECT_FALSE(editor->tabs()->isTabVisible(3)) << "no advanced options";
        EXPECT_TRUE(editor->leaching().scrollBar()->isEnabled());
    }
    session.bDrainageOff = true;
    session.bSalinityOff = true;
    auto editor = open<SoilEditor>(Soils, QStringLiteral("Loam"));
    EXPECT_TRUE(editor->tabs()->isTabVisible(2));
    EXPECT_TRUE(editor->soilProfile().scrollBar()->isEnabled());
    EXPECT_FALSE(editor->leaching().scrollBar()->isEnabled());
    EXPECT_FALSE(editor->theta(0).scrollBar()->isEnabled());

    session.intUserLevel = 3;
    auto viewer = open<SoilEditor>(Soils, QStringLiteral("Loam"));
    EXPECT_FALSE(viewer->estimateButton(0)->isVisibleTo(viewer.get()));
    EXPECT_FALSE(viewer->estimateButton(1)->isVisibleTo(viewer.get()));
    EXPECT_FALSE(viewer->saveAsButton()->isVisibleTo(viewer.get()));
}

// A new record is written at once but has no edit date, so the date label is empty and its caption
// disabled.
TEST_F(SoilEditorTest, ANewRecordHasNoDateYet)
{
    nameProperty = QStringLiteral("Clay loam test");
    auto editor = open<SoilEditor>(Soils, {});
    EXPECT_TRUE(editor->dateLabel()->text().isEmpty());
    EXPECT_FALSE(editor->dateCaption()->isEnabled());
    EXPECT_TRUE(exists(Soils, QStringLiteral("Clay loam test")));
}

// The guidelines grid has a two-row header, its first cell spanning both rows and the water
// fraction title three columns, with the class rows below.
TEST_F(SoilEditorTest, GuidelineValuesAndTheirPlot)
{
    SoilGuidelinesWindow window;
    const platform::Grid& g = *window.grid();
    EXPECT_EQ(g.text(0, 1), "Water Fraction at ");
    EXPECT_EQ(g.columnSpan(0, 1), 3);
    EXPECT_EQ(g.columnSpan(0, 4), 2);
    EXPECT_EQ(g.rowSpan(0, 0), 2);
    EXPECT_EQ(g.text(1, 7), "");
    EXPECT_EQ(g.text(10, 0), "Sandy Clay");
    EXPECT_EQ(g.text(10, 1), "0.430");
    EXPECT_EQ(g.text(9, 2), "0.350");
    EXPECT_EQ(g.text(11, 3), "0.250");
    EXPECT_EQ(g.text(12, 6), "0.06");
    EXPECT_EQ(g.text(7, 7), "89");
    // U and Alpha are kept but not shown.
    EXPECT_TRUE(g.isColumnHidden(4));
    EXPECT_TRUE(g.isColumnHidden(5));
    // Hidden columns still hold their values.
    EXPECT_EQ(g.text(2, 4), "10");
    EXPECT_EQ(g.text(2, 5), "3.5");

    // Plot Water Fractions opens the input plot window with the table's numbers
    int plots = 0;
    // The handler counts the modal windows the plot button opens and checks the expected one: a
    // single bar series of eleven classes whose ninth set starts with 0.43, matching the 0.430 in
    // row 10 of the grid, and whose three categories name the water fractions.
    platform::ScopedModalHandler handler([&plots](QDialog& d) {
        ++plots;
        auto* plot = qobject_cast<views::InputPlotWindow*>(&d);
        EXPECT_NE(plot, nullptr);
        if (plot == nullptr)
            return d.result();
        EXPECT_EQ(plot->objectName(), "frmInputPlot");
        EXPECT_EQ(plot->windowTitle(), "Plot of Water Contents for Different Soil Classes");
        const auto series = plot->chart()->series();
        EXPECT_EQ(series.size(), 1);
        auto* bars = qobject_cast<QBarSeries*>(series.value(0));
        EXPECT_NE(bars, nullptr);
        // The count is checked before at() so the indexes used below stay within the list.
        if (bars == nullptr || bars->count() != 11) {
            ADD_FAILURE() << "eleven classes";
            return d.result();
        }
        EXPECT_EQ(bars->barSets().at(2)->label(), "Sandy Loam");
        EXPECT_DOUBLE_EQ(bars->barSets().at(8)->at(0), 0.43);
        auto* categories = qobject_cast<QBarCategoryAxis*>(plot->chart()->axes(Qt::Horizontal).value(0));
        EXPECT_NE(categories, nullptr);
        if (categories != nullptr) {
            EXPECT_EQ(categories->categories(),
                      (QStringList{"Saturation", "Field Capacity", "Permanent Wilting"}));
        }
        return d.result();
    });
    window.plotButton()->click();
    // Exactly one plot window opened.
    EXPECT_EQ(plots, 1);
}

} // namespace
} // namespace fluvo::editors::test
