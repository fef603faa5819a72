#pragma once
// A main window on a session of its own, with scripted dialogs and a settings store in a
// temporary folder.

#include "session/Session.h"
#include "shell/MainWindow.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace fluvo::shell::test {

class ShellFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::Settings::setStoreFolder(dir.path());
        store = std::make_unique<platform::Settings>(state::kProgramTitle);
        session.programFolder = dir.path();
    }

    //! Builds and loads the main window (after the test has put preferences into the store).
    MainWindow& load()
    {
        window = std::make_unique<MainWindow>(session);
        window->setPreferencesStore(store.get());
        window->loadWindow(*store);
        return *window;
    }

    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;
    std::unique_ptr<platform::Settings> store;
    state::Session session;
    std::unique_ptr<MainWindow> window;
};

} // namespace fluvo::shell::test
