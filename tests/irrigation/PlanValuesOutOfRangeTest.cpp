// Stored values of a plan outside the ranges of the plan editor's controls: shown brought into
// range (the schedule's window and the controlled-drainage period then cut to the season), named
// in one message when the plan opens, and stored so by Confirm, after which the loaders take the
// plan again.

#include "IrrigationFixture.h"

#include <vector>

namespace fluvo::irrigation::test {
namespace {

using Outcome = editors::RecordEditor::Outcome;

class PlanValuesOutOfRangeTest : public IrrigationFixture
{
protected:
    //! A Cotton grid plan of two events, stored with the given columns besides.
    void storeGridPlan(const QString& name, QVariantMap columns)
    {
        columns.insert({{QStringLiteral("GridXXX"), -1},
                        {QStringLiteral("DatesXXX"), QStringLiteral("010050")},
                        {QStringLiteral("AmountsXXX"), QStringLiteral("060060")}});
        store(name, columns);
    }
    //! The plan's editor, shown as its opener shows it: the message comes then.
    std::unique_ptr<IrrigationEditor> openShown(const QString& name)
    {
        auto e = open(name);
        if (e)
            e->show();
        return e;
    }
};

TEST_F(PlanValuesOutOfRangeTest, AreShownInRangeNamedWhenThePlanOpensAndConfirmedSo)
{
    // Cotton's season is 195 days.
    const QString nan = QStringLiteral("NaN");
    const struct
    {
        QVariantMap stored;
        std::vector<const char*> lines;
        QVariantMap confirmed;
    } cases[] = {
        {{{"IrrigationDurationXXX", 3e9}},
         {"irrigation duration 3000000000 \u2192 195 days"},
         {{"IrrigationDurationXXX", 195}}},
        {{{"StartDatXXX", -3e9}, {"IrrigationDurationXXX", 195}},
         {"schedule start day -3000000000 \u2192 1"},
         {{"StartDatXXX", 1}}},
        {{{"StartDatXXX", 3e9}, {"IrrigationDurationXXX", 20}},
         {"schedule start day 3000000000 \u2192 1"},
         {{"StartDatXXX", 1}, {"IrrigationDurationXXX", 195}}},
        {{{"CDXXX", -1}, {"CDStartDateXXX", 3e9}, {"CDDurationXXX", nan}, {"IrrigationDurationXXX", 195}},
         {"controlled drainage start 3000000000 \u2192 195",
          "controlled drainage duration NaN \u2192 0 days"},
         {{"CDStartDateXXX", 195}, {"CDDurationXXX", 0}}},
        {{{"RainfallDaysXXX", 70000},
          {"WaterSalinityXXX", 1e300},
          {"MaxFlowAmountXXX", QStringLiteral("abc")},
          {"IrrigationDurationXXX", 195}},
         {"rainfall days 70000 \u2192 15 days", "water salinity 1e+300 \u2192 12 dS/m",
          "maximum flow \"abc\" \u2192 0 mm/day"},
         {{"RainfallDaysXXX", 15}, {"WaterSalinityXXX", 12}, {"MaxFlowAmountXXX", 0}}},
        // A wetting depth deeper than the slider widens it, as far as the field's range reaches.
        {{{"PIRuleXXX", 1}, {"PreIrrigationAmountXXX", 1e300}, {"IrrigationDurationXXX", 195}},
         {"pre-irrigation amount 1e+300 \u2192 10000"},
         {{"PreIrrigationAmountXXX", 10000}}},
        {{{"PIRuleXXX", -3e9}, {"SalinityRuleTriggerValueXXX", nan}, {"IrrigationDurationXXX", 195}},
         {"pre-irrigation rule -3000000000 \u2192 0", "salinity trigger value NaN \u2192 0 dS/m"},
         {{"PIRuleXXX", 0}, {"SalinityRuleTriggerValueXXX", 0}}},
    };
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("Hostile %1").arg(++n);
        SCOPED_TRACE(name.toStdString());
        storeGridPlan(name, c.stored);
        dialogs.clear();
        auto e = openShown(name);
        ASSERT_TRUE(e && e->isUsable());
        // The cut to the season is named with the rest, not put down to a change of the crop.
        ASSERT_EQ(dialogs.texts().size(), 1) << dialogs.texts().join('|').toStdString();
        const QString message = dialogs.texts().first();
        EXPECT_TRUE(message.startsWith(QStringLiteral("The irrigation plan \"%1\" holds ").arg(name)))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("and Confirm stores ")));
        for (const char* line : c.lines)
            EXPECT_TRUE(message.contains(QLatin1Char('\n') + QString::fromUtf8(line)))
                << message.toStdString();
        EXPECT_TRUE(e->confirmButton()->isEnabled());
        confirmYes(*e);
        ASSERT_EQ(e->outcome(), Outcome::Confirmed) << dialogs.texts().join('|').toStdString();

        Database db(path, Database::Mode::ReadOnly);
        Recordset row = plan(db, name);
        ASSERT_FALSE(row.eof());
        for (auto it = c.confirmed.begin(); it != c.confirmed.end(); ++it)
            EXPECT_DOUBLE_EQ(row.number(it.key()), it.value().toDouble()) << it.key().toStdString();
        EXPECT_EQ(scenariodb::storedValueProblem(row, scenariodb::RecordKind::IrrigationPlans), QString());
        dialogs.clear();
        EXPECT_TRUE(openShown(name)->isUsable());
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
    }
}

TEST_F(PlanValuesOutOfRangeTest, EveryStockPlanOpensAsStored)
{
    for (const QString& name : listedPlans(kCotton)) {
        SCOPED_TRACE(name.toStdString());
        dialogs.clear();
        auto e = openShown(name);
        ASSERT_TRUE(e && e->isUsable());
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
        EXPECT_FALSE(e->confirmButton()->isEnabled());
    }
}

} // namespace
} // namespace fluvo::irrigation::test
