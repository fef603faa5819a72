#pragma once
// The record selection on a session of its own, over a copy of the built database (with the
// shipped climate file beside it) in a temporary program folder, with scripted dialogs, a settings
// store in that folder and a host that records what the window asks of the main window.

#include "RecordingHost.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Modal.h"
#include "platform/ui/Settings.h"
#include "selection/SelectionHost.h"
#include "selection/SelectionWindow.h"
#include "session/Session.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include "StockFiles.h"
#include "scenariodb/Database.h"

#include <gtest/gtest.h>

namespace fluvo::selection::test {

class SelectionFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::Settings::setStoreFolder(dir.path());
        session.programFolder = dir.path();
        ASSERT_TRUE(fluvo::test::copyStockFiles(dir.path()));
        session.strDatabasePath = databasePath();
    }

    QString databasePath() const { return QDir(dir.path()).filePath(QStringLiteral("fluvo.mdb")); }

    QTemporaryDir dir;
    platform::ScopedScriptedDialogs dialogs;
    state::Session session;
};

//! Records what the selection asks of the main window (tests of the window alone).
class RecordingHost : public Recording<SelectionHost>
{
public:
    void runSettingsIncompatible() override { calls << QStringLiteral("settings incompatible"); }
};

} // namespace fluvo::selection::test
