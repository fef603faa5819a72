// Reference runs kept as golden daily outputs: any change to the engine's numbers shows here.
// Set FLUVO_UPDATE_GOLDEN=1 to write the files anew after a reviewed change.
#include "EngineRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fluvo::model::engine::test {

namespace {

std::string GoldenPath(const std::string& name)
{
    return std::string(FLUVO_TEST_DATA_DIR) + "/model/golden/" + name + ".csv";
}

std::string Header()
{
    std::string h =
        "NewDate,CROP,RootDepth,CropCover,Rainfall,Interception,SurfaceRunOff,ActualET,Irrigation,"
        "Deficit,WaterTableDepth,DrainFlow";
    for (const char* a : {"ECs", "theta", "stor", "EC"})
        for (int i = 0; i < 5; ++i)
            h += std::string(",") + a + std::to_string(i);
    h += ",ECd";
    for (int i = 0; i < 5; ++i)
        h += ",thickness" + std::to_string(i);
    return h + ",SalPercent,mcStress,EAM,Tmax";
}

//! A value as the golden files print it.
std::string Printed(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", v);
    return b;
}

void CheckGolden(const std::string& name, const EngineRun& run)
{
    ASSERT_FALSE(run.outcome.stopped()) << run.outcome.errorText();
    const std::string path = GoldenPath(name);
    if (std::getenv("FLUVO_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(path);
        out << Header() << "\n";
        for (const DayResults& d : run.days()) {
            const std::vector<double> v = DayValues(d);
            for (size_t i = 0; i < v.size(); ++i)
                out << (i ? "," : "") << Printed(v[i]);
            out << "\n";
        }
        ASSERT_TRUE(out.good()) << path;
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in.good()) << "missing golden file " << path;
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, Header());
    std::vector<std::string> columns;
    for (std::istringstream names(Header()); std::getline(names, line, ',');)
        columns.push_back(line);
    std::vector<std::string> lines;
    while (std::getline(in, line))
        lines.push_back(line);
    // A run that ends early, or goes on past the file's last day, differs from it as much as one
    // whose numbers moved.
    EXPECT_EQ(run.days().size(), lines.size())
        << name << ": the run has another number of days than its golden file";
    int differences = 0;
    int inexact = 0;
    for (size_t day = 0; day < lines.size() && day < run.days().size(); ++day) {
        const std::vector<double> v = DayValues(run.days()[day]);
        const std::string date = platform::formatDdMmYyyy(run.days()[day].NewDate);
        std::vector<std::string> fields;
        std::istringstream values(lines[day]);
        for (std::string field; std::getline(values, field, ',');)
            fields.push_back(field);
        EXPECT_EQ(fields.size(), columns.size()) << name << " day " << date << ": another number of columns";
        for (size_t i = 0; i < v.size() && i < fields.size() && i < columns.size(); ++i) {
            const double golden = std::stod(fields[i]);
            // Within the print precision of a float and a last-digit difference of the maths library.
            if (std::fabs(golden - v[i]) > 1e-4 + 1e-5 * std::fabs(golden) && differences++ < 5)
                ADD_FAILURE() << name << " day " << date << " column " << columns[i] << ": " << v[i]
                              << " instead of " << golden;
            // And exactly as the file prints it: a refactoring moves no number, not even in its
            // last printed digit.
            if (Printed(v[i]) != fields[i] && inexact++ < 5)
                ADD_FAILURE() << name << " day " << date << " column " << columns[i] << ": prints "
                              << Printed(v[i]) << " instead of " << fields[i];
        }
    }
}

} // namespace

TEST(EngineGolden, CottonTwoYearsAllProcesses)
{
    EngineRun run(CottonOnMaricopa(2));
    CheckGolden("cotton_2003_2004", run);
}

TEST(EngineGolden, RiceAndWheatShallowWaterTable)
{
    EngineScenario s = CottonOnMaricopa(2);
    s.crops = {Rice(), Wheat()};
    s.settings.InitialWaterTableDepth = 1.0f;
    s.drainage.seepage = true;
    s.drainage.SeepageRate = 0.8f;
    EngineRun run(s);
    CheckGolden("rice_wheat_2003_2004", run);
}

TEST(EngineGolden, TwoCropsDrainageOff)
{
    EngineScenario s = CottonOnMaricopa(2);
    s.crops = {Cotton(), Wheat()};
    s.crops[0].PlantingDate = 130;
    EngineRun run(s, true, false, true);
    CheckGolden("cotton_wheat_drainage_off_2003_2004", run);
}

} // namespace fluvo::model::engine::test
