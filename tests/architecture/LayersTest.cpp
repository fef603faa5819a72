// The layers of the suite as ARCHITECTURE.md draws them, checked on the tree the build defines:
// every library and program of src/ includes and links only what its layer may use. The build
// writes layers/targets.txt when it is configured: each target of src/ with its sources and the
// project targets it links.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Uses = std::map<std::string, std::vector<std::string>>;

// Each library and program of src/ and the libraries it uses directly, bottom up; it may include
// and link these and whatever they may use in turn. A new library takes its place here and in
// ARCHITECTURE.md.
const std::vector<std::string> kWindowUses = {"fluvo_session", "fluvo_views_plots", "fluvo_localise",
                                              "fluvo_platform_ui"};

const Uses kUses = [] {
    Uses uses = {
        // Adapters shared by the three programs.
        {"fluvo_platform_std", {}},
        {"fluvo_platform_core", {"fluvo_platform_std"}},
        {"fluvo_platform_ui", {"fluvo_platform_core"}},
        // Fluvo: the engine (the C++ standard library only), its files, the data libraries.
        {"fluvo_model", {"fluvo_platform_std"}},
        {"fluvo_model_io", {"fluvo_model", "fluvo_platform_core"}},
        {"fluvo_results", {"fluvo_model_io"}},
        {"fluvo_cd_core", {"fluvo_model", "fluvo_platform_core"}},
        {"fluvo_scenariodb", {"fluvo_model", "fluvo_platform_core"}},
        {"fluvo_localise", {"fluvo_platform_ui"}},
        {"fluvo_session", {"fluvo_results", "fluvo_cd_core", "fluvo_scenariodb"}},
        // The small chart windows that other windows fill, and lines reduced to a chart's pixels.
        {"fluvo_views_plots", {"fluvo_results", "fluvo_localise"}},
        // Taking records and saved scenarios into the open scenario, without widgets.
        {"fluvo_selection_core", {"fluvo_session"}},
        // The windows, and the shell that wires the program's commands to them.
        {"fluvo_scenariodb_ui", {"fluvo_scenariodb", "fluvo_platform_ui"}},
        {"fluvo_shell",
         {"fluvo_cd_ui", "fluvo_climateimport", "fluvo_run_display", "fluvo_run_settings", "fluvo_selection",
          "fluvo_views_charts", "fluvo_views_tables", "fluvo_scenariodb_ui"}},
        {"fluvo", {"fluvo_shell"}},
        {"fluvo_makedb", {"fluvo_scenariodb", "fluvo_model_io"}},
        // Lintergrav and Metcalc.
        {"lintergrav_core", {"fluvo_platform_core"}},
        {"lintergrav_ui", {"lintergrav_core", "fluvo_platform_ui"}},
        {"lintergrav", {"lintergrav_ui"}},
        {"metcalc_core", {"fluvo_platform_core"}},
        {"metcalc_ui", {"metcalc_core", "fluvo_platform_ui"}},
        {"metcalc", {"metcalc_ui"}},
    };
    // Window libraries: the session, the small chart windows, localisation and platform/ui with all
    // below them, and the windows they open themselves.
    const std::map<std::string, std::vector<std::string>> windows = {
        {"fluvo_editors", {}},
        {"fluvo_irrigation", {"fluvo_editors"}},
        {"fluvo_selection", {"fluvo_selection_core", "fluvo_editors", "fluvo_irrigation"}},
        {"fluvo_run_settings", {}},
        {"fluvo_run_display", {"fluvo_editors", "fluvo_irrigation"}},
        {"fluvo_climateimport", {}},
        {"fluvo_views_tables", {}},
        {"fluvo_views_charts", {}},
        {"fluvo_cd_ui", {}},
    };
    for (const auto& [window, opens] : windows) {
        auto& list = uses[window] = kWindowUses;
        list.insert(list.end(), opens.begin(), opens.end());
    }
    return uses;
}();

//! Everything a target may use: what it uses directly and, in turn, what those may use.
std::set<std::string> allowed(const Uses& uses, const std::string& target)
{
    std::set<std::string> out;
    std::vector<std::string> todo = {target};
    while (!todo.empty()) {
        const std::string next = todo.back();
        todo.pop_back();
        const auto it = uses.find(next);
        if (it == uses.end())
            continue;
        for (const std::string& used : it->second)
            if (out.insert(used).second)
                todo.push_back(used);
    }
    return out;
}

struct Target
{
    std::vector<fs::path> sources;
    std::vector<std::string> links;
};
using Targets = std::map<std::string, Target>;

//! Lines "target <name>", "link <name> <linked>", "source <name> <absolute path>".
Targets readManifest(std::istream& in)
{
    Targets targets;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind, name;
        fields >> kind >> name;
        std::string rest;
        std::getline(fields >> std::ws, rest);
        if (kind == "target")
            targets[name];
        else if (kind == "link")
            targets[name].links.push_back(rest);
        else if (kind == "source")
            targets[name].sources.push_back(fs::path(rest).lexically_normal());
    }
    return targets;
}

