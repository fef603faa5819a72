#pragma once
// A main window with the selection commands installed, on a copy of the built database (with the
// shipped climate file beside it) in the fixture's temporary program folder.

#include "shell/ShellFixture.h"

#include "platform/ui/Modal.h"
#include "StockFiles.h"
#include "scenariodb/Database.h"
#include "selection/SelectionWindow.h"
#include "shell/commands/Commands.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace fluvo::shell::test {

class SelectionCommandsFixture : public ShellFixture
{
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(fluvo::test::copyStockFiles(dir.path()));
        session.strDatabasePath = databasePath();
    }

    QString databasePath() const { return QDir(dir.path()).filePath(QStringLiteral("fluvo.mdb")); }

    //! Loads the main window with the selection commands installed.
    MainWindow& loadMain()
    {
        MainWindow& w = load();
        session.strDatabasePath = databasePath();
        installSelectionCommands(w, session);
        return w;
    }

    //! Runs a main window command; `work` plays the user in the selection window it shows.
    void runWithSelection(const QString& command,
                          const std::function<void(selection::SelectionWindow&)>& work)
    {
        bool shown = false;
        platform::ScopedModalHandler handler([&](QDialog& d) {
            shown = true;
            auto* selection = qobject_cast<selection::SelectionWindow*>(&d);
            EXPECT_NE(selection, nullptr);
            if (selection != nullptr)
                work(*selection);
            return d.result();
        });
        window->runCommand(command);
        EXPECT_TRUE(shown) << command.toStdString();
    }
};

} // namespace fluvo::shell::test
