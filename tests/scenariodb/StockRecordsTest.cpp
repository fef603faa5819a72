// The database that ships: every stock record lies inside the ranges its editor allows and is
// protected, every crop type has a plan, the import settings row is there, and the saved
// scenario names records and a climate file that exist, so that it opens and runs at once.

#include "TestDatabase.h"
#include "platform/core/BinaryIO.h"
#include "platform/core/DateSerial.h"
#include "scenariodb/ClimateImportSettings.h"
#include "scenariodb/Database.h"
#include "scenariodb/DatabaseLocation.h"
#include "scenariodb/Queries.h"
#include "scenariodb/RecordLoaders.h"
#include "scenariodb/RecordNames.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>

using namespace fluvo;
using namespace fluvo::scenariodb;
using namespace fluvo::scenariodb::test;

namespace {

// Joins binDir() and the file name fluvo.mdb; every test below opens this one file, and all but
// the settings test open it read-only, so they check whatever copy lies there.
QString shippedDatabase()
{
    return QDir(binDir()).filePath(QStringLiteral("fluvo.mdb"));
}

//! A value that an editor's slider can hold: inside [low, high] and a whole number of steps.
void expectSlider(const Recordset& rs, const char* column, double low, double high, double scale)
{
    // The step check multiplies by scale and asks for a whole number within 1e-6: with scale 1000,
    // 0.437 gives 437.0 and passes, while 0.4375 gives 437.5 and fails.
    const double v = rs.number(QString::fromLatin1(column));
    // Column 0 is taken as the record's label for failure messages, so every checked table is
    // expected to hold the name first.
    const QString name = rs.value(0).toString();
    EXPECT_GE(v, low) << name.toStdString() << " " << column;
    EXPECT_LE(v, high) << name.toStdString() << " " << column;
    EXPECT_NEAR(v * scale, std::nearbyint(v * scale), 1e-6) << name.toStdString() << " " << column;
}

// Lists are fixed-width three-character fields: in "001045120", item 1 is "045", so 45. A slice
// past the end, or text that is not a number, gives 0 through QString::toInt.
int item(const QString& list, int i)
{
    return list.mid(3 * i, 3).toInt();
}

} // namespace

TEST(StockRecords, EveryStockRecordIsProtectedAndProperlyNamed)
{
    Database db(shippedDatabase(), Database::Mode::ReadOnly);
    ASSERT_TRUE(db.isOpen());
    for (const QString& table : {QStringLiteral("Drains"), QStringLiteral("Soils"), QStringLiteral("Crops"),
                                 QStringLiteral("Irrigation")}) {
        Recordset rs(db, table);
        // An empty table stops the test here; without this check the loop below would pass on no
        // rows.
        ASSERT_GT(rs.recordCount(), 0) << table.toStdString();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString name = rs.value(0).toString();
            // Each row, the scenario's private copies included, must not be deletable.
            EXPECT_FALSE(rs.boolean(QStringLiteral("Deletable"))) << name.toStdString();
            // Names that isPrivateName accepts skip checkRecordName; every other name must come
            // back NameProblem::None when checked with an empty second argument.
            if (!isPrivateName(name)) {
                EXPECT_EQ(checkRecordName(name, {}), NameProblem::None) << name.toStdString();
            }
            // The comment text may hold at most 255 characters.
            EXPECT_LE(rs.text(QStringLiteral("Comments")).size(), 255);
        }
    }
}

