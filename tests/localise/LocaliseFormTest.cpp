/*
 * Checks that LocaliseForm replaces texts held as string numbers with texts from a string table,
 * looking up each held number plus a language offset. The numbers sit in the kStringIdProperty
 * tag, in tool tips, in menu titles and action texts, and in tags set by setTabStringId,
 * setHeaderStringId and setStringId. Each test builds a window or small form afresh, localises it
 * once and reads back what a user would see. The offset cases show which kinds of control accept a
 * number of 0 or below, and the last test pins down which held values heldNumber accepts as
 * numbers.
 */
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"

#include <QAction>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace fluvo::localise;

namespace {

//! A main window laid out as the program designs its windows: numbers where the texts go.
struct DesignedWindow
{
    // The window owns every widget, menu and action below through Qt's parent tree; the pointers
    // are only kept to read texts back after localising.
    QMainWindow window;
    QLabel* version = nullptr;
    QLabel* untagged = nullptr;
    QPushButton* cancel = nullptr;
    QLabel* noTip = nullptr;
    QAction* toolbarItem = nullptr;
    QMenu* scenarios = nullptr;
    QMenu* view = nullptr;
    QToolBar* toolbar = nullptr;

    DesignedWindow()
    {
        window.setWindowTitle(QStringLiteral("Fluvo"));
        // The window is tagged with "0", but the first test expects its title unchanged because
        // the built-in table has no string 0.
        window.setProperty(kStringIdProperty, QStringLiteral("0"));

        auto* central = new QWidget(&window);
        auto* layout = new QVBoxLayout(central);
        version = new QLabel(QStringLiteral("Label1"), central);
        version->setProperty(kStringIdProperty, QStringLiteral("401"));
        untagged = new QLabel(QStringLiteral("Design caption"), central);
        // An empty tag is not a number, so this label keeps its design caption.
        untagged->setProperty(kStringIdProperty, QString());
        cancel = new QPushButton(QStringLiteral("Command1"), central);
        cancel->setProperty(kStringIdProperty, QStringLiteral("305"));
        // The tool tip holds a number of its own, apart from the caption's tag, and is replaced on
        // its own.
        cancel->setToolTip(QStringLiteral("3400"));
        // Neither tagged nor tipped, so its tool tip must stay empty and not borrow another
        // control's.
        noTip = new QLabel(QStringLiteral("Label2"), central);
        for (QWidget* w : {static_cast<QWidget*>(version), static_cast<QWidget*>(untagged),
                           static_cast<QWidget*>(cancel), static_cast<QWidget*>(noTip)})
            layout->addWidget(w);
        window.setCentralWidget(central);

        // Menu titles and action texts hold the number as their text, with no tag: "Scenarios" is
        // not a number and stays, while "317" is looked up.
        scenarios = window.menuBar()->addMenu(QStringLiteral("Scenarios"));
        scenarios->addAction(QStringLiteral("Open Scenario"));
        scenarios->addSeparator();
        view = window.menuBar()->addMenu(QStringLiteral("317"));
        toolbarItem = view->addAction(QStringLiteral("183"));

        toolbar = window.addToolBar(QStringLiteral("tbToolBar"));
        // Eighteen buttons whose tool tips hold the numbers 3411 to 3428 in order and whose
        // captions are plain text.
        for (int tip = 3411; tip <= 3428; ++tip) {
            QAction* button = toolbar->addAction(QStringLiteral("Button %1").arg(tip));
            button->setToolTip(QString::number(tip));
        }
    }
};

} // namespace

