#pragma once
// Result sets fed by a made-up run: each day's values follow from the day number, and the crop
// in the ground from a caller's rule, so that tests know every value they check.

#include "TestField.h"

#include "model/Crops.h"
#include "platform/core/DateSerial.h"
#include "results/Results.h"
#include "results/RunOfScenario.h"

#include <functional>
#include <ostream>
#include <string>

//! Lets test messages and failures show texts.
inline std::ostream& operator<<(std::ostream& os, const QString& s)
{
    return os << s.toStdString();
}
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace fluvo::results::test {

inline int ymd(int y, int m, int d)
{
    return platform::serialFromYmd(y, m, d);
}

//! The scenario of a made-up run from start to finish, as a result set records it of the
//! program's objects: the test field's loam made a clay loam, its drains at 1.8 m over an
//! impermeable layer at 6 m, and three crops made from its cotton.
inline RunInputs syntheticInputs(int start, int finish, int summaryDay = 365, OperationModes modes = {})
{
    model::Soil soil = model::test::loamSoil();
    soil.setName(" Clay loam ");
    soil.setSaturation(0.46);
    soil.setFieldCapacity(0.32);
    soil.setPWP(0.2);
    soil.setSoilProfile(8.0);
    model::Drainage drainage = model::test::drains(1.8);
    drainage.setDepthToImpermeable(6.0);
    model::Crops crops;
    for (int slot = 1; slot <= 3; ++slot) {
        const auto n = static_cast<float>(slot);
        model::CROP& c = crops.AddCrop(slot);
        c = model::test::cotton();
        c.setName("Crop " + std::to_string(slot));
        c.IrrigationPlan().setName("Plan " + std::to_string(slot));
        c.setMaxRootDepth(0.5f + 0.25f * n);
        c.setToleranceThreshold(1.5f * n);
        c.setToleranceSlope(10.0f + n);
        c.setPFraction(0.5f);
        c.setKy(1.0f + 0.1f * n);
    }
    model::Climate climate = model::test::constantClimate(start, 1); // only its file name is recorded
    climate.setFileName("C:\\Fluvo\\Griffith.cld");
    model::RunSettingsRecord settings;
    settings.RunSettingsSet = true;
    settings.RunStartDate = start;
    settings.RunFinishDate = finish;
    settings.SummaryDayOfYear = summaryDay;
    settings.AnnualSummaryOn = true;
    settings.InitialRootzoneDeficit = 25.0f;
    settings.RootzoneSoilDepth = 0.6f;
    settings.InitialWaterTableDepth = 1.25f;
    settings.InitialECeRootzone = 2.5f;
    settings.InitialECeSaturatedZone = 3.5f;
    settings.InitialECeGroundwater = 4.5f;
    settings.InitialMoistureProfile = {0.3f, 0.31f, 0.32f};
    settings.InitialSalinityProfile = {1.f, 2.f, 3.f, 4.f, 5.f};
    return runInputsFrom({soil, drainage, crops, climate, settings}, modes);
}

//! The values of day k (1 the start date) of a made-up run.
inline model::DayResults syntheticDay(int date, int k, int crop, float rootDepth)
{
    model::DayResults d;
    d.NewDate = date;
    d.CROP = static_cast<std::int16_t>(crop);
    d.RootDepth = rootDepth;
    d.CropCover = crop ? 0.5f : 0.0f;
    d.Rainfall = static_cast<float>(k % 7) * 1.5f;
    d.Interception = 0.1f * static_cast<float>(k % 3);
    d.SurfaceRunOff = static_cast<float>(k % 11) * 0.25f;
    d.ActualET = 3.0f + 0.01f * static_cast<float>(k % 50);
    d.Irrigation = (k % 10 == 0) ? 40.0f : 0.0f;
    d.Deficit = static_cast<float>(k % 30);
    d.WaterTableDepth = 1.0f + 0.001f * static_cast<float>(k % 400);
    d.DrainFlow = 0.05f * static_cast<float>(k % 13);
    for (int s = 0; s < 5; ++s) {
        d.ECs[s] = 2.0f + 0.01f * static_cast<float>((k + s * 17) % 97);
        d.theta[s] = 0.25f + 0.001f * static_cast<float>(s + k % 50);
        d.stor[s] = 100.0f + static_cast<float>(s * 10 + k % 23);
        d.EC[s] = 1.0f + 0.02f * static_cast<float>((k + s) % 41);
        d.thickness[s] = 0.15f * static_cast<float>(s + 1);
    }
    d.ECd = 3.0f + 0.01f * static_cast<float>(k % 61);
    d.SalPercent = crop ? 0.9f : 1.0f;
    d.mcStress = crop ? (k % 5 == 0 ? 0.5f : 1.0f) : 1.0f;
    d.EAM = 30.0f;
    d.Tmax = crop ? 4.0f : 0.0f;
    return d;
}

//! Crop in the ground on a date: crop 1 from 1 Apr to 31 Jul, crop 2 from 1 Aug to 30 Sep
//! (no fallow between), none otherwise; roots grow 1 cm a day.
inline int twoCropRotation(int date)
{
    const auto ymdDate = platform::ymdFromSerial(date);
    if (ymdDate.month >= 4 && ymdDate.month <= 7)
        return 1;
    if (ymdDate.month >= 8 && ymdDate.month <= 9)
        return 2;
    return 0;
}

using CropRule = std::function<int(int date, int k)>;
using RootRule = std::function<float(int date, int k)>;

//! A result set with a run from start to finish fed day by day through AddResults.
inline void runSynthetic(Results& set, const RunInputs& in, const CropRule& cropOf,
                         const RootRule& rootOf = {})
{
    const int start = in.runSettings.RunStartDate;
    const int finish = in.runSettings.RunFinishDate;
    set.LoadInputSummary(QStringLiteral("tmp"), in);
    set.CreateResultsArray(Results::monthsOfRun(start, finish), in);
    int seasonStart = 0;
    int previousCrop = 0;
    for (int date = start, k = 1; date <= finish; ++date, ++k) {
        const int crop = cropOf(date, k);
        if (crop != previousCrop)
            seasonStart = k;
        previousCrop = crop;
        const float root =
            rootOf ? rootOf(date, k) : (crop ? 0.1f + 0.01f * static_cast<float>(k - seasonStart) : 0.0f);
        set.AddResults(syntheticDay(date, k, crop, root));
    }
}

inline void runRotation(Results& set, int start, int finish, int summaryDay = 365, OperationModes modes = {})
{
    runSynthetic(set, syntheticInputs(start, finish, summaryDay, modes),
                 [](int date, int) { return twoCropRotation(date); });
}

//! A results file of a made-up rotation from start to finish, saved as name in folder; its path,
//! or nothing when it could not be saved.
inline QString saveRotation(const QString& folder, const QString& name, int start, int finish,
                            OperationModes modes = {})
{
    Results set;
    runRotation(set, start, finish, 365, modes);
    const QString path = folder + QLatin1Char('/') + name;
    return set.SaveResultsFile(folder + QLatin1Char('/'), path) ? path : QString();
}

} // namespace fluvo::results::test
