#include "model/io/RunSettingsPacking.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fluvo::model;
using namespace fluvo::model::io;

namespace {

void put16(QByteArray& b, int v)
{
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

void put32(QByteArray& b, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
}

void putSingle(QByteArray& b, float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put32(b, static_cast<std::int32_t>(bits));
}

RunSettingsRecord sample()
{
    RunSettingsRecord r;
    r.RunSettingsSet = true;
    r.RunStartDate = 37622; // 1 January 2003
    r.RunFinishDate = 48579;
    r.AnnualSummaryOn = true;
    r.SummaryDayOfYear = 365;
    r.SummaryAtHarvest = false;
    r.InitialRootzoneDeficit = 25.0f;
    r.InitialAtFieldCapacity = false;
    r.RootzoneSoilDepth = 1.2f;
    r.InitialWaterTableDepth = -0.05f;
    r.WaterTableAtDrainDepth = true;
    r.InitialECeRootzone = 2.5f;
    r.InitialECeSaturatedZone = 3.5f;
    r.InitialECeGroundwater = 4.5f;
    r.InitialMoistureProfile = {0.31f, 0.32f, 0.33f};
    r.InitialSalinityProfile = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f};
    r.RunCropAtStart = 2;
    r.RunRootDepthAtStart = 0.57f;
    return r;
}

//! The record's bytes built by hand from the layout, with `fileName` as the encoded variant.
QByteArray golden(const QByteArray& fileName)
{
    QByteArray b;
    put16(b, -1);       // 0 RunSettingsSet
    put32(b, 37622);    // 2 RunStartDate
    put32(b, 48579);    // 6 RunFinishDate
    b.append(fileName); // 10 RunFileName
    put16(b, -1);       // 10+V AnnualSummaryOn
    put32(b, 365);      // 12+V SummaryDayOfYear
    put16(b, 0);        // 16+V SummaryAtHarvest
    putSingle(b, 25.0f);
    put16(b, 0); // 22+V InitialAtFieldCapacity
    putSingle(b, 1.2f);
    putSingle(b, -0.05f);
    put16(b, -1); // 32+V WaterTableAtDrainDepth
    putSingle(b, 2.5f);
    putSingle(b, 3.5f);
    putSingle(b, 4.5f);
    for (float v : {0.31f, 0.32f, 0.33f})
        putSingle(b, v);
    for (float v : {1.1f, 1.2f, 1.3f, 1.4f, 1.5f})
        putSingle(b, v);
    put32(b, 2); // 78+V RunCropAtStart
    putSingle(b, 0.57f);
    return b;
}

} // namespace

TEST(RunSettingsPacking, GoldenBytes)
{
    struct Case
    {
        RunFileNameValue name;
        QByteArray encoded;
        int size;
    };
    const Case cases[] = {
        {RunFileNameValue::empty(), QByteArray::fromHex("0000"), 88},
        {RunFileNameValue::null(), QByteArray::fromHex("0100"), 88},
        {RunFileNameValue::fromText("abc"), QByteArray::fromHex("08000300616263"), 93},
    };
    for (const Case& c : cases) {
        RunSettingsRecord record = sample();
        record.RunFileName = c.name;
        const QByteArray packed = packRunSettings(record);
        EXPECT_EQ(packed.size(), c.size);
        EXPECT_EQ(packedRunSettingsSize(record), c.size);
        EXPECT_EQ(packed.toHex(' '), golden(c.encoded).toHex(' '));
        EXPECT_EQ(packed.mid(10, c.encoded.size()).toHex(), c.encoded.toHex());

        RunSettingsRecord back;
        ASSERT_TRUE(unpackRunSettings(packed, back));
        EXPECT_EQ(back, record);
    }
}

TEST(RunSettingsPacking, ShortRecordIsRefusedAndLeavesTheTargetAlone)
{
    const QByteArray packed = packRunSettings(sample());
    RunSettingsRecord target;
    target.RunStartDate = 7;
    for (qsizetype cut : {qsizetype(0), qsizetype(9), qsizetype(11), packed.size() - 1}) {
        EXPECT_FALSE(unpackRunSettings(packed.left(cut), target)) << cut;
        EXPECT_EQ(target.RunStartDate, 7);
    }
    // A text length that runs past the end.
    QByteArray hostile = packed.left(10);
    hostile.append(QByteArray::fromHex("0800ff7f"));
    EXPECT_FALSE(unpackRunSettings(hostile, target));
}

// Currency file names are 64-bit counts of ten-thousandths. Each comes back as it was read: the
// smallest ones exactly (3 ten-thousandths read as 0.0003, which times 10000 is just below 3),
// the extremes, which are no longer exact once divided, at the nearest end of the range.
TEST(RunSettingsPacking, CurrencyValuesArePackedAgainAsRead)
{
    struct Case
    {
        const char* stored; //!< little-endian 64-bit count
        const char* packed;
    };
    const Case cases[] = {
        {"0300000000000000", "0300000000000000"},
        {"3930000000000000", "3930000000000000"},   // 12345
        {"fdffffffffffffff", "fdffffffffffffff"},   // -3
        {"ffffffffffffff7f", "ffffffffffffff7f"},   // the largest count: 9.2e18
        {"0000000000000080", "0000000000000080"},   // the smallest
    };
    for (const Case& c : cases) {
        const QByteArray variant = QByteArray::fromHex("0600") + QByteArray::fromHex(c.stored);
        RunSettingsRecord record;
        ASSERT_TRUE(unpackRunSettings(golden(variant), record)) << c.stored;
        EXPECT_EQ(record.RunFileName.typeCode, 6);
        const QByteArray packed = packRunSettings(record);
        ASSERT_EQ(packed.size(), 96);
        EXPECT_EQ(packed.mid(12, 8).toHex(), QByteArray(c.packed)) << c.stored;
    }
}
