#pragma once
// What a benchmark of the main window has around it: the application, a settings store in a
// folder of its own, dialogs that a script answers and the session the window works on.

#include "BenchApplication.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"
#include "session/Session.h"
#include "shell/MainWindow.h"

#include <QTemporaryDir>

namespace fluvo::bench {

//! The application and the folder of the settings store, made before the store reads it.
struct StoreFolder
{
    StoreFolder()
    {
        application();
        platform::Settings::setStoreFolder(dir.path());
    }
    QTemporaryDir dir;
};

struct MainWindowBench : StoreFolder
{
    platform::Settings store{state::kProgramTitle};
    platform::ScopedScriptedDialogs dialogs;
    state::Session session;

    //! The window takes its preferences and its place from the store, as at start-up.
    void loadWindow(shell::MainWindow& window)
    {
        window.setPreferencesStore(&store);
        window.loadWindow(store);
    }
};

} // namespace fluvo::bench
