// The layers of the suite, checked on the tree the build defines. What each library and program
// may use is stated once, in ARCHITECTURE.md's table, which this test reads; the drawing above the
// table must agree with it. The build writes layers/targets.txt when it is configured: each
// target of src/ with its sources and the project targets it links.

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

//! A row of the layer table: the folders below src/ that hold the target's sources, and the
//! libraries it uses directly.
struct Layer
{
    std::vector<std::string> folders;
    std::vector<std::string> uses;
};
using Table = std::map<std::string, Layer>;

//! What ARCHITECTURE.md states about the layers, and what is wrong with how it states it.
struct Architecture
{
    Table table;
    std::string drawing;
    std::vector<std::string> problems;
};

const std::string kTableHeader = "| Library or program | Folder | Uses | What it holds |";
const std::string kDrawingHeading = "## The layers";

//! The names in backticks of a table cell, in order.
std::vector<std::string> quoted(const std::string& cell)
{
    static const std::regex name("`([^`]+)`");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(cell.begin(), cell.end(), name); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

//! The cells of a table row "| a | b | c |".
std::vector<std::string> cells(const std::string& row)
{
    std::vector<std::string> out;
    std::istringstream in(row.substr(1));
    std::string cell;
    while (std::getline(in, cell, '|'))
        out.push_back(cell);
    return out;
}

//! Reads the layer table (the rows under kTableHeader) and the drawing (the first fenced block
//! under kDrawingHeading).
Architecture readArchitecture(std::istream& in)
{
    Architecture doc;
    bool inTable = false, underHeading = false, inDrawing = false, drawn = false, tableFound = false;
    std::string line;
    while (std::getline(in, line)) {
        if (inDrawing) {
            if (line.rfind("```", 0) == 0) {
                inDrawing = false;
                drawn = true;
            } else {
                doc.drawing += line + '\n';
            }
            continue;
        }
        if (line.rfind("## ", 0) == 0)
            underHeading = line == kDrawingHeading;
        if (underHeading && !drawn && line.rfind("```", 0) == 0) {
            inDrawing = true;
            continue;
        }
        if (line == kTableHeader) {
            tableFound = inTable = true;
            std::getline(in, line); // |---|---|
            continue;
        }
        if (!inTable)
            continue;
        if (line.rfind('|', 0) != 0) {
            inTable = false;
            continue;
        }
        const std::vector<std::string> row = cells(line);
        const std::vector<std::string> names = row.empty() ? std::vector<std::string>() : quoted(row[0]);
        if (row.size() < 4 || names.size() != 1) {
            doc.problems.push_back("the row \"" + line + "\" names no one target in four cells");
            continue;
        }
        if (doc.table.count(names[0]) != 0) {
            doc.problems.push_back(names[0] + " has two rows");
            continue;
        }
        doc.table[names[0]] = Layer{quoted(row[1]), quoted(row[2])};
    }
    if (!tableFound)
        doc.problems.push_back("no table headed " + kTableHeader);
    if (!drawn)
        doc.problems.push_back("no drawing under " + kDrawingHeading);
    for (const auto& [name, layer] : doc.table)
        for (const std::string& used : layer.uses)
            if (doc.table.count(used) == 0)
                doc.problems.push_back(name + " uses " + used + ", which has no row");
    return doc;
}

//! Everything a target may use: what it uses directly and, in turn, what those may use.
std::set<std::string> allowed(const Table& table, const std::string& target)
{
    std::set<std::string> out;
    std::vector<std::string> todo = {target};
    while (!todo.empty()) {
        const std::string next = todo.back();
        todo.pop_back();
        const auto it = table.find(next);
        if (it == table.end())
            continue;
        for (const std::string& used : it->second.uses)
            if (out.insert(used).second)
                todo.push_back(used);
    }
    return out;
}

//! Where the drawing disagrees with the table: a row drawn nowhere or twice, a library that uses
//! one drawn beside or above it. A name is drawn without "fluvo_"; a target is drawn below
//! another on a lower line, or on the same line to the right of a ">".
std::vector<std::string> drawingProblems(const Table& table, const std::string& drawing)
{
    struct Place
    {
        int line, step;
        bool operator<(const Place& other) const
        {
            return line > other.line || (line == other.line && step > other.step);
        }
    };
    std::map<std::string, std::vector<Place>> places;
    static const std::regex token(R"([A-Za-z0-9_]+|>)");
    std::istringstream in(drawing);
    std::string line;
    for (int number = 0; std::getline(in, line); ++number) {
        int step = 0;
        for (auto it = std::sregex_iterator(line.begin(), line.end(), token); it != std::sregex_iterator();
             ++it) {
            const std::string word = it->str();
            if (word == ">")
                ++step;
            else if (table.count("fluvo_" + word) != 0)
                places["fluvo_" + word].push_back({number, step});
            else if (table.count(word) != 0)
                places[word].push_back({number, step});
        }
    }
    std::vector<std::string> out;
    for (const auto& [name, layer] : table) {
        if (places[name].size() != 1) {
            out.push_back(name + " is drawn " + std::to_string(places[name].size()) + " times");
            continue;
        }
        for (const std::string& used : layer.uses)
            if (places[used].size() == 1 && !(places[used][0] < places[name][0]))
                out.push_back(name + " uses " + used + ", which is not drawn below it");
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

//! Where the table and the build disagree: a target without a row, a row of no target, a source
//! outside its row's folders, a library that uses itself through others.
std::vector<std::string> tableAndBuildDiffer(const Targets& targets, const fs::path& src, const Table& table)
{
    std::vector<std::string> out;
    for (const auto& [name, target] : targets) {
        const auto row = table.find(name);
        if (row == table.end()) {
            out.push_back(name + " has no row in the table");
            continue;
        }
        for (const fs::path& source : target.sources) {
            bool inFolder = false;
            for (const std::string& folder : row->second.folders) {
                const fs::path relative = source.lexically_relative(src / folder);
                inFolder = inFolder || (!relative.empty() && *relative.begin() != "..");
            }
            if (!inFolder)
                out.push_back(name + " lists " + source.lexically_relative(src).string() +
                              ", outside its folders");
        }
    }
    for (const auto& [name, layer] : table) {
        if (targets.count(name) == 0)
            out.push_back(name + " has a row but is not built");
        if (allowed(table, name).count(name) != 0)
            out.push_back(name + " uses itself through others");
    }
    return out;
}

//! The includes of every target's sources that its layer may not use, one line each. An include
//! is found as the compiler finds it: beside the including file first (a relative path), then
//! below src/.
std::vector<std::string> forbiddenIncludes(const Targets& targets, const fs::path& src, const Table& table)
{
    std::map<fs::path, std::string> owner;
    for (const auto& [name, target] : targets)
        for (const fs::path& source : target.sources)
            owner.emplace(source, name);

    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> out;
    for (const auto& [name, target] : targets) {
        const std::set<std::string> may = allowed(table, name);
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
std::vector<std::string> forbiddenLinks(const Targets& targets, const Table& table)
{
    std::vector<std::string> out;
    for (const auto& [name, target] : targets) {
        const std::set<std::string> may = allowed(table, name);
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

//! The real build and the real ARCHITECTURE.md.
class Layers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::ifstream manifest(FLUVO_LAYER_MANIFEST);
        ASSERT_TRUE(manifest) << FLUVO_LAYER_MANIFEST;
        targets = readManifest(manifest);
        ASSERT_GT(targets.size(), 20u);
        std::ifstream document(FLUVO_ARCHITECTURE_DOCUMENT);
        ASSERT_TRUE(document) << FLUVO_ARCHITECTURE_DOCUMENT;
        architecture = readArchitecture(document);
    }
    Targets targets;
    Architecture architecture;
    const fs::path src = fs::path(FLUVO_SOURCE_ROOT).lexically_normal();
};

TEST_F(Layers, TheDocumentStatesEachTargetOnceAndDrawsItWhereItsRowPutsIt)
{
    EXPECT_EQ(lines(architecture.problems), "");
    EXPECT_EQ(lines(tableAndBuildDiffer(targets, src, architecture.table)), "")
        << "each library and program of src/ has one row in ARCHITECTURE.md's layer table";
    EXPECT_EQ(lines(drawingProblems(architecture.table, architecture.drawing)), "");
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
    ASSERT_GT(architecture.table.size(), 20u);
    EXPECT_EQ(lines(forbiddenIncludes(targets, src, architecture.table)), "");
    EXPECT_EQ(lines(forbiddenLinks(targets, architecture.table)), "");
}

// A small document in the form of ARCHITECTURE.md: the shell above a window library above the
// results.
const std::string kSmallDocument =
    "# Architecture\n"
    "## The layers\n"
    "```\n"
    "Fluvo   shell\n"
    "        views_tables\n"
    "        results > platform_std\n"
    "```\n"
    "| Library or program | Folder | Uses | What it holds |\n"
    "|---|---|---|---|\n"
    "| `fluvo_platform_std` | `platform/core` | — | numbers |\n"
    "| `fluvo_results` | `results` | `fluvo_platform_std` | result sets |\n"
    "| `fluvo_views_tables` | `views/tables` | `fluvo_results` | the tables |\n"
    "| `fluvo_shell` | `shell` | `fluvo_views_tables` | main window |\n"
    "\n"
    "## How the build keeps it\n"
    "```\n"
    "shell\n"
    "```\n";

Architecture read(const std::string& text)
{
    std::istringstream in(text);
    return readArchitecture(in);
}

TEST(LayersCheck, ReadsTheTableAndTheDrawing)
{
    const Architecture doc = read(kSmallDocument);
    EXPECT_EQ(lines(doc.problems), "");
    ASSERT_EQ(doc.table.size(), 4u);
    EXPECT_EQ(doc.table.at("fluvo_shell").uses, std::vector<std::string>{"fluvo_views_tables"});
    EXPECT_EQ(doc.table.at("fluvo_views_tables").folders, std::vector<std::string>{"views/tables"});
    EXPECT_TRUE(doc.table.at("fluvo_platform_std").uses.empty());
    EXPECT_EQ(allowed(doc.table, "fluvo_shell"),
              (std::set<std::string>{"fluvo_views_tables", "fluvo_results", "fluvo_platform_std"}));
    EXPECT_EQ(lines(drawingProblems(doc.table, doc.drawing)), "");
}

TEST(LayersCheck, FindsATableOrDrawingThatDisagrees)
{
    // A second row of the results, a use of a library with no row, a window library drawn beside
    // the one it uses, one the drawing leaves out and a row that names no target.
    const Architecture doc = read("## The layers\n"
                                  "```\n"
                                  "shell\n"
                                  "views_tables, results\n"
                                  "```\n"
                                  "| Library or program | Folder | Uses | What it holds |\n"
                                  "|---|---|---|---|\n"
                                  "| `fluvo_results` | `results` | — | result sets |\n"
                                  "| `fluvo_results` | `results` | — | again |\n"
                                  "| `fluvo_views_tables` | `views/tables` | `fluvo_results` | the tables |\n"
                                  "| `fluvo_shell` | `shell` | `fluvo_views_tables`, `fluvo_session` | |\n"
                                  "| `fluvo_cd_ui` | `cd/ui` | `fluvo_results` | the grid |\n"
                                  "| results | `results` | — | |\n");
    EXPECT_EQ(lines(doc.problems),
              "fluvo_results has two rows\n"
              "the row \"| results | `results` | — | |\" names no one target in four cells\n"
              "fluvo_shell uses fluvo_session, which has no row\n");
    EXPECT_EQ(lines(drawingProblems(doc.table, doc.drawing)),
              "fluvo_cd_ui is drawn 0 times\n"
              "fluvo_views_tables uses fluvo_results, which is not drawn below it\n");
    EXPECT_EQ(lines(read("# Architecture\n").problems),
              "no table headed " + kTableHeader + "\nno drawing under " + kDrawingHeading + "\n");
}

TEST(LayersCheck, FindsATargetWithoutRowARowWithoutTargetAndASourceOutsideItsFolders)
{
    const Architecture doc = read(kSmallDocument);
    const fs::path src = "/fluvo/src";
    std::istringstream manifest("target fluvo_results\n"
                                "source fluvo_results /fluvo/src/results/Results.cpp\n"
                                "source fluvo_results /fluvo/src/results/deeper/Stats.cpp\n"
                                "source fluvo_results /fluvo/src/resultsets/Sets.cpp\n"
                                "target fluvo_views_tables\n"
                                "target fluvo_shell\n"
                                "target fluvo_views_charts\n");
    EXPECT_EQ(lines(tableAndBuildDiffer(readManifest(manifest), src, doc.table)),
              "fluvo_results lists resultsets/Sets.cpp, outside its folders\n"
              "fluvo_views_charts has no row in the table\n"
              "fluvo_platform_std has a row but is not built\n");

    Table cycle = doc.table;
    cycle["fluvo_platform_std"].uses.push_back("fluvo_shell");
    std::istringstream none("");
    EXPECT_NE(lines(tableAndBuildDiffer(readManifest(none), src, cycle))
                  .find("fluvo_shell uses itself through others"),
              std::string::npos);
}

TEST(LayersCheck, FindsAnUpwardIncludeHoweverItIsSpelled)
{
    // A window library that reaches into the shell by its path and by a relative one, and a
    // header that no target lists.
    const Table table = read(kSmallDocument).table;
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
        lines(forbiddenIncludes(targets, src, table)),
        "views/tables/Table.cpp includes shell/MainWindow.h of fluvo_shell, which fluvo_views_tables may "
        "not use\n"
        "views/tables/Table.cpp includes ../../shell/MainWindow.h of fluvo_shell, which fluvo_views_tables "
        "may not use\n"
        "views/tables/Table.cpp includes Stray.h, which no target lists\n");
    EXPECT_EQ(lines(forbiddenLinks(targets, table)),
              "fluvo_views_tables links fluvo_shell, which it may not use\n");
    // The shell itself may use the window.
    EXPECT_TRUE(allowed(table, "fluvo_shell").count("fluvo_views_tables"));
    fs::remove_all(root);
}

} // namespace
