#pragma once
// The kinds of record of the scenario database (`intRecordKind`): what the record selection
// lists, the editors edit and a saved scenario keeps, and the climate file beside them in the
// input-status grid. The number of a kind is also the offset of its block of numbered strings
// ("Define New Crop Type" is string 465 + 0, "Define New Soil Type" 465 + 96, ...).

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
