#include "model/Crops.h"
#include "model/CropCalendar.h"
#include "platform/core/DateSerial.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using namespace fluvo::model;
using fluvo::platform::serialFromYmd;

namespace {

struct SlotSpec
{
    int plantingDate;
    int harvestDuration;
};

Crops rotation(const std::vector<SlotSpec>& slots)
{
    Crops crops;
    for (int i = 1; i <= 3; ++i)
        crops.AddCrop(i);
    int i = 1;
    for (const SlotSpec& s : slots) {
        CROP& crop = crops.CROP(i++);
        crop.setName("crop " + std::to_string(i));
        crop.setPlantingDate(s.plantingDate);
        crop.setHarvestDuration(s.harvestDuration);
    }
    return crops;
}

int ymd(int y, int m, int d)
{
    return serialFromYmd(y, m, d);
}

struct DayCase
{
    int runDate;
    int startDate;
    int slot;
};

void expectSlots(const Crops& crops, const std::vector<DayCase>& cases)
{
    for (const DayCase& c : cases)
        EXPECT_EQ(crops.GetCurrentCrop(c.runDate, c.startDate, c.runDate + 400), c.slot)
            << fluvo::platform::formatDdMmmYyyy(c.runDate) << " from "
            << fluvo::platform::formatDdMmmYyyy(c.startDate);
}

} // namespace

TEST(GetCurrentCrop, OneCropInCommonAndLeapYears)
{
    const Crops crops = rotation({{100, 120}});
    std::vector<DayCase> cases;
    for (int year : {2001, 2004}) {
        // Planting day 100 is 10 April in every year; the crop stays through its 120th day,
        // 7 August, and is harvested on 8 August.
        for (auto [m, d, slot] : {std::tuple{4, 9, 0}, {4, 10, 1}, {8, 6, 1}, {8, 7, 1}, {8, 8, 0}}) {
            const int date = ymd(year, m, d);
            cases.push_back({date, date, slot});
        }
    }
    expectSlots(crops, cases);
}

TEST(GetCurrentCrop, SeasonAcrossTheYearEnd)
{
    const Crops crops = rotation({{300, 150}});
    const int start2003 = ymd(2003, 1, 1);
    expectSlots(crops, {
                           {ymd(2001, 11, 16), ymd(2001, 11, 16), 1},
                           {ymd(2002, 1, 20), ymd(2002, 1, 20), 1},
                           {ymd(2003, 10, 26), start2003, 0},
                           {ymd(2003, 10, 27), start2003, 1},
                           {ymd(2004, 3, 24), start2003, 1},
                           // the season passes 29 February 2004 and keeps its calendar length
                           {ymd(2004, 3, 25), start2003, 1},
                           {ymd(2004, 3, 26), start2003, 0},
                       });
    const CropInGround state = crops.GetCurrentCropState(ymd(2004, 1, 20), start2003);
    EXPECT_EQ(state.slot, 1);
    EXPECT_EQ(state.CropStartDate, ymd(2003, 10, 27));
    EXPECT_EQ(state.DaysAfterPlanting, 85);
}

TEST(GetCurrentCrop, TwoCropsInRotation)
{
    const Crops crops = rotation({{100, 120}, {250, 100}});
    const int start = ymd(2001, 1, 1);
    expectSlots(crops, {
                           {ymd(2001, 4, 10), start, 1},
                           {ymd(2001, 8, 7), start, 1},
                           {ymd(2001, 8, 8), start, 0},
                           {ymd(2001, 9, 7), start, 2},
                           {ymd(2001, 12, 15), start, 2},
                           {ymd(2001, 12, 16), start, 0},
                           {ymd(2001, 12, 31), start, 0},
                           {ymd(2002, 4, 10), start, 1},
                           {ymd(2001, 8, 18), ymd(2001, 8, 18), 0},
                           {ymd(2001, 9, 17), ymd(2001, 9, 17), 2},
                           {ymd(2001, 12, 26), ymd(2001, 12, 26), 0},
                       });
}

TEST(GetCurrentCrop, NextCropPlantedOnTheHarvestDay)
{
    // The first crop's last day is day 219, its harvest day 220.
    const Crops sameDay = rotation({{100, 120}, {220, 100}});
    expectSlots(sameDay, {{ymd(2001, 8, 7), ymd(2001, 1, 1), 1}, {ymd(2001, 8, 8), ymd(2001, 1, 1), 2}});
    // A planting day that passes while the crop before is still in the ground waits a year,
    // as the run's own calendar does.
    const Crops missed = rotation({{100, 120}, {219, 100}});
    expectSlots(missed, {{ymd(2001, 8, 7), ymd(2001, 8, 7), 1},
                         {ymd(2001, 8, 8), ymd(2001, 1, 1), 0},
                         {ymd(2002, 4, 10), ymd(2001, 1, 1), 0},
                         {ymd(2002, 8, 7), ymd(2001, 1, 1), 2}});
}

TEST(GetCurrentCrop, FallowStartTakesTheSlotPlantedSoonest)
{
    // Day 100, slots planted on days 120 and 110: slot 2 comes first, then slot 1 next year.
    const Crops crops = rotation({{120, 30}, {110, 30}});
    const int start = ymd(2001, 4, 10);
    expectSlots(crops, {{ymd(2001, 4, 19), start, 0},
                        {ymd(2001, 4, 20), start, 2},
                        {ymd(2001, 5, 19), start, 2},
                        {ymd(2001, 5, 20), start, 0},
                        {ymd(2002, 4, 29), start, 0},
                        {ymd(2002, 4, 30), start, 1}});
}

