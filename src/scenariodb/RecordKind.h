#pragma once
// The kinds of record of the scenario database (`intRecordKind`): what the record selection
// lists, the editors edit and a saved scenario keeps, and the climate file beside them in the
// input-status grid. The number of a kind is also the offset of its block of numbered strings
// ("New Crop Type" is string 465 + 0, "New Soil Type" 465 + 96, ...): kindtext names them.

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
//! The record list's label ("Available Crop Types" 448 + number).
constexpr int listLabel(RecordKind kind)
{
    return 448 + kindNumber(kind);
}
//! The record selection's caption and choice label ("Select Crop Type for Crop Number: ").
constexpr int selectCaption(RecordKind kind)
{
    return 449 + kindNumber(kind);
}
//! The heading of the list's column at position 0, 1, ... ("Crop Name", "Planting Date", ...).
constexpr int listHeading(RecordKind kind, int position)
{
    return 450 + kindNumber(kind) + position;
}
//! The name box of a new record: its prompt ("Please enter a name for this crop type") and title
//! ("New Crop Type").
constexpr int newNamePrompt(RecordKind kind)
{
    return 464 + kindNumber(kind);
}
constexpr int newNameTitle(RecordKind kind)
{
    return 465 + kindNumber(kind);
}
//! A refused name: the box's title ("Invalid Name") and why ("Name must be less than 20
//! characters", "... apostrophe ...", "Name already used. ...").
constexpr int invalidNameTitle(RecordKind kind)
{
    return 467 + kindNumber(kind);
}
constexpr int nameTooLong(RecordKind kind)
{
    return 466 + kindNumber(kind);
}
constexpr int nameApostrophe(RecordKind kind)
{
    return 468 + kindNumber(kind);
}
constexpr int nameInUse(RecordKind kind)
{
    return 469 + kindNumber(kind);
}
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
