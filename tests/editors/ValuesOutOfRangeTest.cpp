// Stored values outside the ranges of their controls, opened in the drainage, soil and crop type
// editors: shown brought into range, named in one message when the record opens, and stored so
// by Confirm, after which the loaders take the record again.

#include "EditorFixture.h"

#include "editors/CropEditor.h"
#include "editors/DrainageEditor.h"
#include "editors/SoilEditor.h"
#include "scenariodb/RecordLoaders.h"

#include <QPushButton>

#include <vector>

namespace fluvo::editors::test {
namespace {

using platform::Answer;
using scenariodb::Database;
using scenariodb::RecordKind;

class ValuesOutOfRangeTest : public EditorFixture
{
protected:
    // Writes an SQL literal unquoted into one column of a record found by the kind's table and key
    // column, with the record name bound as a parameter. Quoted literals such as 'NaN' and 'abc'
    // arrive as text, the others as numbers.
    void store(RecordKind kind, const QString& record, const QString& column, const QString& literal)
    {
        Database db(path);
        ASSERT_TRUE(
            db.exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE %4 = ?")
                        .arg(scenariodb::tableOf(kind), column, literal, scenariodb::keyColumnOf(kind)),
                    {record}))
            << db.errorText().toStdString();
    }
    //! The editor on the record, shown as its opener shows it: the message comes then.
    std::unique_ptr<RecordEditor> openEditor(RecordKind kind, const QString& record)
    {
        // Kinds other than drainage and soil open the crop editor.
        std::unique_ptr<RecordEditor> editor;
        switch (kind) {
        case RecordKind::DrainageScenarios:
            editor = open<DrainageEditor>(kind, record);
            break;
        case RecordKind::SoilTypes:
            editor = open<SoilEditor>(kind, record);
            break;
        default:
            editor = open<CropEditor>(kind, record);
            break;
        }
        editor->show();
        return editor;
    }
};

// Each record gets values out of range, opens with one message listing each value and, after the
// arrow, what it is shown as, and Confirm stores those shown values: a 3e9 spacing becomes 1000 m
// and the text 'abc' as curve number becomes 1. Reopened, the record gives no message.
TEST_F(ValuesOutOfRangeTest, AreShownInRangeNamedWhenTheRecordOpensAndConfirmedSo)
{
    struct Value
    {
        const char* column;
        const char* stored; // SQL literal
        const char* line;   // of the message
        double confirmed;
    };
    const struct
    {
        RecordKind kind;
        const char* record;
        std::vector<Value> values;
    } cases[] = {
        {RecordKind::DrainageScenarios,
         "Pipe 1.8m x 50m",
         {{"Spacing", "3e9", "drain spacing 3000000000 \u2192 1000 m", 1000.0},
          {"TubewellsRateXXX", "1e300", "tubewell rate 1e+300 \u2192 10 mm/day", 10.0}}},
        {RecordKind::DrainageScenarios,
         "Pipe 1.5m x 30m",
         {{"Depth", "'NaN'", "drain depth NaN \u2192 0.5 m", 0.5},
          {"SeepageRateXXX", "-3e9", "seepage rate -3000000000 \u2192 0 mm/day", 0.0}}},
        {RecordKind::SoilTypes,
         "Loam",
         {{"Saturation", "1e300", "saturation 1e+300 \u2192 1", 1.0},
          {"CurveNumberXXX", "'abc'", "curve number \"abc\" \u2192 1", 1.0}}},
        {RecordKind::CropTypes,
         "Cotton",
         {{"PlantingDate", "70000", "planting day 70000 \u2192 365", 365.0},
          {"KcPondXXX", "-3e9", "ponded crop coefficient -3000000000 \u2192 0", 0.0}}},
        {RecordKind::CropTypes, "Maize", {{"MaxCoverXXX", "'NaN'", "maximum cover NaN \u2192 0 %", 0.0}}},
    };
    for (const auto& c : cases) {
        const QString record = QLatin1String(c.record);
        SCOPED_TRACE(record.toStdString());
        for (const Value& v : c.values)
            store(c.kind, record, QLatin1String(v.column), QLatin1String(v.stored));
        dialogs.clear();
        auto editor = openEditor(c.kind, record);
        ASSERT_TRUE(editor->isUsable());
        // One message covers all the values of a record, however many there are.
        ASSERT_EQ(dialogs.texts().size(), 1);
        const QString message = dialogs.texts().first();
        // The opening sentence is singular for one value and plural for more.
        const bool one = c.values.size() == 1;
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("The %1 \"%2\" holds %3")
                .arg(QLatin1String(scenariodb::recordNoun(c.kind)), record,
                     one ? QStringLiteral("a value outside its range. It is shown brought into range, and "
                                          "Confirm stores it so:")
                         : QStringLiteral("values outside their ranges. They are shown brought into range, "
                                          "and Confirm stores them so:"))))
            << message.toStdString();
        for (const Value& v : c.values)
            EXPECT_TRUE(message.contains(QLatin1Char('\n') + QString::fromUtf8(v.line)))
                << message.toStdString();
        // The values shown differ from the record: Confirm stores them.
        EXPECT_TRUE(editor->confirmButton()->isEnabled());
        dialogs.queueAnswer(Answer::Yes);
        editor->confirm();
        ASSERT_EQ(editor->outcome(), RecordEditor::Outcome::Confirmed)
            << dialogs.texts().join('|').toStdString();

