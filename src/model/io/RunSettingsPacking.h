#pragma once
// The run settings as results files carry them: the fields one after another, no padding.
// V is the length of the encoded RunFileName (2 for Empty or Null, 4 + n for a text of n bytes).
//
//   offset  bytes  field
//   0       2      RunSettingsSet           Boolean (-1 / 0)
//   2       4      RunStartDate             32-bit integer, date serial
//   6       4      RunFinishDate            32-bit integer, date serial
//   10      V      RunFileName              variant: 16-bit type code, then its value
//   10+V    2      AnnualSummaryOn          Boolean
//   12+V    4      SummaryDayOfYear         32-bit integer
//   16+V    2      SummaryAtHarvest         Boolean
//   18+V    4      InitialRootzoneDeficit   single [mm]
//   22+V    2      InitialAtFieldCapacity   Boolean
//   24+V    4      RootzoneSoilDepth        single [m]
//   28+V    4      InitialWaterTableDepth   single [m]
//   32+V    2      WaterTableAtDrainDepth   Boolean
//   34+V    4      InitialECeRootzone       single [dS/m]
//   38+V    4      InitialECeSaturatedZone  single [dS/m]
//   42+V    4      InitialECeGroundwater    single [dS/m]
//   46+V    12     InitialMoistureProfile   3 singles, index 0..2
//   58+V    20     InitialSalinityProfile   5 singles, index 0..4
//   78+V    4      RunCropAtStart           32-bit integer
//   82+V    4      RunRootDepthAtStart      single [m]
//   86+V           end of the record

#include "model/RunSettingsRecord.h"
#include "platform/core/BinaryIO.h"

#include <QByteArray>

namespace fluvo::model::io {

//! Size of the packed record [bytes]: 86 + V.
int packedRunSettingsSize(const RunSettingsRecord& record);

void writeRunSettings(platform::BinaryWriter& writer, const RunSettingsRecord& record);
QByteArray packRunSettings(const RunSettingsRecord& record);

//! Reads a packed record; false (and the reader failed) when the device ends first.
bool readRunSettings(platform::BinaryReader& reader, RunSettingsRecord& record);
bool unpackRunSettings(const QByteArray& bytes, RunSettingsRecord& record);

} // namespace fluvo::model::io
