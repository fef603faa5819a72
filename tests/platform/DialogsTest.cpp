#include "platform/ui/Dialogs.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/Settings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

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

TEST(ScriptedDialogs, InputBoxesRecordTheirHelpButtonAndPressIt)
{
    ScopedScriptedDialogs scripted;
    QStringList helped;
    const HelpAction help = [&helped](QWidget*) { helped << QStringLiteral("help"); };
    scripted.queueInputHelp();
    scripted.queueInput(QStringLiteral("Delta"));
    EXPECT_EQ(dialogs().input(nullptr, "Name", "Save", {}, help), std::optional<QString>("Delta"));
    EXPECT_EQ(helped, QStringList{"help"}) << "the box stayed open for the name after Help";
    EXPECT_TRUE(scripted.shown().at(0).help);

    // A box without Help: pressing it is a script fault; the box takes the next input.
    scripted.queueInputHelp();
    scripted.queueInput(std::nullopt);
    EXPECT_EQ(dialogs().input(nullptr, "Name", "Save"), std::nullopt);
    EXPECT_FALSE(scripted.shown().at(1).help);
    EXPECT_EQ(scripted.unexpected(), 1);
    EXPECT_TRUE(scripted.allAnswersUsed());
}

//! The visible input box of the application, or none.
static QInputDialog* openInputBox()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QInputDialog*>(w); box != nullptr && box->isVisible())
            return box;
    return nullptr;
}