TEST(LocaliseForm, ReplacesNumbersOfTheDesignedWindow)
{
    DesignedWindow d;
    // Offset 0 is the built-in language, so a held 401 loads entry 401.
    LocaliseForm(&d.window, StringTable::builtIn(), 0);

    EXPECT_EQ(d.version->text(), QStringLiteral("Version"));
    EXPECT_EQ(d.untagged->text(), QStringLiteral("Design caption"));
    EXPECT_EQ(d.cancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(d.cancel->toolTip(), QStringLiteral("Start/Continue Model Run"));
    EXPECT_EQ(d.noTip->toolTip(), QString()); // each control's tool tip comes from its own number
    EXPECT_EQ(d.toolbarItem->text(), QStringLiteral("&Toolbar"));
    EXPECT_EQ(d.view->title(), QStringLiteral("&View"));
    EXPECT_EQ(d.scenarios->title(), QStringLiteral("Scenarios"));
    EXPECT_EQ(d.scenarios->actions().at(0)->text(), QStringLiteral("Open Scenario"));
    EXPECT_EQ(d.window.windowTitle(), QStringLiteral("Fluvo"));     // there is no string 0
    EXPECT_EQ(d.toolbarItem->toolTip(), QStringLiteral("Toolbar")); // follows the caption
}

TEST(LocaliseForm, ToolbarButtonsReadTheirTips)
{
    DesignedWindow d;
    LocaliseForm(&d.window, StringTable::builtIn(), 0);
    const QList<QAction*> buttons = d.toolbar->actions();
    // Asserted so the loop below cannot index past the 18 expected tips.
    ASSERT_EQ(buttons.size(), 18);
    const QStringList expected = {QStringLiteral("Drainage"),
                                  QStringLiteral("Soil"),
                                  QStringLiteral("Climate"),
                                  QStringLiteral("Crop 1"),
                                  QStringLiteral("Irrigation - Crop 1"),
                                  QStringLiteral("Crop 2"),
                                  QStringLiteral("Irrigation - Crop 2"),
                                  QStringLiteral("Crop 3"),
                                  QStringLiteral("Irrigation - Crop 3"),
                                  QStringLiteral("Run Settings"),
                                  QStringLiteral("Run Model"),
                                  QStringLiteral("View Complete Results"),
                                  QStringLiteral("Plot Results"),
                                  QStringLiteral("View Summary Results"),
                                  QStringLiteral("Import Results File"),
                                  QStringLiteral("Export Results (*.csv)"),
                                  QStringLiteral("Remove Results"),
                                  QStringLiteral("Help")};
    for (int i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->toolTip(), expected[i]) << i;
        EXPECT_EQ(buttons[i]->text(), QStringLiteral("Button %1").arg(3411 + i)); // captions stay
    }
}

// An offset for which the table has no strings: numbered menus show their numbers and labels keep
// their design captions.
TEST(LocaliseForm, LanguageWithoutStringsLeavesTheDesign)
{
    DesignedWindow d;
    // The offset is added to every held number, e.g. 183 becomes 30183, which the built-in table
    // lacks, so numbered menus keep their numbers and tagged captions and tips keep their design
    // text.
    LocaliseForm(&d.window, StringTable::builtIn(), 30000);
    EXPECT_EQ(d.toolbarItem->text(), QStringLiteral("183"));
    EXPECT_EQ(d.view->title(), QStringLiteral("317"));
    EXPECT_EQ(d.version->text(), QStringLiteral("Label1"));
    EXPECT_EQ(d.cancel->text(), QStringLiteral("Command1"));
    EXPECT_EQ(d.cancel->toolTip(), QStringLiteral("3400"));
}

