#pragma once
// The kinds of record of the scenario database (`intRecordKind`): what the record selection
// lists, the editors edit and a saved scenario keeps, and the climate file beside them in the
// input-status grid. The number of a kind is also the offset of its block of numbered strings
// ("New Crop Type" is string 465 + 0, "New Soil Type" 465 + 96, ...): kindtext names them.

#include "platform/core/KindString.h"

namespace fluvo::scenariodb {

enum class RecordKind : int
{
    CropTypes = 0,
    DrainageScenarios = 48,
    SoilTypes = 96,
    IrrigationPlans = 144,
    Climate = 192, //!< the climate file: no table, only its row in the input-status grid
    SavedScenarios = 464,
};

//! The kind's number (`intRecordKind`), the offset of its numbered strings: text(465 + number).
constexpr int kindNumber(RecordKind kind)
{
    return static_cast<int>(kind);
}

//! The numbered strings of a kind of record (not of saved scenarios, which have their own).
namespace kindtext {
using KindString = platform::KindString<RecordKind>;
//! The record list's label ("Available Crop Types" 448 + number).
inline constexpr KindString listLabel{448};
//! The record selection's caption and choice label ("Select Crop Type for Crop Number: ").
inline constexpr KindString selectCaption{449};
//! The heading of the list's column at position 0, 1, ... ("Crop Name", "Planting Date", ...).
constexpr int listHeading(RecordKind kind, int position)
{
    return KindString{450}(kind) + position;
}
//! The name box of a new record: its prompt ("Please enter a name for this crop type") and title
//! ("New Crop Type").
inline constexpr KindString newNamePrompt{464};
inline constexpr KindString newNameTitle{465};
//! A refused name: the box's title ("Invalid Name") and why ("Name must be less than 20
//! characters", "... apostrophe ...", "Name already used. ...").
inline constexpr KindString invalidNameTitle{467};
inline constexpr KindString nameTooLong{466};
inline constexpr KindString nameApostrophe{468};
inline constexpr KindString nameInUse{469};
} // namespace kindtext

//! Crop types and irrigation plans are chosen for crop slot `intCropNumber`.
constexpr bool worksOnCropSlot(RecordKind kind)
{
    return kind == RecordKind::CropTypes || kind == RecordKind::IrrigationPlans;
}

//! What a record of the kind is called in the program's own messages ("soil type", ...).
constexpr const char* recordNoun(RecordKind kind)
{
    switch (kind) {
    case RecordKind::CropTypes:
        return "crop type";
    case RecordKind::DrainageScenarios:
        return "drainage scenario";
    case RecordKind::SoilTypes:
        return "soil type";
    case RecordKind::IrrigationPlans:
        return "irrigation plan";
    case RecordKind::Climate:
        return "climate file";
    case RecordKind::SavedScenarios:
        break;
    }
    return "saved scenario";
}

} // namespace fluvo::scenariodb