TEST(GetCurrentCrop, NoNamedCrop)
{
    Crops crops;
    EXPECT_EQ(crops.GetCurrentCrop(ymd(2001, 5, 1), ymd(2001, 5, 1)), 0);
    crops.AddCrop(1).setPlantingDate(100);
    crops.CROP(1).setHarvestDuration(120);
    EXPECT_EQ(crops.GetCurrentCrop(ymd(2001, 5, 1), ymd(2001, 5, 1)), 0);
}

// The crop in the ground must be the one the run's own day loop has: placed on the start date,
// then harvested the day after its last day and the next slot planted on the day its planting
// day names. This steps that loop day by day over 30 years for several rotations.
TEST(GetCurrentCrop, AgreesWithTheDailyCalendarOver30Years)
{
    const std::vector<std::vector<SlotSpec>> rotations = {
        {{100, 120}},
        {{300, 150}},
        {{60, 100}, {200, 120}},
        {{61, 90}, {160, 90}, {280, 150}},
        {{100, 120}, {219, 100}},
        {{330, 200}, {170, 100}},
        {{1, 365}},
        {{59, 1}, {60, 2}},
    };
    const int start = ymd(2001, 3, 1);
    const int finish = ymd(2031, 3, 1);
    for (const auto& slots : rotations) {
        const Crops crops = rotation(slots);
        const int count = crops.Count();
        CropInGround state = crops.GetCurrentCropState(start, start);
        bool inGround = state.slot != 0;
        int index = state.slot;
        int startDate = state.CropStartDate;
        int endDate = state.CropEndDate;
        int next = 0;
        if (inGround) {
            next = NextCropIndex(index, count);
        } else {
            int best = -999;
            for (int s = 1; s <= count; ++s) {
                const int v = (DayOfYear(start) - (crops.CROP(s).PlantingDate() + 365)) % 365;
                if (v > best) {
                    best = v;
                    next = s;
                }
            }
        }
        for (int day = start; day <= finish; ++day) {
            if (inGround && day == endDate + 1) {
                inGround = false;
                next = NextCropIndex(index, count);
                index = 0;
            }
            if (!inGround && DayOfYear(day) == ActualDayOfYear(crops.CROP(next).PlantingDate(), day)) {
                index = next;
                inGround = true;
                startDate = day;
                endDate = SeasonEndDate(day, crops.CROP(index).HarvestDuration());
                next = NextCropIndex(index, count);
            }
            const CropInGround got = crops.GetCurrentCropState(day, start);
            ASSERT_EQ(got.slot, index) << "rotation " << slots.front().plantingDate << " on "
                                       << fluvo::platform::formatDdMmmYyyy(day);
            if (inGround) {
                ASSERT_EQ(got.DaysAfterPlanting, day - startDate) << fluvo::platform::formatDdMmmYyyy(day);
            }
        }
    }
}

TEST(GetCurrentCrop, RootDepthOnTheStartDate)
{
    Crops crops = rotation({{300, 120}});
    CROP& crop = crops.CROP(1);
    crop.setMaxRootDuration(101);
    crop.setPlantingDepth(0.1);
    crop.setMaxRootDepth(1.0);
    crop.CalculateDailyCropGrowth();
    // 20 January is 85 days after planting on 27 October, in a leap start year too: the run
    // counts calendar days from the planting date, and the Run command's root depth must match.
    const int common = ymd(2003, 1, 20);
    const int leap = ymd(2004, 1, 20);
    EXPECT_EQ(crops.GetCurrentCropState(common, common).DaysAfterPlanting, 85);
    EXPECT_EQ(crops.GetCurrentCropState(leap, leap).DaysAfterPlanting, 85);
    EXPECT_EQ(crops.RootDepthOnDate(common, common), crop.RootDepth(85));
    EXPECT_EQ(crops.RootDepthOnDate(common, common), RootDepthOnDay(85, 0.1f, 100, 1.0f));
    EXPECT_EQ(crops.RootDepthOnDate(ymd(2003, 6, 1), ymd(2003, 6, 1)), 0.0f);
}

TEST(CropSlots, KeyedCollection)
{
    Crops crops;
    crops.AddCrop(1).setName("wheat");
    crops.AddCrop(2).setName("maize");
    crops.AddCrop(3);
    EXPECT_THROW(crops.AddCrop(2), std::invalid_argument);
    EXPECT_EQ(crops.Count(), 2);
    EXPECT_THROW(crops.CROP(4), std::out_of_range);
    EXPECT_EQ(crops.CROP(std::string("2")).Name(), "maize");

    // Moving slot 2 into slot 1: both keys name one crop until slot 2 is renewed.
    crops.SwapCrop(1, 2);
    EXPECT_EQ(crops.CROP(1).Name(), "maize");
    EXPECT_EQ(&crops.CROP(1), &crops.CROP(2));
    EXPECT_EQ(crops.Count(), 2);
    crops.CropRemove(2);
    crops.AddCrop(2);
    EXPECT_EQ(crops.Count(), 1);
    EXPECT_THROW(crops.CropRemove(7), std::out_of_range);
}