//! The includes of every target's sources that its layer may not use, one line each. An include
//! is found as the compiler finds it: beside the including file first (a relative path), then
//! below src/.
std::vector<std::string> forbiddenIncludes(const Targets& targets, const fs::path& src, const Uses& uses)
{
    std::map<fs::path, std::string> owner;
    for (const auto& [name, target] : targets)
        for (const fs::path& source : target.sources)
            owner.emplace(source, name);

    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> out;
    for (const auto& [name, target] : targets) {
        const std::set<std::string> may = allowed(uses, name);
        for (const fs::path& source : target.sources) {
            std::ifstream in(source);
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, include))
                    continue;
                const std::string spelled = m[2];
                fs::path found;
                if (m[1] == "\"" && fs::is_regular_file(source.parent_path() / spelled))
                    found = (source.parent_path() / spelled).lexically_normal();
                else if (fs::is_regular_file(src / spelled))
                    found = (src / spelled).lexically_normal();
                else
                    continue; // the standard library, Qt, GoogleTest
                const std::string where = source.lexically_relative(src).string() + " includes " + spelled;
                const auto it = owner.find(found);
                if (it == owner.end())
                    out.push_back(where + ", which no target lists");
                else if (it->second != name && may.count(it->second) == 0)
                    out.push_back(where + " of " + it->second + ", which " + name + " may not use");
            }
        }
    }
    return out;
}

//! The links of every target that its layer may not use, one line each.
std::vector<std::string> forbiddenLinks(const Targets& targets, const Uses& uses)
{
    std::vector<std::string> out;
    for (const auto& [name, target] : targets) {
        const std::set<std::string> may = allowed(uses, name);
        for (const std::string& linked : target.links)
            if (may.count(linked) == 0)
                out.push_back(name + " links " + linked + ", which it may not use");
    }
    return out;
}

std::string lines(const std::vector<std::string>& items)
{
    std::string out;
    for (const std::string& item : items)
        out += item + '\n';
    return out;
}

class Layers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream in(FLUVO_LAYER_MANIFEST);
        ASSERT_TRUE(in) << FLUVO_LAYER_MANIFEST;
        targets = readManifest(in);
        ASSERT_GT(targets.size(), 20u);
    }
    Targets targets;
    const fs::path src = fs::path(FLUVO_SOURCE_ROOT).lexically_normal();
};

TEST_F(Layers, EveryLibraryAndProgramHasItsPlaceAndNoneIsAboveItself)
{
    for (const auto& [name, target] : targets)
        EXPECT_EQ(kUses.count(name), 1u)
            << name << ": give it its place in the table above and in ARCHITECTURE.md";
    for (const auto& [name, used] : kUses) {
        EXPECT_EQ(targets.count(name), 1u) << name << " is no longer built: take it out of the table";
        EXPECT_EQ(allowed(kUses, name).count(name), 0u) << name << " uses itself through others";
    }
}

TEST_F(Layers, EveryFileOfSrcBelongsToOneTarget)
{
    std::map<fs::path, int> listed;
    for (const auto& [name, target] : targets)
        for (const fs::path& source : target.sources)
            ++listed[source];
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const fs::path ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
            EXPECT_EQ(listed[entry.path().lexically_normal()], 1)
                << entry.path().lexically_relative(src) << " is listed by no target or by several";
        }
    }
}

TEST_F(Layers, IncludesAndLinksRunDownward)
{
    EXPECT_EQ(lines(forbiddenIncludes(targets, src, kUses)), "");
    EXPECT_EQ(lines(forbiddenLinks(targets, kUses)), "");
}

TEST(LayersCheck, FindsAnUpwardIncludeHoweverItIsSpelled)
{
    // A window library that reaches into the shell by its path and by a relative one, and a
    // header that no target lists.
    const fs::path root = fs::temp_directory_path() / ("fluvo-layers-" + std::to_string(::getpid()));
    const fs::path src = root / "src";
    fs::create_directories(src / "shell");
    fs::create_directories(src / "views" / "tables");
    const auto write = [](const fs::path& path, const std::string& text) { std::ofstream(path) << text; };
    write(src / "shell" / "MainWindow.h", "#pragma once\n");
    write(src / "views" / "tables" / "Stray.h", "#pragma once\n");
    write(src / "views" / "tables" / "Table.cpp", "#include \"shell/MainWindow.h\"\n"
                                                  "  #  include \"../../shell/MainWindow.h\"\n"
                                                  "#include \"Stray.h\"\n"
                                                  "#include <QString>\n");
    std::istringstream manifest("target fluvo_shell\n"
                                "source fluvo_shell " +
                                (src / "shell" / "MainWindow.h").string() +
                                "\n"
                                "target fluvo_views_tables\n"
                                "link fluvo_views_tables fluvo_shell\n"
                                "source fluvo_views_tables " +
                                (src / "views" / "tables" / "Table.cpp").string() + "\n");
    const Targets targets = readManifest(manifest);

    EXPECT_EQ(
        lines(forbiddenIncludes(targets, src, kUses)),
        "views/tables/Table.cpp includes shell/MainWindow.h of fluvo_shell, which fluvo_views_tables may "
        "not use\n"
        "views/tables/Table.cpp includes ../../shell/MainWindow.h of fluvo_shell, which fluvo_views_tables "
        "may not use\n"
        "views/tables/Table.cpp includes Stray.h, which no target lists\n");
    EXPECT_EQ(lines(forbiddenLinks(targets, kUses)),
              "fluvo_views_tables links fluvo_shell, which it may not use\n");
    // The shell itself may use the window.
    EXPECT_TRUE(allowed(kUses, "fluvo_shell").count("fluvo_views_tables"));
    fs::remove_all(root);
}

} // namespace
