// Help of Fluvo's windows: the box that says there is no help file, whose title and icon follow
// the window that asked, and the record of the topics asked for.

#include "localise/Help.h"

#include "platform/ui/Dialogs.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace fluvo::localise;
using fluvo::platform::Icon;
using fluvo::platform::ScopedScriptedDialogs;

namespace {

const QString kNoHelp =
    QStringLiteral("Unable to display Help contents. There is no help associated with this project");

// Five calls give five boxes in call order. A window with its own caption lends that caption and
// the information icon. The window marked as the program's main window, and a window with an empty
// caption, both fall back to the program's title with no icon.
TEST(Help, AWindowSaysSoUnderItsCaptionAndTheMainWindowUnderTheProgramsTitle)
{
    ScopedScriptedDialogs dialogs;
    HelpRecorder recorder;
    QDialog editor;
    editor.setWindowTitle(QStringLiteral("Soil Data Entry Form"));
    // The button's request takes its caption from the dialog around it, yet the recorder keeps the
    // button itself as the asking window.
    QPushButton picture(&editor); // a help picture inside the window asks for the window
    QMainWindow main;
    main.setWindowTitle(QStringLiteral("Fluvo - (Maricopa)"));
    // With this property set, the main window's caption, project name in brackets and all, gives
    // way to the plain program title.
    main.setProperty(kProgramHelpProperty, true);
    QDialog untitled;

    showHelpContents(&editor);
    showHelpTopic(&picture, 1052);
    showHelpSearch(&main);
    showHelpTopic(&main, 4001);
    showHelpContents(&untitled);

    struct Expected
    {
        QString title;
        Icon icon;
    };
    const Expected expected[] = {{QStringLiteral("Soil Data Entry Form"), Icon::Information},
                                 {QStringLiteral("Soil Data Entry Form"), Icon::Information},
                                 {QStringLiteral("Fluvo"), Icon::None},
                                 {QStringLiteral("Fluvo"), Icon::None},
                                 {QStringLiteral("Fluvo"), Icon::None}};
    ASSERT_EQ(dialogs.shown().size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(dialogs.shown().at(i).text, kNoHelp) << i;
        EXPECT_EQ(dialogs.shown().at(i).title, expected[i].title) << i;
        EXPECT_EQ(dialogs.shown().at(i).icon, expected[i].icon) << i;
    }
    // Contents and search are recorded as the kHelpContents and kHelpSearch codes, in order among
    // the numbered topics.
    EXPECT_EQ(recorder.topics(), (QList<int>{kHelpContents, 1052, kHelpSearch, 4001, kHelpContents}));
    EXPECT_EQ(recorder.requests().at(1).window, &picture);
}

TEST(Help, AnInputBoxsHelpButtonShowsTheTopicOverTheBoxAsTheWindowsHelp)
{
    ScopedScriptedDialogs dialogs;
    QDialog selection;
    selection.setWindowTitle(QStringLiteral("Select Soil Type"));
    // A press of the input box's help button is queued ahead of the typed answer. The help box
    // therefore shows while the input is still open, and "Loam" still comes back afterwards.
    dialogs.queueInputHelp();
    dialogs.queueInput(QStringLiteral("Loam"));
    HelpRecorder recorder;
    EXPECT_EQ(dialogs.input(&selection, QStringLiteral("Please enter a name for this soil type"),
                            QStringLiteral("New Soil Type"), {}, helpButton(&selection, 1092)),
              std::optional<QString>(QStringLiteral("Loam")));
    // The input box itself is the first shown entry. The help box is the second, and it takes the
    // caption of the window handed to helpButton.
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(1).text, kNoHelp);
    EXPECT_EQ(dialogs.shown().at(1).title, QStringLiteral("Select Soil Type"));
    EXPECT_EQ(recorder.topics(), QList<int>{1092});
}

TEST(Help, TheMenuItemsAskForTheContentsAndTheTopicAndRecordersNest)
{
    ScopedScriptedDialogs dialogs;
    QMainWindow chart;
    chart.setWindowTitle(QStringLiteral("Chart"));
    QMenu help;
    addHelpItems(&help, &chart, QStringLiteral("Help - Charts"), 1195);
    ASSERT_EQ(help.actions().size(), 2);
    EXPECT_EQ(help.actions().at(0)->text(), QStringLiteral("&Contents"));
    EXPECT_EQ(help.actions().at(1)->text(), QStringLiteral("Help - Charts"));
    HelpRecorder outer;
    help.actions().at(1)->trigger();
    {
        // While the inner recorder lives, it alone takes the requests. The outer one only sees the
        // two topic triggers around it.
        HelpRecorder inner;
        help.actions().at(0)->trigger();
        EXPECT_EQ(inner.topics(), QList<int>{kHelpContents});
    }
    help.actions().at(1)->trigger();
    EXPECT_EQ(outer.topics(), (QList<int>{1195, 1195})) << "the inner recorder had the contents";
    // Each trigger shows its own box, whichever recorder took the request.
    EXPECT_EQ(dialogs.texts(), (QStringList{kNoHelp, kNoHelp, kNoHelp}));
}

} // namespace
