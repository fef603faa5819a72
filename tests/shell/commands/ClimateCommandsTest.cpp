// The main window's climate command: the climate file window, a climate file loaded in it, and
// the input-status grid once the window is closed.

#include "climateimport/ClimateWindows.h"

#include "localise/StringTable.h"
#include "model/io/ClimateFile.h"
#include "platform/ui/Modal.h"
#include "shell/InputStatusGrid.h"
#include "shell/ShellFixture.h"
#include "shell/commands/Commands.h"

#include <QAction>
#include <QPushButton>
#include <QTest>

namespace fluvo::shell::test {
namespace {

class ClimateCommandTest : public ShellFixture
{
};

TEST_F(ClimateCommandTest, ClosingWithALoadedFileMarksTheClimateInput)
{
    load();
    installClimateCommands(*window, session);
    const QString cld = QDir(dir.path()).filePath("maricopa.cld");
    ASSERT_TRUE(model::io::writeClimateFile(
        cld, model::Climate::fromValues(37622, {1.5f, 2.7f}, {0.0f, 11.0f}, "Maricopa")));
    EXPECT_EQ(session.intInputStatus[2], 0);

    int shown = 0;
    // For as long as modal lives, every dialog the command would run modally comes here, and the
    // handler's return value stands for that dialog's result.
    platform::ScopedModalHandler modal([&](QDialog& d) {
        auto* climate = qobject_cast<climateimport::ClimateWindow*>(&d);
        EXPECT_NE(climate, nullptr);
        if (climate) {
            ++shown;
            // Help goes to the program's help, which tells that there is none.
            for (QAction* a : climate->findChildren<QAction*>())
                if (a->text() == localise::numberedString(125))
                    a->trigger();
            EXPECT_EQ(dialogs.texts(),
                      QStringList{QStringLiteral(
                          "Unable to display Help contents. There is no help associated with this project")});
            // The name is queued before the click so the file dialog that the new-file button
            // opens takes it.
            dialogs.queueFileName(cld);
            QTest::mouseClick(climate->newFileButton(), Qt::LeftButton);
            QTest::mouseClick(climate->closeButton(), Qt::LeftButton);
        }
        return d.result();
    });
    window->runCommand(QStringLiteral("mnuEditClimate"));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(session.intInputStatus[2], 1);
    EXPECT_EQ(QString::fromStdString(session.scenario.ClimateData.FileName()), cld);
    bool listed = false;
    // Every cell of the grid is searched, so the check holds wherever the grid places the file
    // name.
    for (int row = 0; row < InputStatusModel::kRows; ++row)
        for (int column = 0; column < InputStatusModel::kColumns; ++column)
            listed = listed || window->statusGrid()->statusModel().text(row, column).contains("maricopa.cld");
    EXPECT_TRUE(listed);
    EXPECT_EQ(dialogs.unexpected(), 0);
    // The help message is the only message of the whole command, so loading the file and closing
    // the window add none.
    EXPECT_EQ(dialogs.texts().size(), 1);
}

} // namespace
} // namespace fluvo::shell::test