// The window's tag, labels and menus take any number; other controls and tool tips only numbers that
// are above 0 once the offset is added.
TEST(LocaliseForm, OffsetRulesPerKindOfControl)
{
    // A table of its own holding entries 0, 7 and 1007, so string 7 exists at both offset 0 and
    // offset 1000.
    StringTable table;
    table.insert(0, QStringLiteral("zero"));
    table.insert(7, QStringLiteral("seven"));
    table.insert(1007, QStringLiteral("second language seven"));

    // held goes into the window tag, label tag, button tag and button tool tip; the rest are the
    // expected texts. Trace for offset -7 and held "7": 7 - 7 = 0, so the window title and label
    // take entry 0, "zero", while the button and tip need a result above 0 and keep "design" and
    // "7".
    const struct
    {
        int language;
        const char* held;
        const char* windowTitle;
        const char* label;
        const char* button;
        const char* tip;
    } cases[] = {
        {0, "7", "seven", "seven", "seven", "seven"},
        {1000, "7", "second language seven", "second language seven", "second language seven",
         "second language seven"},
        {0, "0", "zero", "zero", "design", "0"},
        {-7, "7", "zero", "zero", "design", "7"},
        {0, " 7 ", "seven", "seven", "seven", "seven"},
        {0, "6.5", "design", "design", "design", "6.5"}, // rounds half to even: 6, no string
        {0, "7.4", "seven", "seven", "seven", "seven"},
        {0, "7a", "design", "design", "design", "7a"},
        {0, "", "design", "design", "design", ""},
    };
    // A fresh form for each case, so texts replaced in one case cannot feed the next.
    for (const auto& c : cases) {
        QWidget form;
        form.setWindowTitle(QStringLiteral("design"));
        form.setProperty(kStringIdProperty, QString::fromUtf8(c.held));
        auto* label = new QLabel(QStringLiteral("design"), &form);
        label->setProperty(kStringIdProperty, QString::fromUtf8(c.held));
        auto* button = new QPushButton(QStringLiteral("design"), &form);
        button->setProperty(kStringIdProperty, QString::fromUtf8(c.held));
        // Because the tip holds the number itself, a tip left alone reads back as the held text.
        button->setToolTip(QString::fromUtf8(c.held));
        LocaliseForm(&form, table, c.language);
        EXPECT_EQ(form.windowTitle(), QString::fromUtf8(c.windowTitle)) << c.held << " at " << c.language;
        EXPECT_EQ(label->text(), QString::fromUtf8(c.label)) << c.held << " at " << c.language;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.button)) << c.held << " at " << c.language;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tip)) << c.held << " at " << c.language;
    }
}

TEST(LocaliseForm, TabsHeadersFramesAndIntegerIds)
{
    QWidget form;
    auto* tabs = new QTabWidget(&form);
    tabs->addTab(new QWidget, QStringLiteral("Tab 1"));
    tabs->addTab(new QWidget, QStringLiteral("Tab 2"));
    tabs->addTab(new QWidget, QStringLiteral("1"));
    // Tabs are tagged by index; tab 2 has the numeric caption "1" but no tag, which checks that
    // captions are not themselves read as numbers.
    setTabStringId(tabs, 0, 639);
    setTabStringId(tabs, 1, 602);
    // A tab tool tip, like a widget tool tip, holds its number as its text.
    tabs->setTabToolTip(1, QStringLiteral("3420"));

    auto* list = new QTreeWidget(&form);
    list->setHeaderLabels(
        {QStringLiteral("ColumnHeader1"), QStringLiteral("ColumnHeader2"), QStringLiteral("Untagged")});
    // setHeaderStringId reports whether it could tag the column; column 2 of the tree stays
    // untagged and must keep its caption.
    ASSERT_TRUE(setHeaderStringId(list, 0, 450));
    setHeaderStringId(list, 1, 451);

    auto* table = new QTableWidget(1, 2, &form);
    ASSERT_TRUE(setHeaderStringId(table, 1, 964));

    auto* model = new QStandardItemModel(0, 2, &form);
    auto* view = new QTableView(&form);
    view->setModel(model);
    // A plain table view over a standard model: the expected header is read from the model's
    // headerData, so the replaced text has to reach the model.
    setHeaderStringId(view, 0, 1000);

    auto* frame = new QGroupBox(QStringLiteral("Frame1"), &form);
    setStringId(frame, 1603);
    auto* edit = new QLineEdit(QStringLiteral("typed"), &form);
    setStringId(edit, 401); // a text box has no caption

    LocaliseForm(&form, StringTable::builtIn(), 0);

    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Crop Data"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Pre-Irrigation"));
    EXPECT_EQ(tabs->tabToolTip(1), QStringLiteral("Run Settings"));
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("1")); // no tag: the caption is not a number to load
    EXPECT_EQ(list->headerItem()->text(0), QStringLiteral("Crop Name"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Planting Date"));
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Untagged"));
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), QStringLiteral("Date"));
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Start Date"));
    EXPECT_EQ(frame->title(), QStringLiteral("Dates"));
    EXPECT_EQ(edit->text(), QStringLiteral("typed"));
}