        Database db(path, Database::Mode::ReadOnly);
        scenariodb::Recordset row = find(db, c.kind, record);
        ASSERT_FALSE(row.eof());
        for (const Value& v : c.values)
            EXPECT_DOUBLE_EQ(row.number(QLatin1String(v.column)), v.confirmed) << v.column;
        // The loaders find nothing left to report in the stored row.
        EXPECT_EQ(scenariodb::storedValueProblem(row, c.kind), QString());
        dialogs.clear();
        // The temporary editor lives until the end of this statement, after the check.
        EXPECT_TRUE(openEditor(c.kind, record)->isUsable());
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    }
}

// Where Confirm cannot run, the message drops the part offering Confirm and a blank line parts the
// sentence from the value lines: a stored spacing of 0 shows as 1 m.
TEST_F(ValuesOutOfRangeTest, AWindowThatCannotConfirmNamesThemWithoutOfferingIt)
{
    // The stock records are protected: at user level 2 Confirm stays off, at 3 the window only
    // shows the record.
    store(RecordKind::DrainageScenarios, QStringLiteral("No drains"), QStringLiteral("Spacing"),
          QStringLiteral("0"));
    for (int level : {2, 3}) {
        SCOPED_TRACE(level);
        session.intUserLevel = level;
        dialogs.clear();
        auto editor = openEditor(RecordKind::DrainageScenarios, QStringLiteral("No drains"));
        ASSERT_EQ(dialogs.texts().size(), 1);
        EXPECT_EQ(dialogs.texts().first(),
                  QStringLiteral("The drainage scenario \"No drains\" holds a value "
                                 "outside its range. It is shown brought into range:\n\n"
                                 "drain spacing 0 \u2192 1 m"));
        EXPECT_FALSE(editor->confirmButton()->isEnabled());
    }
}

// Every stock record of the three kinds holds only in-range values, so opening shows no message
// and leaves Confirm off.
TEST_F(ValuesOutOfRangeTest, EveryStockRecordOpensAsStored)
{
    for (RecordKind kind : {RecordKind::DrainageScenarios, RecordKind::SoilTypes, RecordKind::CropTypes}) {
        for (const QString& record : listed(kind)) {
            SCOPED_TRACE(record.toStdString());
            dialogs.clear();
            auto editor = openEditor(kind, record);
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
            EXPECT_FALSE(editor->confirmButton()->isEnabled());
        }
    }
}

} // namespace
} // namespace fluvo::editors::test
