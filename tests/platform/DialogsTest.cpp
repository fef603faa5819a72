#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace fluvo::platform;

TEST(ScriptedDialogs, AnswersInOrderAndRecords)
{
    ScopedScriptedDialogs scripted;
    scripted.queueAnswer(Answer::No);
    scripted.queueInput(QStringLiteral("Run 1"));
    scripted.queueFileName(QStringLiteral("/tmp/x.drr"));

    dialogs().inform(nullptr, "Saved", "Fluvo");
    EXPECT_FALSE(dialogs().askYesNo(nullptr, "Delete?", "Fluvo"));
    EXPECT_EQ(dialogs().input(nullptr, "Name", "Fluvo"), std::optional<QString>("Run 1"));
    EXPECT_EQ(dialogs().saveFileName(nullptr, {}), QStringLiteral("/tmp/x.drr"));
    EXPECT_TRUE(scripted.allAnswersUsed());
    EXPECT_EQ(scripted.unexpected(), 0);
    EXPECT_EQ(scripted.texts(), (QStringList{"Saved", "Delete?", "Name"}));

    // An unscripted question is answered as a cancelled window and counted.
    EXPECT_EQ(dialogs().message(nullptr, "Again?", "", Icon::Question, Buttons::YesNoCancel), Answer::Cancel);
    EXPECT_EQ(dialogs().openFileName(nullptr, {}), QString());
    EXPECT_EQ(scripted.unexpected(), 2);
}

TEST(Settings, KeepsValuesInTheSettingsSection)
{
    QTemporaryDir dir;
    Settings::setStoreFolder(dir.path());
    {
        Settings s(QStringLiteral("FluvoTest"));
        EXPECT_EQ(s.value("Language", 0).toInt(), 0);
        s.setValue("Language", 3000);
        s.sync();
    }
    Settings again(QStringLiteral("FluvoTest"));
    EXPECT_EQ(again.value("Language", 0).toInt(), 3000);
}