TEST(StockRecords, SoilTypesLieInsideTheSoilEditorsRanges)
{
    Database db(shippedDatabase(), Database::Mode::ReadOnly);
    Recordset rs(db, QStringLiteral("Soils"));
    // The count is exact, so an added or removed soil fails here.
    EXPECT_EQ(rs.recordCount(), 11 + 1); // the 11 texture classes and the saved scenario's copy
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        expectSlider(rs, "Saturation", 0.001, 1.0, 1000);
        expectSlider(rs, "FieldCapacity", 0.001, 1.0, 1000);
        expectSlider(rs, "PWP", 0.001, 1.0, 1000);
        expectSlider(rs, "SaturatedPasteXXX", 0.001, 1.0, 1000);
        expectSlider(rs, "TauXXX", 0.01, 1.0, 100);
        expectSlider(rs, "KvalueXXX", 0.0, 50.0, 10);
        expectSlider(rs, "CvalueXXX", 0, 100, 1);
        expectSlider(rs, "CurveNumberXXX", 1, 99, 1);
        expectSlider(rs, "SoilEvapUXXX", 0, 100, 1);
        expectSlider(rs, "SoilEvapAlphaXXX", 0.0, 10.0, 10);
        expectSlider(rs, "LeachingEfficiencyXXX", 0.01, 1.0, 100);
        expectSlider(rs, "SoilProfileXXX", 0.5, 10.0, 100);
        // The water contents must rise strictly: for Sand, 0.033 < 0.115 < 0.437.
        EXPECT_LT(rs.number("PWP"), rs.number("FieldCapacity"));
        EXPECT_LT(rs.number("FieldCapacity"), rs.number("Saturation"));
        // The slider allows 0, but a stock soil must have a K value above zero.
        EXPECT_GT(rs.number("KvalueXXX"), 0.0) << "a stock soil conducts water";
    }
    // The guideline values of the 11 texture classes: saturation, field capacity, wilting point,
    // Tau and curve number; U 10 mm and Alpha 3.5 for every class.
    struct Guideline
    {
        const char* name;
        double saturation, fieldCapacity, pwp, tau;
        int curveNumber;
    };
    const Guideline guidelines[] = {
        {"Sand", 0.437, 0.115, 0.033, 0.69, 67},       {"Loamy Sand", 0.437, 0.168, 0.055, 0.51, 67},
        {"Sandy Loam", 0.453, 0.245, 0.095, 0.37, 67}, {"Loam", 0.463, 0.279, 0.117, 0.23, 81},
        {"Silt Loam", 0.501, 0.324, 0.133, 0.17, 81},  {"Sandy Clay Loam", 0.398, 0.241, 0.148, 0.17, 89},
        {"Clay Loam", 0.464, 0.321, 0.197, 0.11, 89},  {"Silty Clay Loam", 0.471, 0.350, 0.208, 0.09, 89},
        {"Sandy Clay", 0.430, 0.311, 0.239, 0.09, 89}, {"Silty Clay", 0.479, 0.371, 0.250, 0.08, 89},
        {"Clay", 0.475, 0.368, 0.272, 0.06, 89},
    };
    for (const Guideline& g : guidelines) {
        // Each failure inside this iteration carries the soil's name.
        SCOPED_TRACE(g.name);
        Recordset soil = findSoil(db, QString::fromLatin1(g.name));
        // A missing or duplicated class stops the whole test, because a failed ASSERT returns from
        // the test body.
        ASSERT_EQ(soil.recordCount(), 1);
        soil.moveFirst();
        // EXPECT_DOUBLE_EQ allows only a few ULPs, so the stored value must be the literal as a
        // double, not merely round to it.
        EXPECT_DOUBLE_EQ(soil.number("Saturation"), g.saturation);
        EXPECT_DOUBLE_EQ(soil.number("FieldCapacity"), g.fieldCapacity);
        EXPECT_DOUBLE_EQ(soil.number("PWP"), g.pwp);
        EXPECT_DOUBLE_EQ(soil.number("TauXXX"), g.tau);
        EXPECT_EQ(soil.integer("CurveNumberXXX"), g.curveNumber);
        EXPECT_EQ(soil.integer("SoilEvapUXXX"), 10);
        EXPECT_DOUBLE_EQ(soil.number("SoilEvapAlphaXXX"), 3.5);
    }
}

