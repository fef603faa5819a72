#include "model/Crops.h"

#include "model/CropCalendar.h"
#include "platform/core/DateSerial.h"

#include <optional>
#include <stdexcept>

namespace fluvo::model {

namespace {

std::string keyOf(int nIndex)
{
    return std::to_string(nIndex);
}

//! First date on or after `from` on which the engine plants a crop with this planting day, or
//! none when the day names no date of any year (outside 1..365, or 366 in a common year).
std::optional<int> nextPlantingDate(int plantingDay, int from)
{
    const int year = platform::yearOf(from);
    for (int y = year; y <= year + 4; ++y) {
        const int date = PlantingDateInYear(plantingDay, y);
        if (date >= from && platform::yearOf(date) == y &&
            DayOfYear(date) == ActualDayOfYear(plantingDay, date))
            return date;
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<CROP> Crops::find(const std::string& key) const
{
    for (const auto& [k, crop] : m_slots)
        if (k == key)
            return crop;
    return nullptr;
}

CROP& Crops::AddCrop(int nIndex)
{
    const std::string key = keyOf(nIndex);
    if (find(key))
        throw std::invalid_argument("This key is already associated with an element of this collection");
    m_slots.emplace_back(key, std::make_shared<::fluvo::model::CROP>());
    return *m_slots.back().second;
}

void Crops::CropRemove(int nIndex)
{
    const std::string key = keyOf(nIndex);
    for (auto it = m_slots.begin(); it != m_slots.end(); ++it) {
        if (it->first == key) {
            m_slots.erase(it);
            return;
        }
    }
    throw std::out_of_range("Invalid procedure call or argument");
}

void Crops::SwapCrop(int nCropDeleted, int nCropMoved)
{
    const auto moved = find(keyOf(nCropMoved));
    if (!moved || !find(keyOf(nCropDeleted)))
        throw std::out_of_range("Invalid procedure call or argument");
    CropRemove(nCropDeleted);
    m_slots.emplace_back(keyOf(nCropDeleted), moved);
}

int Crops::Count() const
{
    int n = 0;
    for (const auto& slot : m_slots)
        if (!slot.second->Name().empty())
            ++n;
    return n;
}

CROP& Crops::CROP(const std::string& key)
{
    const auto crop = find(key);
    if (!crop)
        throw std::out_of_range("Invalid procedure call or argument");
    return *crop;
}

const CROP& Crops::CROP(const std::string& key) const
{
    const auto crop = find(key);
    if (!crop)
        throw std::out_of_range("Invalid procedure call or argument");
    return *crop;
}

CROP& Crops::CROP(int nIndex)
{
    return CROP(keyOf(nIndex));
}

const CROP& Crops::CROP(int nIndex) const
{
    const auto crop = find(keyOf(nIndex));
    if (!crop)
        throw std::out_of_range("Invalid procedure call or argument");
    return *crop;
}

bool Crops::hasSlot(int nIndex) const
{
    return find(keyOf(nIndex)) != nullptr;
}

int Crops::GetCurrentCrop(int RunDate, int StartDate, int /*FinishDate*/) const
{
    return GetCurrentCropState(RunDate, StartDate).slot;
}

// The rotation is placed on the start date as the engine places it at the start of a run, and
// then followed season by season as the engine's daily loop follows it: a crop stays in the
// ground through SeasonEndDate, is harvested the next day, and the next slot is planted on the
// first date on or after that harvest day that its planting day names.
CropInGround Crops::GetCurrentCropState(int RunDate, int StartDate) const
{
    CropInGround result;
    const int n = Count();
    if (n == 0 || RunDate < StartDate)
        return result;

    auto slotCrop = [this](int slot) -> const ::fluvo::model::CROP* {
        const auto crop = find(keyOf(slot));
        return crop ? crop.get() : nullptr;
    };

    // Placing the rotation on the start date.
    int inGround = 0;
    int seasonStart = 0;
    int seasonEnd = 0;
    for (int j = 1; j <= n && inGround == 0; ++j) {
        const auto* crop = slotCrop(j);
        if (!crop)
            continue;
        const int start = SeasonStartDate(crop->PlantingDate(), StartDate);
        const int end = SeasonEndDate(start, crop->HarvestDuration());
        if (start <= StartDate && StartDate <= end) {
            inGround = j;
            seasonStart = start;
            seasonEnd = end;
        }
    }
    int nextCrop = 0;
    if (inGround == 0) {
        // Fallow: the slot planted soonest comes next, of equal waits the lower slot.
        const int doy = DayOfYear(StartDate);
        int best = -999;
        for (int j = 1; j <= n; ++j) {
            const auto* crop = slotCrop(j);
            if (!crop)
                continue;
            const int v = (doy - (crop->PlantingDate() + 365)) % 365;
            if (v > best) {
                best = v;
                nextCrop = j;
            }
        }
        if (nextCrop == 0)
            return result;
    }

    // Following the rotation to RunDate, one season at a time.
    int cursor = StartDate;
    for (int guard = 0; guard < 100000; ++guard) {
        if (inGround != 0) {
            if (RunDate <= seasonEnd) {
                result.slot = inGround;
                result.CropStartDate = seasonStart;
                result.CropEndDate = seasonEnd;
                result.DaysAfterPlanting = RunDate - seasonStart;
                return result;
            }
            cursor = seasonEnd + 1;
            nextCrop = NextCropIndex(inGround, n);
            inGround = 0;
        }
        const auto* crop = slotCrop(nextCrop);
        const auto planting = crop ? nextPlantingDate(crop->PlantingDate(), cursor) : std::nullopt;
        if (!planting || RunDate < *planting)
            return result;
        inGround = nextCrop;
        seasonStart = *planting;
        seasonEnd = SeasonEndDate(seasonStart, crop->HarvestDuration());
    }
    return result;
}

float Crops::RootDepthOnDate(int RunDate, int StartDate) const
{
    const CropInGround state = GetCurrentCropState(RunDate, StartDate);
    if (state.slot == 0)
        return 0.0f;
    const ::fluvo::model::CROP& crop = CROP(state.slot);
    if (state.DaysAfterPlanting < crop.growthTableRows())
        return crop.RootDepth(state.DaysAfterPlanting);
    return RootDepthOnDay(state.DaysAfterPlanting, crop.PlantingDepth(), crop.MaxRootDay(),
                          crop.MaxRootDepth());
}

} // namespace fluvo::model