// A dialog parented to the window is a window of its own; pop-up menus parented to it are not.
TEST(LocaliseForm, LeavesOtherWindowsAndReachesPopupMenus)
{
    QMainWindow form;
    auto* dialog = new QDialog(&form);
    auto* dialogLabel = new QLabel(QStringLiteral("design"), dialog);
    setStringId(dialogLabel, 401);
    // A pop-up menu parented to the form with a numbered title and item; unlike the dialog above,
    // it must be localised.
    auto* popup = new QMenu(QStringLiteral("963"), &form);
    QAction* item = popup->addAction(QStringLiteral("1175"));
    // An action with no parent, reached only through the form's action list; having no owner, it
    // is deleted at the end of the test.
    auto* ownerless = new QAction(QStringLiteral("201"));
    form.addAction(ownerless);

    LocaliseForm(&form, StringTable::builtIn(), 0);

    EXPECT_EQ(dialogLabel->text(), QStringLiteral("design"));
    EXPECT_EQ(popup->title(), QStringLiteral("View Results"));
    EXPECT_EQ(item->text(), QStringLiteral("Plot Selected Row"));
    EXPECT_EQ(ownerless->text(), QStringLiteral("&Contents"));
    delete ownerless;
}

TEST(LocaliseForm, UsesTheProgramLanguageOffset)
{
    // A label without a parent is itself a window, so its tag sets its window title, as the form's
    // tag does in the tests above.
    QLabel label(QStringLiteral("design"));
    setStringId(&label, 401);
    // The language offset is program-wide state, so it is set to 0 here, not left to whatever
    // another test chose.
    setLanguageOffset(0);
    LocaliseForm(&label);
    EXPECT_EQ(label.windowTitle(), QStringLiteral("Version"));
    LocaliseForm(nullptr); // nothing to do, nothing reported
}

TEST(LocaliseForm, HeldNumbers)
{
    // held is what a control stores and number is what heldNumber should make of it. Outer blanks
    // are trimmed but inner ones reject; 401.5 and 402.5 both give 402; 2147483647 fits an int and
    // 2147483648 does not; an int variant is accepted and a Boolean one is not.
    const struct
    {
        QVariant held;
        std::optional<int> number;
    } cases[] = {
        {QStringLiteral("401"), 401},
        {QStringLiteral("  401 "), 401},
        {QStringLiteral("401.5"), 402},
        {QStringLiteral("402.5"), 402},
        {QStringLiteral("-3"), -3},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("&File"), std::nullopt},
        {QStringLiteral("-"), std::nullopt},
        {QStringLiteral("4 01"), std::nullopt},
        {QStringLiteral("1e99"), std::nullopt},
        {QStringLiteral("2147483647"), 2147483647},
        {QStringLiteral("2147483648"), std::nullopt},
        {QStringLiteral("nan"), std::nullopt},
        {QStringLiteral("inf"), std::nullopt},
        {QStringLiteral("-inf"), std::nullopt},
        {QVariant(305), 305},
        {QVariant(), std::nullopt},
        {QVariant(true), std::nullopt},
    };
    // The held value is printed with any failure, to tell the cases apart.
    for (const auto& c : cases)
        EXPECT_EQ(heldNumber(c.held), c.number) << c.held.toString().toStdString();
}