TEST(StockRecords, DrainageScenariosLieInsideTheDrainageEditorsRanges)
{
    Database db(shippedDatabase(), Database::Mode::ReadOnly);
    Recordset rs(db, QStringLiteral("Drains"));
    // Each flag turns true once any row shows that kind, so together they require all three kinds
    // among the stock rows.
    bool noDrains = false, seepage = false, tubewells = false;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        expectSlider(rs, "Size", 0.01, 1.0, 100);
        expectSlider(rs, "Depth", 0.5, 5.0, 100);
        expectSlider(rs, "Spacing", 1, 1000, 1);
        expectSlider(rs, "DepthToXXX", 1.0, 100.0, 100);
        expectSlider(rs, "SeepageRateXXX", 0.0, 10.0, 100);
        expectSlider(rs, "TubewellsRateXXX", 0.0, 10.0, 100);
        // The check works in whole centimetres after rounding. With Depth 1.5 and Size 0.10 it
        // needs 150 + 1 + 10/2 = 156 <= DepthToXXX*100, so 1.56 passes and 1.55 fails. The halving
        // is integer division, so a Size of 0.15 adds 7.
        if (rs.boolean("InstalledXXX")) { // the drain and half its diameter above the impermeable layer
            EXPECT_LE(std::lround(rs.number("Depth") * 100) + 1 + std::lround(rs.number("Size") * 100) / 2,
                      std::lround(rs.number("DepthToXXX") * 100));
        }
        noDrains = noDrains || !rs.boolean("InstalledXXX");
        seepage = seepage || rs.boolean("SeepageXXX");
        tubewells = tubewells || rs.boolean("TubewellsXXX");
    }
    EXPECT_TRUE(noDrains && seepage && tubewells);
}

TEST(StockRecords, CropTypesLieInsideTheCropEditorsRangesWithStagesInOrder)
{
    Database db(shippedDatabase(), Database::Mode::ReadOnly);
    Recordset rs(db, QStringLiteral("Crops"));
    // At least six crops; only a lower bound.
    EXPECT_GE(rs.recordCount(), 6);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The planting date must be a day from 1 to 365, while the stage and harvest dates range
        // up to 731.
        expectSlider(rs, "PlantingDate", 1, 365, 1);
        for (const char* c : {"HarvestDate", "EmergenceDateXXX", "Cover20DateXXX", "FullCoverDateXXX",
                              "MaturityDateXXX", "MaxRootDateXXX"})
            expectSlider(rs, c, 1, 731, 1);
        expectSlider(rs, "PlantingDepthXXX", 0, 1.0, 100);
        expectSlider(rs, "MaxRootDepthXXX", 0, 5.0, 100);
        expectSlider(rs, "MaxCoverXXX", 0, 100, 1);
        expectSlider(rs, "MulchCoverXXX", 0, 100, 1);
        expectSlider(rs, "CropCoefficientXXX", 0, 150, 1);
        expectSlider(rs, "InterceptionParameterAXXX", 0, 1.0, 100);
        expectSlider(rs, "InterceptionParameterBXXX", 0, 100, 1);
        expectSlider(rs, "ToleranceSlopeXXX", 0, 50.0, 100);
        expectSlider(rs, "ToleranceThresholdXXX", 0, 10.0, 100);
        expectSlider(rs, "KyXXX", 0, 1.5, 100);
        expectSlider(rs, "pFractionXXX", 0, 1.0, 100);
        expectSlider(rs, "MaxPondDepthXXX", 0, 50.0, 10);
        expectSlider(rs, "KcPondXXX", 0, 2.0, 100);
        // The stages must not run backwards: emergence <= 20% cover <= full cover <= maturity <=
        // harvest, and maximum rooting falls between emergence and harvest. Equal dates are
        // allowed.
        const int emergence = rs.integer("EmergenceDateXXX");
        EXPECT_LE(emergence, rs.integer("Cover20DateXXX"));
        EXPECT_LE(rs.integer("Cover20DateXXX"), rs.integer("FullCoverDateXXX"));
        EXPECT_LE(rs.integer("FullCoverDateXXX"), rs.integer("MaturityDateXXX"));
        EXPECT_LE(rs.integer("MaturityDateXXX"), rs.integer("HarvestDate"));
        EXPECT_LE(emergence, rs.integer("MaxRootDateXXX"));
        EXPECT_LE(rs.integer("MaxRootDateXXX"), rs.integer("HarvestDate"));
        EXPECT_LE(rs.number("PlantingDepthXXX"), rs.number("MaxRootDepthXXX"));
    }
    // Published values: maize, FAO-56 Table 11 (30/40/50/30) and Table 22; Maas-Hoffman 1.7 and 12.
    Recordset maize = findCrop(db, QStringLiteral("Maize"));
    // The record count is not checked here, so a missing Maize row shows up as failures in the
    // value checks below.
    maize.moveFirst();
    EXPECT_EQ(maize.integer("HarvestDate"), 150);
    EXPECT_EQ(maize.integer("FullCoverDateXXX"), 70);
    // The coefficient is stored as a whole number; the run tests divide it by 100, so 120 stands
    // for 1.2.
    EXPECT_EQ(maize.integer("CropCoefficientXXX"), 120);
    EXPECT_DOUBLE_EQ(maize.number("pFractionXXX"), 0.55);
    EXPECT_DOUBLE_EQ(maize.number("ToleranceThresholdXXX"), 1.7);
    EXPECT_DOUBLE_EQ(maize.number("ToleranceSlopeXXX"), 12.0);
    EXPECT_DOUBLE_EQ(maize.number("KyXXX"), 1.25);
}

