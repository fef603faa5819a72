// The season's rules on tabs 1 to 4: check boxes and the controls they govern, the pre-irrigation
// conditions with the wetting depth down to the drains, value labels, and the controlled-drainage
// period that keeps its end day.

#include "IrrigationFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabWidget>

namespace fluvo::irrigation::test {
namespace {

using editors::ValueSlider;

//! A crop sown on day 1 with a season of 120 days, drains at 1.20 m.
class SideRulesTest : public ::testing::Test
{
protected:
    // The struct gives sowing day 1, a season of 120 days and drains at 120 cm; the fourth field
    // passes salinityOff.
    explicit SideRulesTest(bool salinityOff = false) : rules(&tabs, {1, 120, 120, salinityOff}, nullptr) {}
    void choosePre(int rule)
    {
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the signal is emitted by hand to run the rule's handler.
        rules.preIrrigationRule()->setCurrentIndex(rule);
        emit rules.preIrrigationRule()->activated(rule);
    }
    void chooseLeaching(int rule)
    {
        rules.leachingRule()->setCurrentIndex(rule);
        emit rules.leachingRule()->activated(rule);
    }

    // Declared before rules, so the tab widget exists when rules adds its four tabs and is
    // destroyed after it.
    QTabWidget tabs;
    SideRules rules;
};

TEST_F(SideRulesTest, ABoxGovernsItsControlsAndLeavesTheirValues)
{
    ASSERT_EQ(tabs.count(), 4);
    // With the box unticked its controls are disabled, yet a value set in code is kept.
    EXPECT_FALSE(rules.preIrrigationDate().scrollBar()->isEnabled());
    rules.preIrrigationDate().setValue(-5);
    // Ticking enables the date, the amount slider, the rule list and the amount caption together.
    rules.preIrrigationBox()->click();
    EXPECT_TRUE(rules.preIrrigationBox()->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(rules.preIrrigationDate().scrollBar()),
                       static_cast<QWidget*>(rules.preIrrigationAmountSlider().scrollBar()),
                       static_cast<QWidget*>(rules.preIrrigationRule()),
                       static_cast<QWidget*>(rules.preIrrigationAmountCaption())})
        EXPECT_TRUE(w->isEnabled());
    // Unticking disables them again, and the date keeps -5.
    rules.preIrrigationBox()->click();
    EXPECT_FALSE(rules.preIrrigationAmountSlider().scrollBar()->isEnabled());
    EXPECT_EQ(rules.preIrrigationDate().value(), -5);

