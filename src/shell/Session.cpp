/*
 * Keeps a session's scenario inputs and its loaded result sets, with crops and result sets keyed
 * by slot numbers from 1. SimpleResultSets puts each new set in slot 1 and moves the rest up; a
 * session creates one such list and three empty crop slots at construction.
 */
#include "shell/Session.h"

#include <QDir>

#include <algorithm>
#include <stdexcept>

namespace fluvo::shell {

void ScenarioInputs::createInputObjects()
{
    m_crops.clear();
    for (int slot = 1; slot <= 3; ++slot)
        addCrop(slot);
    m_drainage.clear();
    m_soil.clear();
    m_climate.clear();
}

void ScenarioInputs::addCrop(int slot)
{
    // A duplicate slot throws, which is why createInputObjects clears the map first.
    if (m_crops.count(slot) != 0)
        throw std::logic_error("crop slot already present");
    m_crops[slot] = {};
}

int ScenarioInputs::cropCount() const
{
    // Counts only crops with a name, so the empty slots made by createInputObjects count as zero.
    return static_cast<int>(std::count_if(m_crops.begin(), m_crops.end(),
                                          [](const auto& c) { return !c.second.name.isEmpty(); }));
}

void SimpleResultSets::add(const LoadedSet& set)
{
    std::map<int, LoadedSet> moved;
    // Slots {1, 2} move to {2, 3} and the new set takes 1.
    for (const auto& [slot, s] : m_slots)
        moved[slot + 1] = s;
    moved[1] = set;
    m_slots = std::move(moved);
}

int SimpleResultSets::count() const
{
    return static_cast<int>(std::count_if(m_slots.begin(), m_slots.end(),
                                          [](const auto& s) { return !s.second.fileName.isEmpty(); }));
}

LoadedSet SimpleResultSets::set(int slot) const
{
    const auto it = m_slots.find(slot);
    if (it == m_slots.end())
        throw std::out_of_range("no result set in this slot");
    return it->second;
}

void SimpleResultSets::remove(int slot)
{
    // Erases without renumbering, so a gap stays where the set was.
    m_slots.erase(slot);
}

void SimpleResultSets::swap(int target, int source)
{
    const auto it = m_slots.find(source);
    if (it == m_slots.end() || m_slots.count(target) != 0)
        throw std::logic_error("result sets cannot be moved between these slots");
    m_slots[target] = it->second;
    m_slots.erase(source);
}

Session::Session() : LoadedResults(std::make_unique<SimpleResultSets>())
{
    scenario.createInputObjects();
}

Session::~Session() = default;

bool Session::allInputsComplete() const
{
    return std::all_of(intInputStatus.begin(), intInputStatus.end(), [](int f) { return f == 1; });
}

QString Session::defaultDatabasePath() const
{
    return QDir(programFolder).filePath(QStringLiteral("fluvo.mdb"));
}

} // namespace fluvo::shell