TEST(StockRecords, EveryCropTypeHasAPlanWithWellFormedSchedules)
{
    Database db(shippedDatabase(), Database::Mode::ReadOnly);
    Recordset crops(db, QStringLiteral("Crops"));
    for (crops.moveFirst(); !crops.eof(); crops.moveNext()) {
        const QString crop = crops.text("Name");
        // Private copies are skipped, so plans are required only for stock crop names.
        if (isPrivateName(crop))
            continue;
        const int harvest = crops.integer("HarvestDate");
        // recordList, with the crop name as its last argument, must yield at least one plan for
        // this crop.
        Recordset plans = recordList(db, RecordKind::IrrigationPlans, QStringLiteral("Name"), crop);
        EXPECT_GE(plans.recordCount(), 1) << crop.toStdString();
        for (plans.moveFirst(); !plans.eof(); plans.moveNext()) {
            SCOPED_TRACE((crop + QStringLiteral(" / ") + plans.text("Name")).toStdString());
            // The pre-irrigation date must be a whole number from -31 to -1.
            expectSlider(plans, "PreIrrigationDatXXX", -31, -1, 1);
            expectSlider(plans, "PIRuleXXX", 0, 2, 1);
            expectSlider(plans, "SalinityRuleXXX", 0, 2, 1);
            expectSlider(plans, "SalinityRuleTriggerValueXXX", 0, 20, 100);
            expectSlider(plans, "MaxFlowAmountXXX", 0, 20, 10);
            expectSlider(plans, "WaterSalinityXXX", 0, 12, 100);
            expectSlider(plans, "RainfallAmountXXX", 0, 500, 1);
            expectSlider(plans, "RainfallDaysXXX", 0, 15, 1);
            const QString dates = plans.text("DatesXXX");
            const QString amounts = plans.text("AmountsXXX");
            // In both layouts the dates text holds only whole three-character fields.
            EXPECT_EQ(dates.size() % 3, 0);
            if (plans.boolean("GridXXX")) {
                // A grid plan has one date per application: four applications give 12 characters.
                // Its amounts text must match that length.
                EXPECT_EQ(dates.size(), 3 * plans.integer("NumberOfApplications"));
                EXPECT_EQ(amounts.size(), dates.size());
                for (int i = 0; i < dates.size() / 3; ++i) {
                    EXPECT_GE(item(dates, i), 1);
                    // Each grid date must be a day from 1 up to the crop's harvest date. Each
                    // amount is at most 500.
                    EXPECT_LE(item(dates, i), harvest);
                    EXPECT_LE(item(amounts, i), 500);
                }
            } else {
                // A non-grid plan always holds 12 fields of 3 characters in each of these four
                // columns.
                for (const char* c : {"DatesXXX", "AmountsXXX", "PlansXXX", "TimingsXXX"})
                    EXPECT_EQ(plans.text(c).size(), 36) << c;
                const int periods = plans.integer("NumberOfApplications");
                EXPECT_GE(periods, 1);
                // The date of the last used period must equal IrrigationDurationXXX: with 3
                // periods, that is item 2.
                EXPECT_EQ(item(dates, periods - 1), plans.integer("IrrigationDurationXXX"));
                for (int i = 0; i < 12; ++i) {
                    // Each of the 12 date fields must not exceed the harvest date. An unused "000"
                    // field reads as 0 and passes.
                    EXPECT_LE(item(dates, i), harvest);
                    const QString group = plans.text("PlansXXX").mid(3 * i, 3);
                    // The first periods groups must be filled and the rest "000": with 2 periods,
                    // groups 0 and 1 differ from "000", and groups 2 to 11 equal it.
                    EXPECT_TRUE(i < periods ? group != QLatin1String("000") : group == QLatin1String("000"))
                        << i;
                }
            }
        }
    }
}

