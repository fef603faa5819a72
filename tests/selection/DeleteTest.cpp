// Delete Record and the deletion of saved scenarios from the record selection.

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
        scenariodb::Database db(databasePath());
        scenariodb::Recordset rs = scenariodb::findRecord(db, kind, name, crop);
        return rs.recordCount() > 0;
    }
    bool listed(const SelectionWindow& w, const QString& name) { return w.recordList()->findText(name) >= 0; }
    RecordingHost host;
};

TEST_F(DeleteTest, DeletedRecordLeavesTheListAndOnlyTheObjectThatNamedIt)
{
    session.scenario.setSoilName(QStringLiteral("Loam"));
    session.intRecordKind = scenariodb::RecordKind::SoilTypes;
    SelectionWindow w(session, host);

    w.choose(QStringLiteral("Sand"));
    dialogs.queueAnswer(platform::Answer::No);
    w.deleteRecord();
    EXPECT_TRUE(exists(scenariodb::RecordKind::SoilTypes, QStringLiteral("Sand")));

    dialogs.queueAnswer(platform::Answer::Yes);
    w.deleteRecord();
    EXPECT_FALSE(exists(scenariodb::RecordKind::SoilTypes, QStringLiteral("Sand")));
    EXPECT_FALSE(listed(w, QStringLiteral("Sand")));
    EXPECT_EQ(session.scenario.soilName(), QStringLiteral("Loam")) << "another soil type was deleted";
    EXPECT_TRUE(w.deleteRecordButton()->isHidden());

    w.choose(QStringLiteral("Loam"));
    dialogs.queueAnswer(platform::Answer::Yes);
    w.deleteRecord();
    EXPECT_TRUE(session.scenario.soilName().isEmpty());
    EXPECT_EQ(dialogs.shown().at(0).title, QStringLiteral("Delete Record"));
}

TEST_F(DeleteTest, CropTypeOfAnotherSlotIsRefusedAndAFreeOneTakesItsPlans)
{
    session.scenario.setCropName(1, QStringLiteral("Maize"));
    session.scenario.setCropName(2, QStringLiteral("Cotton"));
    session.intRecordKind = scenariodb::RecordKind::CropTypes;
    session.intCropNumber = 1;
    SelectionWindow w(session, host);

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
    EXPECT_FALSE(exists(scenariodb::RecordKind::IrrigationPlans, QStringLiteral("FAO-56 RAW refill"),
                        QStringLiteral("Maize")));
    EXPECT_TRUE(session.scenario.cropName(1).isEmpty());
}

TEST_F(DeleteTest, TheOpenScenariosCopyIsRefused)
{
    loadMain();
    session.intRecordKind = scenariodb::RecordKind::SavedScenarios;
    {
        SelectionWindow open(session, host);
        open.choose(QStringLiteral("Maricopa cotton"));
        dialogs.queueAnswer(platform::Answer::Yes);
        open.ok();
    }
    session.intRecordKind = scenariodb::RecordKind::DrainageScenarios;
    SelectionWindow w(session, host);
    ASSERT_EQ(w.chosenName(), QStringLiteral("Maricopa cotton_Pipe 1.8m x 50m"));
    w.deleteRecord();
    EXPECT_TRUE(exists(scenariodb::RecordKind::DrainageScenarios,
                       QStringLiteral("     Maricopa cotton_Pipe 1.8m x 50m")));
    EXPECT_TRUE(dialogs.shown().last().text.startsWith(
        QLatin1String("Unable to delete - this record is part of a saved input file.")));
}

TEST_F(DeleteTest, SavedScenarioGoesWithItsCopiesUnlessItIsOpen)
{
    loadMain();
    const auto remove = [&](platform::Answer answer) {
        runWithSelection(QStringLiteral("mnuFileDelete"), [&](SelectionWindow& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Remove Scenario"));
            EXPECT_TRUE(w.okButton()->isHidden());
            EXPECT_FALSE(w.deleteButton()->isHidden());
            w.choose(QStringLiteral("Maricopa cotton"));
            dialogs.queueAnswer(answer);
            w.deleteScenario();
            w.edit(); // Cancel
        });
    };
    session.strScenarioName = QStringLiteral(" maricopa COTTON ");
    remove(platform::Answer::Yes);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Unable to delete - Input file currently in use!"));
    session.strScenarioName.clear();
    remove(platform::Answer::Yes);
    scenariodb::Database db(databasePath());
    EXPECT_EQ(scenariodb::findScenario(db, QStringLiteral("Maricopa cotton")).recordCount(), 0);
    EXPECT_FALSE(
        exists(scenariodb::RecordKind::SoilTypes, QStringLiteral("     Maricopa cotton_Sandy Loam")));
    EXPECT_FALSE(exists(scenariodb::RecordKind::CropTypes, QStringLiteral("     Maricopa cotton_Cotton")));
    EXPECT_TRUE(exists(scenariodb::RecordKind::SoilTypes, QStringLiteral("Sandy Loam")));
}

} // namespace
} // namespace fluvo::selection::test
