// Delete Record in the record selection.

#include "SelectionFixture.h"

#include "scenariodb/Queries.h"

#include <QComboBox>
#include <QPushButton>

namespace fluvo::selection::test {
namespace {

class DeleteTest : public SelectionFixture
{
protected:
    bool exists(scenariodb::RecordKind kind, const QString& name, const QString& crop = {})
    {
        // Opens a fresh connection for each check, so it sees what the window has written; crop
        // narrows the lookup for records bound to a crop, such as irrigation plans.
        scenariodb::Database db(databasePath());
        scenariodb::Recordset rs = scenariodb::findRecord(db, kind, name, crop);
        return rs.recordCount() > 0;
    }
    // findText gives -1 when the name is not in the drop-down list.
    bool listed(const SelectionWindow& w, const QString& name) { return w.recordList()->findText(name) >= 0; }
    RecordingHost host;
};

TEST_F(DeleteTest, DeletedRecordLeavesTheListAndOnlyTheObjectThatNamedIt)
{
    session.scenario.setSoilName(QStringLiteral("Loam"));
    session.intRecordKind = scenariodb::RecordKind::SoilTypes;
    SelectionWindow w(session, host);

    w.choose(QStringLiteral("Sand"));
    // No at the confirmation must leave the record in the database.
    dialogs.queueAnswer(platform::Answer::No);
    w.deleteRecord();
    EXPECT_TRUE(exists(scenariodb::RecordKind::SoilTypes, QStringLiteral("Sand")));

    dialogs.queueAnswer(platform::Answer::Yes);
    w.deleteRecord();
    EXPECT_FALSE(exists(scenariodb::RecordKind::SoilTypes, QStringLiteral("Sand")));
    EXPECT_FALSE(listed(w, QStringLiteral("Sand")));
    // Only the chosen record goes: the soil the scenario holds is a different one and keeps its
    // name.
    EXPECT_EQ(session.scenario.soilName(), QStringLiteral("Loam")) << "another soil type was deleted";
    EXPECT_TRUE(w.deleteRecordButton()->isHidden());

    w.choose(QStringLiteral("Loam"));
    dialogs.queueAnswer(platform::Answer::Yes);
    // Deleting the soil the scenario itself holds also clears the scenario's soil name.
    w.deleteRecord();
    EXPECT_TRUE(session.scenario.soilName().isEmpty());
    // The first dialog of the test is the confirmation answered No, titled like the command.
    EXPECT_EQ(dialogs.shown().at(0).title, QStringLiteral("Delete Record"));
}

TEST_F(DeleteTest, CropTypeOfAnotherSlotIsRefusedAndAFreeOneTakesItsPlans)
{
    session.scenario.setCropName(1, QStringLiteral("Maize"));
    session.scenario.setCropName(2, QStringLiteral("Cotton"));
    session.intRecordKind = scenariodb::RecordKind::CropTypes;
    session.intCropNumber = 1;
    SelectionWindow w(session, host);

    // Cotton is held by slot 2 while this selection works for slot 1, so its delete is refused
    // even after Yes, and slot 1 keeps Maize.
    w.choose(QStringLiteral("Cotton"));
    dialogs.queueAnswer(platform::Answer::Yes);
    w.deleteRecord();
    EXPECT_TRUE(exists(scenariodb::RecordKind::CropTypes, QStringLiteral("Cotton")));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Unable to delete record"));
    EXPECT_EQ(session.scenario.cropName(1), QStringLiteral("Maize"));

    w.choose(QStringLiteral("Maize"));
    dialogs.queueAnswer(platform::Answer::Yes);
    w.deleteRecord();
    EXPECT_FALSE(exists(scenariodb::RecordKind::CropTypes, QStringLiteral("Maize")));
    // Deleting Maize also removes the irrigation plan stored under that crop's name.
    EXPECT_FALSE(exists(scenariodb::RecordKind::IrrigationPlans, QStringLiteral("FAO-56 RAW refill"),
                        QStringLiteral("Maize")));
    EXPECT_TRUE(session.scenario.cropName(1).isEmpty());
}

TEST_F(DeleteTest, TheOpenScenariosCopyIsRefused)
{
    session.intRecordKind = scenariodb::RecordKind::SavedScenarios;
    {
        SelectionWindow open(session, host);
        open.choose(QStringLiteral("Maricopa cotton"));
        dialogs.queueAnswer(platform::Answer::Yes);
        open.ok();
    }
    session.intRecordKind = scenariodb::RecordKind::DrainageScenarios;
    SelectionWindow w(session, host);
    // The list shows the scenario's copy without the five leading spaces its stored name carries,
    // as the next check shows.
    ASSERT_EQ(w.chosenName(), QStringLiteral("Maricopa cotton_Pipe 1.8m x 50m"));
    // No answer is queued for this delete; the checks look only at the stored record and at the
    // last message shown.
    w.deleteRecord();
    EXPECT_TRUE(exists(scenariodb::RecordKind::DrainageScenarios,
                       QStringLiteral("     Maricopa cotton_Pipe 1.8m x 50m")));
    EXPECT_TRUE(dialogs.shown().last().text.startsWith(
        QLatin1String("Unable to delete - this record is part of a saved input file.")));
}

} // namespace
} // namespace fluvo::selection::test