TEST(StockRecords, TheClimateImportSettingsRowIsThereAndInRange)
{
    // The settings are read from the path alone, before the database is opened here. The test
    // stops if no settings come back.
    const auto s = readClimateImportSettings(shippedDatabase());
    ASSERT_TRUE(s.has_value());
    Database db(shippedDatabase(), Database::Mode::ReadOnly);
    EXPECT_EQ(importSettings(db).recordCount(), 1);
    // Column numbers count from 1 and must not exceed NumberOfColumns.
    for (int c : {s->DateColumn1, s->DateColumn2, s->DateColumn3, s->RainfallColumn, s->ETColumn}) {
        EXPECT_GE(c, 1);
        EXPECT_LE(c, s->NumberOfColumns);
    }
    // Only the values 1 and 2 are accepted.
    EXPECT_TRUE(s->Deliminator == 1 || s->Deliminator == 2);
    EXPECT_GE(s->ETMax, 0.0);
    EXPECT_LE(s->ETMax, 20.0);
    EXPECT_GE(s->ETMin, -2.0);
    EXPECT_LE(s->ETMin, 0.0);
    // Only an upper bound is checked on RainfallMax.
    EXPECT_LE(s->RainfallMax, 500.0);
}

TEST(StockRecords, TheSavedScenarioFindsItsCopiesAndItsClimateFile)
{
    Database db(shippedDatabase(), Database::Mode::ReadOnly);
    Recordset row = recordList(db, RecordKind::SavedScenarios, QStringLiteral("Name"));
    // Exactly one saved scenario must exist; the rest of the test reads that row.
    ASSERT_EQ(row.recordCount(), 1);
    row.moveFirst();
    const QString scenario = row.text("Name");
    // privateName joins the scenario name and the stored stock name into the name of the
    // scenario's copy, and each copy must be found exactly once.
    EXPECT_EQ(findSoil(db, privateName(scenario, row.text("Soil"))).recordCount(), 1);
    EXPECT_EQ(findDrainage(db, privateName(scenario, row.text("Drainage"))).recordCount(), 1);
    EXPECT_EQ(findCrop(db, privateName(scenario, row.text("Crop1"))).recordCount(), 1);
    // The plan copy is looked up with the stock crop name from Crop1, not with the crop copy's
    // name.
    EXPECT_EQ(findPlan(db, privateName(scenario, row.text("IPlan1")), row.text("Crop1")).recordCount(), 1);
    EXPECT_TRUE(row.boolean("SetXXX"));

    Recordset drains = findDrainage(db, privateName(scenario, row.text("Drainage")));
    drains.moveFirst();
    // The tolerance of 1e-6 lets SoilDepthXXX equal the drain depth despite rounding.
    EXPECT_LE(row.number("SoilDepthXXX"), drains.number("Depth") + 1e-6);
    Recordset crop = findCrop(db, privateName(scenario, row.text("Crop1")));
    crop.moveFirst();
    Recordset soil = findSoil(db, privateName(scenario, row.text("Soil")));
    soil.moveFirst();
    EXPECT_LE(crop.number("MaxRootDepthXXX"), soil.number("SoilProfileXXX"));

    // The climate file: found from the database's folder, and its dates cover the run.
    const QString climate = resolveStoredPath(shippedDatabase(), row.text("Climate"));
    QFile file(climate);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << climate.toStdString();
    platform::BinaryReader reader(file);
    // Each call reads the next variant and keeps only its text. The file is read strictly in this
    // order: marker, first date, last date, station, then the values.
    auto next = [&] { return reader.readVariant().text; };
    EXPECT_EQ(next(), QStringLiteral("VorlindeClimateFile"));
    const auto first = platform::parseDate(next().toStdString());
    const auto last = platform::parseDate(next().toStdString());
    // Both dates must parse; the comparisons below dereference them.
    ASSERT_TRUE(first && last);
    EXPECT_EQ(*first, platform::serialFromYmd(2003, 1, 1));
    EXPECT_EQ(*last, platform::serialFromYmd(2020, 12, 31));
    EXPECT_LE(*first, row.integer("StartXXX"));
    EXPECT_LE(row.integer("StartXXX"), row.integer("FinishXXX"));
    EXPECT_LE(row.integer("FinishXXX"), *last);
    next(); // station
    // The day count is inclusive: 2003 through 2020 is 18 × 365 plus 5 leap days, so 6575.
    const int days = *last - *first + 1;
    QStringList values;
    // The values form three blocks of days entries each: dates, then ET values, then rainfall, as
    // the indices below read them.
    for (int i = 0; i < 3 * days; ++i)
        values << next();
    ASSERT_TRUE(reader.ok());
    // The reader must be free of errors and have nothing left, so a longer or shorter file fails.
    EXPECT_TRUE(reader.atEnd());
    // 2003-001 and 2003-002 of the station record: ETref 1.45 and 2.71 mm, no rain.
    EXPECT_EQ(values[0], QStringLiteral("01/Jan/2003"));
    EXPECT_EQ(values[days - 1], QStringLiteral("31/Dec/2020"));
    // The tolerance of 0.05 admits either one-decimal rounding of 1.45, 1.4 or 1.5, plus 1e-9 for
    // floating-point error. The next line then requires exactly one decimal.
    EXPECT_NEAR(values[days].toDouble(), 1.45, 0.05 + 1e-9);
    EXPECT_EQ(values[days].section(QLatin1Char('.'), 1).size(), 1) << "one decimal";
    EXPECT_EQ(values[days + 1], QStringLiteral("2.7"));
    // Index 2*days is the first entry of the rainfall block.
    EXPECT_EQ(values[2 * days], QStringLiteral("0.0"));
}

TEST(StockRecords, EveryStockRecordPassesTheLoadersRangeChecks)
{
    // The loaders refuse stored numbers outside the editors' ranges; no shipped row is refused.
    Database db(shippedDatabase(), Database::Mode::ReadOnly);
    // Each kind's table comes from tableOf, and each table must have at least one row.
    for (RecordKind kind : {RecordKind::SoilTypes, RecordKind::DrainageScenarios, RecordKind::CropTypes,
                            RecordKind::IrrigationPlans, RecordKind::SavedScenarios}) {
        Recordset rs(db, tableOf(kind));
        ASSERT_GT(rs.recordCount(), 0) << tableOf(kind).toStdString();
        // An empty QString means the loaders accept the row; any other text names the refused
        // value and appears in the failure.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            EXPECT_EQ(storedValueProblem(rs, kind), QString());
    }
}
