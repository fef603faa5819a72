#pragma once
// A host that records what the record selection and its scenario loader ask of the main window,
// one line a call ("update 96 1", "remove -1 6", ...), for the tests of the window alone and of
// the loader without a window.

#include "selection/ScenarioLoader.h"
#include "session/Session.h"

#include <QStringList>

namespace fluvo::selection::test {

template <class Host> class Recording : public Host
{
public:
    void resetInputStatus() override { calls << QStringLiteral("reset"); }
    void updateInputStatus(scenariodb::RecordKind kind, bool loaded) override
    {
        calls << QStringLiteral("update %1 %2").arg(scenariodb::kindNumber(kind)).arg(loaded);
        if (flags == nullptr)
            return;
        // The completeness flags as the main window's grid keeps them.
        using scenariodb::RecordKind;
        const int flag = kind == RecordKind::SoilTypes           ? 0
                         : kind == RecordKind::DrainageScenarios ? 1
                         : kind == RecordKind::Climate           ? 2
                                                                 : 2 + flags->intCropNumber;
        flags->intInputStatus[static_cast<std::size_t>(flag)] = loaded ? 1 : 0;
    }
    void setDrainageMode(bool on) override { calls << QStringLiteral("drainage %1").arg(on); }
    void setIrrigationMode(bool on) override { calls << QStringLiteral("irrigation %1").arg(on); }
    void editStatusRemove(int from, int to) override
    {
        calls << QStringLiteral("remove %1 %2").arg(from).arg(to);
    }
    void scenarioOpened(const QString& name) override { calls << QStringLiteral("opened ") + name; }
    void showRunSettingsStatus(bool set, bool complete) override
    {
        calls << QStringLiteral("settings %1 %2").arg(set).arg(complete);
    }
    void setFourthCropCommands(bool crop, bool plan) override
    {
        calls << QStringLiteral("fourth %1 %2").arg(crop).arg(plan);
    }

    QStringList calls;
    //! The session whose completeness flags the host keeps; none keeps none.
    state::Session* flags = nullptr;
};

} // namespace fluvo::selection::test