TEST(RealDialogs, TheInputBoxOffersHelpOnlyWithAHelpActionAndStaysOpenOverIt)
{
    QtDialogs real;
    // Without a help action: OK and Cancel only.
    QTimer::singleShot(0, [] {
        QInputDialog* box = openInputBox();
        ASSERT_NE(box, nullptr);
        auto* buttons = box->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        EXPECT_EQ(buttons->button(QDialogButtonBox::Help), nullptr);
        EXPECT_EQ(box->textValue(), "Old");
        box->reject();
    });
    EXPECT_EQ(real.input(nullptr, "Name", "Save", "Old", {}), std::nullopt);

    // With one: Help runs it over the box, which stays open and then takes the name.
    QWidget* helpOwner = nullptr;
    QInputDialog* shownBox = nullptr;
    const HelpAction help = [&helpOwner](QWidget* owner) { helpOwner = owner; };
    QTimer::singleShot(0, [&shownBox] {
        shownBox = openInputBox();
        ASSERT_NE(shownBox, nullptr);
        auto* buttons = shownBox->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QPushButton* helpButton = buttons->button(QDialogButtonBox::Help);
        ASSERT_NE(helpButton, nullptr);
        EXPECT_TRUE(helpButton->isVisible());
        helpButton->click();
        EXPECT_TRUE(shownBox->isVisible());
        shownBox->setTextValue(QStringLiteral("Delta"));
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(real.input(nullptr, "Name", "Save", {}, help), std::optional<QString>("Delta"));
    ASSERT_NE(shownBox, nullptr);
    EXPECT_EQ(helpOwner, shownBox);
}

// The name boxes of Define New and of saving a scenario show their whole title beside the window's
// icon and buttons, the longest ("New Drainage Scenario") too.
TEST(RealDialogs, TheInputBoxIsWideEnoughForItsTitle)
{
    QtDialogs real;
    for (const QString title : {"New Crop Type", "New Drainage Scenario", "New Soil Type",
                                "New Irrigation Plan", "Save Input Data"}) {
        int width = 0;
        QTimer::singleShot(0, [&width] {
            QInputDialog* box = openInputBox();
            ASSERT_NE(box, nullptr);
            width = box->width();
            box->reject();
        });
        EXPECT_EQ(real.input(nullptr, "Please enter a name", title, {}, {}), std::nullopt);
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GE(width, QFontMetrics(bold).horizontalAdvance(title) + 100) << title.toStdString();
    }
}

// A box whose text is short or empty (the run's method box of Metcalc) is still wide enough for
// its whole title beside the window's icon and buttons.
TEST(MessageBox, IsWideEnoughForItsTitle)
{
    const QString title = QStringLiteral("ETo by Penman-Monteith method");
    for (const QString& text : {QString(), QStringLiteral("Saved.")}) {
        const std::unique_ptr<QMessageBox> box =
            makeMessageBox(nullptr, text, title, Icon::None, Buttons::OkCancel, Answer::Ok);
        box->show();
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(title) + 100) << text.toStdString();
        EXPECT_EQ(box->text(), text);
        box->hide();
    }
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

TEST(SaveDialogs, TakeTheExtensionOfTheirFilter)
{
    const struct
    {
        const char* filter;
        const char* suffix;
    } cases[] = {
        {"Results Files (*.drr)", "drr"},
        {"CSV Files (*.csv);;All files (*)", "csv"},
        {"Drain spacing (*.spa *.csv)", "spa"},
        {"*.SUM", "SUM"},
        {"All files (*)", ""},
        {"All files (*.*)", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(filterSuffix(QString::fromLatin1(c.filter)), QString::fromLatin1(c.suffix)) << c.filter;

    FileRequest request;
    request.filter = QStringLiteral("Results Files (*.drr)");
    EXPECT_EQ(saveSuffix(request), QStringLiteral("drr"));
    request.defaultSuffix = QStringLiteral("cld");
    EXPECT_EQ(saveSuffix(request), QStringLiteral("cld"));
}

TEST(SaveDialogs, AddTheExtensionOnlyToANameWithout)
{
    const struct
    {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/tmp/run1", "/tmp/run1.drr"},
        {"/tmp/run1.drr", "/tmp/run1.drr"},
        {"/tmp/run1.txt", "/tmp/run1.txt"},
        {"/tmp/old.folder/run1", "/tmp/old.folder/run1.drr"},
        {"C:\\results.d\\run1", "C:\\results.d\\run1.drr"},
        {"/tmp/", "/tmp/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withSuffix(QString::fromLatin1(c.path), QStringLiteral("drr")),
                  QString::fromLatin1(c.expected))
            << c.path;
    EXPECT_EQ(withSuffix(QStringLiteral("/tmp/run1"), QString()), QStringLiteral("/tmp/run1"));
}

TEST(SaveDialogs, ScriptedNamesGetTheExtensionAsTheRealDialogGives)
{
    ScopedScriptedDialogs scripted;
    scripted.queueFileName(QStringLiteral("/tmp/run1"));
    scripted.queueFileName(QStringLiteral("/tmp/run2"));
    FileRequest save;
    save.filter = QStringLiteral("Results Files (*.drr)");
    EXPECT_EQ(dialogs().saveFileName(nullptr, save), QStringLiteral("/tmp/run1.drr"));
    // Opening a file takes the name as it is.
    EXPECT_EQ(dialogs().openFileName(nullptr, save), QStringLiteral("/tmp/run2"));
}

TEST(SaveDialogs, TheRealDialogAddsTheFilterExtensionToATypedName)
{
    QTemporaryDir dir;
    FileRequest request;
    request.directory = dir.path();
    request.filter = QStringLiteral("Results Files (*.drr)");
    // Types a name without extension into the open dialog and accepts it.
    QTimer::singleShot(0, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog || !dialog->isVisible())
                continue;
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("run1"));
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
            return;
        }
        FAIL() << "no file dialog open";
    });
    QtDialogs real;
    EXPECT_EQ(real.saveFileName(nullptr, request), QDir(dir.path()).filePath(QStringLiteral("run1.drr")));
}

// Saving over a file asks first, in a box titled with the dialog's caption and wide enough to show
// it whole beside the window's icon and buttons; a new name or a dialog told not to ask takes the
// name at once.
TEST(SaveDialogs, AskBeforeReplacingAFileInABoxWideEnoughForTheirCaption)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("run1.drr"));
    {
        QFile f(existing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FileRequest request;
    request.caption = QStringLiteral("Select File Name and Location for Analysis Results");
    request.directory = dir.path();
    request.filter = QStringLiteral("Results Files (*.drr)");

    const struct
    {
        const char* typed;  //!< the name in the dialog's name box
        bool prompt;        //!< the request's overwritePrompt
        bool asked;         //!< a replace question comes
        Answer answer;      //!< its answer
        const char* chosen; //!< the file the dialog gives; empty: it stays open
    } cases[] = {
        {"run1.drr", true, true, Answer::No, ""},           // kept: the user chooses again
        {"run1.drr", true, true, Answer::Yes, "run1.drr"},  // replaced
        {"run1", true, true, Answer::Yes, "run1.drr"},      // the extension is added before the check
        {"run2", true, false, Answer::No, "run2.drr"},      // a new file
        {"run1.drr", false, false, Answer::No, "run1.drr"}, // the caller asks itself
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.typed) + (c.prompt ? "" : " unprompted");
        ScopedScriptedDialogs scripted;
        if (c.asked)
            scripted.queueAnswer(c.answer);
        request.overwritePrompt = c.prompt;
        const std::unique_ptr<QFileDialog> dialog = makeSaveDialog(nullptr, request);
        dialog->selectFile(QString::fromLatin1(c.typed));
        QStringList chosen;
        QObject::connect(dialog.get(), &QFileDialog::fileSelected,
                         [&chosen](const QString& f) { chosen << f; });
        // Qt's own question would wait for a user: the first turn of its loop fails the case.
        QTimer qtQuestion;
        qtQuestion.setSingleShot(true);
        QObject::connect(&qtQuestion, &QTimer::timeout, [&name] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << name << ": the dialog asked in a box of its own";
                box->reject();
            }
        });
        qtQuestion.start(0);
        static_cast<QDialog*>(dialog.get())->accept(); // as the Save button does

        EXPECT_TRUE(scripted.allAnswersUsed()) << name;
        EXPECT_EQ(scripted.unexpected(), 0) << name;
        ASSERT_EQ(scripted.shown().size(), c.asked ? 1 : 0) << name;
        if (*c.chosen) {
            EXPECT_EQ(chosen, QStringList{dir.filePath(QString::fromLatin1(c.chosen))}) << name;
        } else {
            EXPECT_TRUE(chosen.isEmpty()) << name;
        }
        if (!c.asked)
            continue;
        const ScriptedDialogs::Shown& question = scripted.shown().at(0);
        EXPECT_EQ(question.text, "run1.drr already exists.\nDo you want to replace it?") << name;
        EXPECT_EQ(question.title, request.caption) << name;
        EXPECT_EQ(question.icon, Icon::Warning) << name;
        EXPECT_EQ(question.buttons, Buttons::YesNo) << name;
        EXPECT_EQ(question.parent, dialog.get()) << name;
        // The box the program shows for it.
        const std::unique_ptr<QMessageBox> box = makeMessageBox(nullptr, question.text, question.title,
                                                                question.icon, question.buttons, Answer::No);
        box->show();
        QFont bold = QApplication::font();
        bold.setBold(true);
        EXPECT_GE(box->width(), QFontMetrics(bold).horizontalAdvance(request.caption) + 100) << name;
        box->hide();
    }
}

TEST(GuardedApplication, AnExceptionOutOfAHandlerIsShownAndTheProgramGoesOn)
{
    fluvo::platform::ScopedScriptedDialogs dialogs;
    EXPECT_TRUE(fluvo::platform::deliverGuarded([] { return true; }));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(fluvo::platform::deliverGuarded([]() -> bool { throw std::overflow_error("Overflow"); }));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("(Overflow)")))
        << dialogs.shown()[0].text.toStdString();
    EXPECT_EQ(dialogs.shown()[0].icon, fluvo::platform::Icon::Critical);
    EXPECT_FALSE(fluvo::platform::deliverGuarded([]() -> bool { throw 42; }));
    EXPECT_EQ(dialogs.shown().size(), 2);
}
