// The engine and the crop slots count with one crop calendar: for any start date the Run command
// takes the crop and root depth at the start from Crops, the engine accepts them, and every
// day's crop that the engine hands on is the one Crops::GetCurrentCrop names for that day.
#include "EngineRun.h"
#include "model/CropCalendar.h"
#include "model/Crops.h"
#include "model/engine/ScenarioAdapter.h"

#include <set>

namespace fluvo::model::engine::test {

namespace {

struct SlotSpec
{
    int plantingDay;
    int harvestDuration;
};

struct Rotation
{
    const char* name;
    std::vector<SlotSpec> slots;
};

//! A crop slot with stage days spread over its season.
void AddSlot(Crops& crops, int slot, SlotSpec s)
{
    CROP& c = crops.AddCrop(slot);
    c.setName("Crop " + std::to_string(slot));
    c.setPlantingDate(s.plantingDay);
    const int h = s.harvestDuration;
    c.setEmergenceDuration(std::max(1, h / 10));
    c.setCover20Duration(std::max(2, h / 4));
    c.setFullCoverDuration(std::max(3, h / 2));
    c.setMaturityDuration(std::max(4, h * 4 / 5));
    c.setHarvestDuration(h);
    c.setMaxRootDuration(std::max(2, h * 3 / 5));
    c.setPlantingDepth(0.1);
    c.setMaxRootDepth(1.0);
    c.setMaxCover(90);
    c.setCropCoefficient(110);
    c.setPFraction(0.5);
    c.setKy(1.0);
    c.setKcPond(1.0);
    c.CalculateDailyCropGrowth();
}

//! An engine scenario for the rotation from `start` for `days` days, with the crop and root
//! depth at the start taken from the crop slots as the Run command takes them.
EngineScenario ScenarioFor(const Crops& crops, int count, int start, int days)
{
    EngineScenario s;
    s.soil = Loam();
    s.drainage = Drains();
    for (int slot = 1; slot <= count; ++slot)
        s.crops.push_back(MakeEngineCrop(crops.CROP(slot)));
    s.climate = Constant(start, days, 3.0f, 1.0f);
    s.settings.RunStartDate = start;
    s.settings.RunFinishDate = start + days - 1;
    s.settings.InitialWaterTableDepth = 2.0f;
    s.settings.InitialAtFieldCapacity = true;
    s.settings.RunCropAtStart = crops.GetCurrentCrop(start, start);
    s.settings.RunRootDepthAtStart = crops.RootDepthOnDate(start, start);
    return s;
}

const std::vector<Rotation>& Rotations()
{
    static const std::vector<Rotation> r = {
        {"one crop", {{100, 180}}},
        {"three crops, the last across the year end", {{60, 90}, {160, 120}, {290, 100}}},
        {"across the year end", {{320, 160}}},
        {"planted on day 59", {{59, 100}}},
        {"planted on day 60", {{60, 100}}},
        {"planted on day 61", {{61, 100}}},
        {"150 days across 29 February", {{300, 150}}},
        {"two crops planted on each other's harvest day", {{100, 120}, {219, 150}}},
    };
    return r;
}

} // namespace

TEST(EngineCropCalendar, EveryStartDayInsideASeasonPassesTheSetUp)
{
    // Every start date of seven years (two of them leap years), one day each.
    for (const Rotation& rot : Rotations()) {
        Crops crops;
        for (size_t i = 0; i < rot.slots.size(); ++i)
            AddSlot(crops, static_cast<int>(i + 1), rot.slots[i]);
        int failures = 0;
        for (int start = D(1999, 1, 1); start <= D(2005, 12, 31) && failures < 3; ++start) {
            const EngineScenario s = ScenarioFor(crops, static_cast<int>(rot.slots.size()), start, 1);
            VectorResultsSink sink;
            RunContext context;
            context.results = &sink;
            const RunOutcome outcome = RunModel(s, context, Switches{false, true, true});
            if (outcome.stopped() || sink.days.size() != 1) {
                ++failures;
                ADD_FAILURE() << rot.name << ", start " << platform::formatDdMmYyyy(start) << ": "
                              << outcome.stop.reason;
                continue;
            }
            EXPECT_EQ(sink.days[0].CROP, s.settings.RunCropAtStart)
                << rot.name << ", start " << platform::formatDdMmYyyy(start);
        }
    }
}

TEST(EngineCropCalendar, TheDailyCropIsTheCropOfTheSlots)
{
    for (const Rotation& rot : Rotations()) {
        Crops crops;
        for (size_t i = 0; i < rot.slots.size(); ++i)
            AddSlot(crops, static_cast<int>(i + 1), rot.slots[i]);
        // Start dates every 41 days over 30 years, and in 2003 to 2005 and 1999 to 2001
        // (around the leap years 2000 and 2004) the days around each planting and harvest
        // and around 29 February.
        std::set<int> starts;
        for (int d = D(1990, 1, 1); d < D(2020, 1, 1); d += 41)
            starts.insert(d);
        for (int year : {1999, 2000, 2001, 2003, 2004, 2005}) {
            for (int k = -1; k <= 1; ++k)
                starts.insert(D(year, 3, 1) + k);
            for (const SlotSpec& s : rot.slots) {
                const int plant = model::PlantingDateInYear(s.plantingDay, year);
                const int last = model::SeasonEndDate(plant, s.harvestDuration);
                for (int k = -1; k <= 1; ++k) {
                    starts.insert(plant + k);
                    starts.insert(last + k);
                }
            }
        }
        int failures = 0;
        for (int start : starts) {
            const int days = 430;
            const EngineScenario s = ScenarioFor(crops, static_cast<int>(rot.slots.size()), start, days);
            VectorResultsSink sink;
            RunContext context;
            context.results = &sink;
            const RunOutcome outcome = RunModel(s, context, Switches{false, true, false});
            if (outcome.stopped() || sink.days.size() != static_cast<size_t>(days)) {
                if (failures++ < 3)
                    ADD_FAILURE() << rot.name << ", start " << platform::formatDdMmYyyy(start) << ": "
                                  << outcome.stop.reason << " on "
                                  << platform::formatDdMmYyyy(outcome.stop.day);
                continue;
            }
            for (const DayResults& day : sink.days) {
                const int expected = crops.GetCurrentCrop(day.NewDate, start);
                if (day.CROP != expected) {
                    if (failures++ < 3)
                        ADD_FAILURE() << rot.name << ", start " << platform::formatDdMmYyyy(start) << ": on "
                                      << platform::formatDdMmYyyy(day.NewDate) << " the engine has slot "
                                      << day.CROP << ", the crop slots " << expected;
                    break;
                }
            }
        }
    }
}

} // namespace fluvo::model::engine::test
