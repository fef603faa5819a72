#pragma once
// The scenario's crop slots "1" .. "3" ("4" in the controlled-drainage variant) and the one rule
// for the crop in the ground on a date.
//
// The rotation follows the engine's calendar (CropCalendar.h): a crop is planted on the date its
// planting day names in the year, stays in the ground through SeasonEndDate (the last day of its
// HarvestDuration days, one more when the season passes a 29 February) and is harvested the day
// after; the next slot may be planted on that same harvest day.

#include "model/Crop.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace fluvo::model {

//! The crop in the ground on a date, as the engine would have it.
struct CropInGround
{
    int slot = 0;               //!< slot number, 0 when the field is fallow
    int CropStartDate = 0;      //!< planting date of the season [date serial], 0 when fallow
    int CropEndDate = 0;        //!< last day in the ground [date serial], 0 when fallow
    int DaysAfterPlanting = -1; //!< 0 on the planting day; -1 when fallow
};

class Crops
{
public:
    Crops() = default;

    //! Creates a new crop (with its new, empty plan) under slot nIndex and returns it;
    //! throws std::invalid_argument when the slot exists.
    ::fluvo::model::CROP& AddCrop(int nIndex);
    //! Removes slot nIndex; throws std::out_of_range when it is missing.
    void CropRemove(int nIndex);
    //! Removes slot nCropDeleted and stores the crop of slot nCropMoved under that key as well.
    void SwapCrop(int nCropDeleted, int nCropMoved);
    //! Number of slots whose crop has a name (a crop under two keys counts twice).
    int Count() const;
    //! The crop of slot nIndex; throws std::out_of_range when the slot is missing.
    ::fluvo::model::CROP& CROP(int nIndex);
    const ::fluvo::model::CROP& CROP(int nIndex) const;
    ::fluvo::model::CROP& CROP(const std::string& key);
    const ::fluvo::model::CROP& CROP(const std::string& key) const;
    //! True when slot nIndex exists.
    bool hasSlot(int nIndex) const;

    //! Slot whose crop is in the ground on RunDate, in a rotation placed by its state on
    //! StartDate; 0 when none. FinishDate takes no part.
    int GetCurrentCrop(int RunDate, int StartDate, int FinishDate = 0) const;
    //! The same, with the season and the days after planting.
    CropInGround GetCurrentCropState(int RunDate, int StartDate) const;
    //! Root depth of the crop in the ground on RunDate [m], from its growth table; 0 when the
    //! field is fallow. Where the table was not built or ends early, the root curve itself gives
    //! the depth (the table holds the same curve).
    float RootDepthOnDate(int RunDate, int StartDate) const;

private:
    std::vector<std::pair<std::string, std::shared_ptr<::fluvo::model::CROP>>> m_slots;
    std::shared_ptr<::fluvo::model::CROP> find(const std::string& key) const;
};

} // namespace fluvo::model