    // The tick follows the opposite of the key slider: a box out of step comes into line.
    rules.leachingSlider(0).setEnabled(true);
    // Slider 0 was enabled by hand, so the click leaves the box unticked and disables both
    // leaching sliders.
    rules.leachingBox()->click();
    EXPECT_FALSE(rules.leachingBox()->isChecked());
    EXPECT_FALSE(rules.leachingSlider(0).scrollBar()->isEnabled());
    EXPECT_FALSE(rules.leachingSlider(1).scrollBar()->isEnabled());
}

TEST(SideRulesVariantTest, OnlyTheControlledDrainageVariantLeachesAndTheEditorSaysSo)
{
    for (const bool cdVersion : {false, true}) {
        QTabWidget tabs;
        SideRules rules(&tabs, {1, 120, 120, false, cdVersion}, nullptr);
        const auto* note = rules.salinityFrame()->findChild<QLabel*>(QStringLiteral("lblLeachingVariant"));
        // Without controlled drainage the salinity frame holds the note and the leaching box has a
        // tooltip; with it, neither is there.
        EXPECT_EQ(note != nullptr, !cdVersion);
        EXPECT_EQ(rules.leachingBox()->toolTip().isEmpty(), cdVersion);
    }
}

TEST_F(SideRulesTest, PreIrrigationConditions)
{
    ASSERT_EQ(rules.preIrrigationRule()->count(), 3);
    // Rule 0 shows the slider value as a whole number.
    choosePre(0);
    rules.preIrrigationAmountSlider().setValue(300);
    EXPECT_EQ(rules.preIrrigationAmountSlider().valueLabel()->text(), "300");
    // Rule 1 is a wetting depth in centimetres shown in metres: its maximum and starting value are
    // 120, the drain depth, and 75 reads 0.75.
    choosePre(1);
    EXPECT_EQ(rules.preIrrigationAmountCaption()->text(), "Depth(m)");
    EXPECT_EQ(rules.preIrrigationAmountSlider().scrollBar()->maximum(), 120) << "down to the drains";
    EXPECT_EQ(rules.preIrrigationAmountSlider().value(), 120);
    rules.preIrrigationAmountSlider().setValue(75);
    EXPECT_EQ(rules.preIrrigationAmountSlider().valueLabel()->text(), "0.75");
    // Rule 2 is a target salinity, up to 500 on the slider.
    choosePre(2);
    EXPECT_EQ(rules.preIrrigationAmountCaption()->text(), "Salinity (dS/m)");
    EXPECT_EQ(rules.preIrrigationAmountSlider().scrollBar()->maximum(), 500);

    // The day: -1 is the day before planting (31 December for a crop sown on 1 January).
    rules.preIrrigationDate().setValue(-1);
    EXPECT_EQ(rules.preIrrigationDate().valueLabel()->text(), "31/Dec");
    // -31 counts back 31 days from sowing on 1 January, which gives 1 December.
    rules.preIrrigationDate().setValue(-31);
    EXPECT_EQ(rules.preIrrigationDate().valueLabel()->text(), "01/Dec");
}

TEST_F(SideRulesTest, ValueLabels)
{
    // Salinity is held in hundredths, so 125 reads 1.25 dS/m.
    rules.waterSalinity().setValue(125);
    EXPECT_EQ(rules.waterSalinity().valueLabel()->text(), "1.25 dS/m");
    // The flow rate label reads 20.0 at its starting value.
    EXPECT_EQ(rules.maxFlowRate().valueLabel()->text(), "20.0");
    rules.rainfallAmount().setValue(5);
    rules.rainfallDuration().setValue(3);
    EXPECT_EQ(rules.rainfallAmount().valueLabel()->text(), "5 mm");
    EXPECT_EQ(rules.rainfallDuration().valueLabel()->text(), "over 3 day(s)");

    // Leaching rule 2 allows 2000 hundredths, so 1234 reads 12.34.
    chooseLeaching(2);
    EXPECT_EQ(rules.leachingSlider(0).scrollBar()->maximum(), 2000);
    rules.leachingSlider(0).setValue(1234);
    EXPECT_EQ(rules.leachingSlider(0).valueLabel()->text(), "12.34");
    // Rule 1 lowers the maximum to 100, which clamps the value 1234 to 100.
    chooseLeaching(1);
    EXPECT_EQ(rules.leachingSlider(0).scrollBar()->maximum(), 100);
    EXPECT_EQ(rules.leachingSlider(0).valueLabel()->text(), "100");
    // Rule 0 gives slider 0 a range of 200 and slider 1 a range of 2000.
    chooseLeaching(0);
    EXPECT_EQ(rules.leachingSlider(0).scrollBar()->maximum(), 200);
    EXPECT_EQ(rules.leachingSlider(1).scrollBar()->maximum(), 2000);
}

TEST_F(SideRulesTest, TheControlledDrainagePeriodKeepsItsEndDay)
{
    ValueSlider& start = rules.cdSlider(0);
    ValueSlider& length = rules.cdSlider(1);
    // The start may lie up to 30 days before sowing and up to the season's last day.
    EXPECT_EQ(start.scrollBar()->minimum(), -30);
    EXPECT_EQ(start.scrollBar()->maximum(), 120);
    start.setValue(10);
    // 201 = 120 - 10 + 91, counted from a start on day 10 to 91 days after the season's end.
    EXPECT_EQ(length.scrollBar()->maximum(), 201) << "up to 91 days past the season";
    length.setValue(20); // ends on day 30
    // A start on day 15 with the end day kept at 30 leaves a length of 15.
    start.setValue(15);
    EXPECT_EQ(length.value(), 15) << "the end day stays";
    // A start on day 40 lies past day 30, so the length stays 15 and the end moves to day 55.
    start.setValue(40);
    EXPECT_EQ(length.value(), 15) << "once past the end day, the length stays";
    EXPECT_EQ(length.valueLabel()->text(), "24/Feb") << "day 55";

    start.setValue(10);
    length.setValue(20);
    start.setValue(15);
    // Stepping one day at a time, the length reaches 0 on day 30; past the end day it stays 0, so
    // the end follows the start.
    for (int day = 16; day <= 32; ++day)
        start.setValue(day);
    EXPECT_EQ(length.value(), 0);
    // A zero length labels the end with the start's date.
    EXPECT_EQ(length.valueLabel()->text(), start.valueLabel()->text());
}

class SideRulesWithoutSalinity : public SideRulesTest
{
protected:
    // Passes salinityOff, so the rules are built without salinity.
    SideRulesWithoutSalinity() : SideRulesTest(true) {}
};

TEST_F(SideRulesWithoutSalinity, NoTargetSalinityCondition)
{
    // Without salinity the target-salinity condition is gone, which leaves two pre-irrigation
    // rules; the leaching list keeps its three.
    ASSERT_EQ(rules.preIrrigationRule()->count(), 2);
    EXPECT_EQ(rules.preIrrigationRule()->itemText(1), "Fixed Wetting Depth");
    EXPECT_EQ(rules.leachingRule()->count(), 3);
}

} // namespace
} // namespace fluvo::irrigation::test
