// The cropping sequence: the days of each slot on the time line of 365-day years, the legend
// texts and the end label.

#include "editors/CroppingSequence.h"

#include "model/Crops.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace fluvo::editors::test {
namespace {

model::Crops cropSlots(std::initializer_list<std::tuple<const char*, int, int>> crops)
{
    // Builds slots 1 to 3. The given crops fill the first slots in order, and any slots left are
    // added empty.
    model::Crops c;
    int n = 0;
    for (const auto& [name, planting, length] : crops) {
        model::CROP& crop = c.AddCrop(++n);
        crop.setName(name);
        crop.setPlantingDate(planting);
        crop.setHarvestDuration(length);
    }
    // n stops on the last filled slot, so the loop starts on the next slot.
    for (++n; n <= 3; ++n)
        c.AddCrop(n);
    return c;
}

TEST(CroppingSequence, ThreeCropsOverTwoYears)
{
    const CroppingSequence s =
        cropSequence(cropSlots({{"Maize", 100, 120}, {"Wheat", 300, 150}, {"Rice", 150, 90}}));
    // Maize ends at 100 + 120 = 220. Wheat's day 300 comes after 220, so it starts there and ends
    // at 450.
    EXPECT_EQ(s.places[0].start, 100);
    EXPECT_EQ(s.places[0].end, 220);
    EXPECT_EQ(s.places[1].start, 300);
    EXPECT_EQ(s.places[1].end, 450);
    // Rice's day 150 comes before 450, so it starts on day 150 of the next year: 365 + 150 = 515,
    // ending at 605.
    EXPECT_EQ(s.places[2].start, 515);
    EXPECT_EQ(s.places[2].end, 605);
    // The last end, 605, lies in year 2, which ends at day 730.
    EXPECT_EQ(s.years, 2);
    EXPECT_EQ(s.endLabel, "31/Dec (Yr 2)");
    EXPECT_EQ(s.places[0].legend, "Maize - 10/Apr (Yr 1) to 07/Aug (Yr 1)");
}

TEST(CroppingSequence, LaterSlotsStartOnTheFirstPlantingDayAfterTheLastEnd)
{
    // A ends at 1 + 419 = 420. B's planting day in year 2 is 365 + 100 = 465, and with day 65 it
    // is 430, both after 420.
    EXPECT_EQ(cropSequence(cropSlots({{"A", 1, 419}, {"B", 100, 10}})).places[1].start, 465);
    EXPECT_EQ(cropSequence(cropSlots({{"A", 1, 419}, {"B", 65, 10}})).places[1].start, 430);
}

TEST(CroppingSequence, DatesAtTheYearsEnds)
{
    EXPECT_EQ(sequenceDate(365), "31/Dec (Yr 1)");
    EXPECT_EQ(sequenceDate(366), "01/Jan (Yr 2)");
    EXPECT_EQ(sequenceDate(730), "31/Dec (Yr 2)");
    // A harvest on the last day of year 1 (end 366) and one on the first of year 2 (end 367).
    EXPECT_TRUE(cropSequence(cropSlots({{"A", 365, 1}})).places[0].legend.endsWith("to 31/Dec (Yr 1)"));
    EXPECT_TRUE(cropSequence(cropSlots({{"A", 365, 2}})).places[0].legend.endsWith("to 01/Jan (Yr 2)"));
    EXPECT_EQ(cropSequence(cropSlots({{"A", 1, 364}})).years, 2) << "an end on day 365 gives another year";
}

TEST(CroppingSequence, OnlyTheFirstSlotInUse)
{
    CroppingSequenceWindow w(cropSlots({{"Maize", 100, 120}}));
    EXPECT_EQ(w.sequence().years, 1);
    EXPECT_EQ(w.endLabel()->text(), "31/Dec (Yr 1)");
    for (int n = 1; n <= 2; ++n) {
        // Slots with no crop show Not Used and are greyed.
        EXPECT_EQ(w.legend(n)->text(), "Not Used");
        EXPECT_FALSE(w.legend(n)->isEnabled());
    }
    EXPECT_TRUE(w.legend(0)->isEnabled());
}

} // namespace
} // namespace fluvo::editors::test
