/*
 * Packs a run settings record into a flat little-endian byte sequence and unpacks it, using the
 * platform BinaryWriter and BinaryReader over a QBuffer. writeRunSettings and readRunSettings walk
 * the fields in the same order, and that order is the layout, so a field added to one must be
 * added to the other at the same place. RunFileName is the only field of varying length: it passes
 * through a Variant, and its encoding sets V in the layout.
 */
#include "model/io/RunSettingsPacking.h"

#include <QBuffer>

namespace fluvo::model::io {

namespace {

// The number is always copied, and the text only for a text type, so a non-text value writes an
// empty string.
platform::Variant toVariant(const RunFileNameValue& value)
{
    platform::Variant v;
    v.type = static_cast<platform::VariantType>(value.typeCode);
    v.number = value.number;
    if (value.isText())
        v.text = QString::fromStdString(value.text);
    return v;
}

// A text variant brings only its text and any other type only its number; the field not set keeps
// the RunFileNameValue default.
RunFileNameValue fromVariant(const platform::Variant& v)
{
    RunFileNameValue value;
    value.typeCode = static_cast<std::int16_t>(v.type);
    if (v.isText())
        value.text = v.text.toStdString();
    else
        value.number = v.number;
    return value;
}

} // namespace

int packedRunSettingsSize(const RunSettingsRecord& record)
{
    // The size is found by packing the whole record, so it follows V for any RunFileName without a
    // separate formula, at the cost of one full pack per call.
    return static_cast<int>(packRunSettings(record).size());
}

void writeRunSettings(platform::BinaryWriter& writer, const RunSettingsRecord& r)
{
    writer.writeBool(r.RunSettingsSet);
    writer.writeInt32(r.RunStartDate);
    writer.writeInt32(r.RunFinishDate);
    writer.writeVariant(toVariant(r.RunFileName));
    writer.writeBool(r.AnnualSummaryOn);
    writer.writeInt32(r.SummaryDayOfYear);
    writer.writeBool(r.SummaryAtHarvest);
    writer.writeSingle(r.InitialRootzoneDeficit);
    writer.writeBool(r.InitialAtFieldCapacity);
    writer.writeSingle(r.RootzoneSoilDepth);
    writer.writeSingle(r.InitialWaterTableDepth);
    writer.writeBool(r.WaterTableAtDrainDepth);
    writer.writeSingle(r.InitialECeRootzone);
    writer.writeSingle(r.InitialECeSaturatedZone);
    writer.writeSingle(r.InitialECeGroundwater);
    // Each loop writes as many singles as the array holds, so the array lengths fix the record
    // size.
    for (float v : r.InitialMoistureProfile)
        writer.writeSingle(v);
    for (float v : r.InitialSalinityProfile)
        writer.writeSingle(v);
    writer.writeInt32(r.RunCropAtStart);
    writer.writeSingle(r.RunRootDepthAtStart);
}

QByteArray packRunSettings(const RunSettingsRecord& record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::BinaryWriter writer(buffer);
    writeRunSettings(writer, record);
    return bytes;
}

bool readRunSettings(platform::BinaryReader& reader, RunSettingsRecord& record)
{
    // Reads go into a local record, so a short or damaged input leaves the caller's record as it
    // was.
    RunSettingsRecord r;
    r.RunSettingsSet = reader.readBool();
    r.RunStartDate = reader.readInt32();
    r.RunFinishDate = reader.readInt32();
    r.RunFileName = fromVariant(reader.readVariant());
    r.AnnualSummaryOn = reader.readBool();
    r.SummaryDayOfYear = reader.readInt32();
    r.SummaryAtHarvest = reader.readBool();
    r.InitialRootzoneDeficit = reader.readSingle();
    r.InitialAtFieldCapacity = reader.readBool();
    r.RootzoneSoilDepth = reader.readSingle();
    r.InitialWaterTableDepth = reader.readSingle();
    r.WaterTableAtDrainDepth = reader.readBool();
    r.InitialECeRootzone = reader.readSingle();
    r.InitialECeSaturatedZone = reader.readSingle();
    r.InitialECeGroundwater = reader.readSingle();
    for (float& v : r.InitialMoistureProfile)
        v = reader.readSingle();
    for (float& v : r.InitialSalinityProfile)
        v = reader.readSingle();
    r.RunCropAtStart = reader.readInt32();
    r.RunRootDepthAtStart = reader.readSingle();
    // One check at the end is enough because the reader's failure flag stays set and every later
    // read returns zero.
    if (!reader.ok())
        return false;
    record = r;
    return true;
}

bool unpackRunSettings(const QByteArray& bytes, RunSettingsRecord& record)
{
    // QBuffer needs a pointer to a modifiable array, so the const input is copied first; Qt's
    // implicit sharing makes this copy cheap.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    platform::BinaryReader reader(buffer);
    return readRunSettings(reader, record);
}

} // namespace fluvo::model::io
