/*
 * Lets the user pick a user level, which analysis parts (irrigation, watertable, salinity) are on,
 * how results are displayed, and whether daily tables load with results files, then brings the
 * main window and the scenario into line with those switches. openOperationMode goes through
 * PasswordWindow when the session holds a password, and that window opens OperationModeWindow only
 * after a matching entry. OperationModeWindow::ok runs every check and question before it writes
 * anything, then removes loaded result sets that disagree with the new switches and calls
 * SetIrrigationMode or SetDrainageMode only for a part that flips. SetPasswordWindow stores a new
 * password once it is typed twice alike.
 */
#include "shell/OperationMode.h"

#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/Preferences.h"
#include "platform/ui/Modal.h"
#include "session/Session.h"
#include "shell/InputStatus.h"
#include "shell/InputStatusGrid.h"
#include "shell/MainWindow.h"
#include "shell/ShellStrings.h"

#include "results/ResultsColl.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace fluvo::shell {

// ---------------------------------------------------------------------------------------------
// modOperationMode

namespace modOperationMode {

void SetIrrigationMode(MainWindow& w, bool on)
{
    state::Session& s = w.session();
    InputStatusGrid& grid = *w.statusGrid();
    for (int b = 1; b <= 3; ++b) {
        // Slot 1 gives grid row 5, slot 2 row 7 and slot 3 row 9.
        const int row = 2 * b + 3;
        if (on) {
            grid.setRowShown(row, true);
            // A slot that keeps a named plan (irrigation was on already, as when a saved scenario
            // is opened) keeps its row: only slots without a plan read "No Irrigation".
            if (s.scenario.hasCrop(b) && !s.scenario.planName(b).isEmpty())
                continue;
            // A named crop without a plan reads "No Irrigation" in green and its slot's input
            // status becomes 1; a slot with no crop or an unnamed crop reads "Not Used" in black
            // and its input status is left as it was.
            if (s.scenario.hasCrop(b) && !s.scenario.cropName(b).isEmpty()) {
                grid.statusModel().setStatus(row, numbered(s, 2435), StatusColour::Green);
                s.intInputStatus[state::inputstatus::cropSlot(b)] = 1;
            } else {
                grid.statusModel().setStatus(row, numbered(s, 2434), StatusColour::Black);
            }
        } else {
            // Turning off discards the plan of every slot that has a crop, so switching back on
            // finds no named plans and relabels each row.
            if (s.scenario.hasCrop(b))
                s.scenario.dropPlan(b);
            grid.setRowShown(row, false);
        }
    }
    // The three irrigation buttons and the edit menu item are looked up by object name and follow
    // the switch once the grid rows are done.
    for (const char* key : {"Irrigation1", "Irrigation2", "Irrigation3"})
        w.button(QLatin1String(key))->setVisible(on);
    w.item(QStringLiteral("mnuEditIrrigation"))->setVisible(on);
    s.bIrrigationOff = !on;
}

void SetDrainageMode(MainWindow& w, bool on)
{
    state::Session& s = w.session();
    w.button(QStringLiteral("Drainage"))->setVisible(on);
    w.item(QStringLiteral("mnuEditDrainage"))->setVisible(on);
    w.statusGrid()->setRowShown(2, on);
    if (on) {
        // Only a real change from off to on resets the run-settings status to 0 and refreshes the
        // drainage-scenario status, first with true and then with false; calling this while
        // drainage is already on skips that step.
        if (s.bDrainageOff) {
            s.intInputStatus[state::inputstatus::RunSettings] = 0;
            ModTools::UpdateInputStatus(w, scenariodb::RecordKind::DrainageScenarios, true);
            ModTools::UpdateInputStatus(w, scenariodb::RecordKind::DrainageScenarios, false);
        }
        // With no drainage scenario chosen, the drainage input status goes back to 0 and has to be
        // filled in again.
        if (s.scenario.drainageScenario().isEmpty())
            s.intInputStatus[state::inputstatus::Drainage] = 0;
        s.bDrainageOff = false;
    } else {
        // Turning off sets the drainage status to 1 while the scenario's drainage is dropped and
        // the grid row hidden.
        s.intInputStatus[state::inputstatus::Drainage] = 1;
        s.scenario.dropDrainage();
        s.bDrainageOff = true;
    }
}

} // namespace modOperationMode

// A non-empty session password routes through PasswordWindow, which opens OperationModeWindow
// itself on a match; with no password the mode window opens at once. Both are modal and parented
// to the main window.
void openOperationMode(MainWindow& window)
{
    if (!window.session().strPassword.isEmpty()) {
        PasswordWindow password(window, &window);
        platform::showModal(password);
    } else {
        OperationModeWindow mode(window, &window);
        platform::showModal(mode);
    }
}

// ---------------------------------------------------------------------------------------------
// frmOperationMode

OperationModeWindow::OperationModeWindow(MainWindow& window, QWidget* parent)
    : QDialog(parent), m_main(window)
{
    state::Session& s = m_main.session();
    setObjectName(QStringLiteral("frmOperationMode"));
    localise::setStringId(this, 272);
    // CustomizeWindowHint with only WindowTitleHint keeps a title bar without the close, minimise
    // and maximise buttons, so the window is left through its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // Help menu
    auto* menus = new QMenuBar(this);
    // Captions given as numbers such as "200" are the same keys that numbered looks up.
    QMenu* help = menus->addMenu(QStringLiteral("200"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    help->addAction(QStringLiteral("201"), this, [this] { localise::showHelpContents(this); })
        ->setObjectName(QStringLiteral("mnuHelpContents"));
    const struct
    {
        const char* name;
        const char* caption;
        int topic;
    } topics[] = {{"mnuHelpAccess", "Help - User Levels", 2100},
                  {"mnuHelpPassword", "Help - Password", 2101},
                  {"mnuHelpAnlaysis", "Help - Analysis Options", 1002},
                  {"mnuHelpDisplay", "Help - Display Options", 1800}};
    for (const auto& t : topics) {
        // topic is copied into each lambda because topics is a local array that no longer exists
        // when an action is triggered later.
        const int topic = t.topic;
        help->addAction(QLatin1String(t.caption), this,
                        [this, topic] { localise::showHelpTopic(this, topic); })
            ->setObjectName(QLatin1String(t.name));
    }

    // User level
    auto* levelLabel = new QLabel(QStringLiteral("Select User Level:"), this);
    levelLabel->setObjectName(QStringLiteral("lblUserLevel"));
    m_userLevel = new QComboBox(this);
    m_userLevel->setObjectName(QStringLiteral("cmbUserLevel"));
    levelLabel->setBuddy(m_userLevel);

    // Analysis options
    auto* analysis = new QGroupBox(QStringLiteral("Analysis Options"), this);
    auto* analysisLayout = new QVBoxLayout(analysis);
    const char* analysisTexts[] = {"Irrigation", "Watertable", "Salinity"};
    for (int i = 0; i < 3; ++i) {
        m_analysis[i] = new QCheckBox(QLatin1String(analysisTexts[i]), analysis);
        // Analysis boxes are named 1 to 3 while the display buttons below are named 0 to 2, in
        // step with the 1-based analysisOption and the 0-based displayOption accessors.
        m_analysis[i]->setObjectName(QStringLiteral("chkAnalysisOptions%1").arg(i + 1));
        analysisLayout->addWidget(m_analysis[i]);
    }
    analysisLayout->addStretch(1);

    // Display options
    auto* display = new QGroupBox(QStringLiteral("Display Options"), this);
    auto* displayLayout = new QVBoxLayout(display);
    const char* displayTexts[] = {"Full Display", "Graphical Display Only", "No Display"};
    for (int i = 0; i < 3; ++i) {
        m_display[i] = new QRadioButton(QLatin1String(displayTexts[i]), display);
        m_display[i]->setObjectName(QStringLiteral("optDisplay%1").arg(i));
        displayLayout->addWidget(m_display[i]);
    }
    displayLayout->addStretch(1);

    // Other
    auto* other = new QGroupBox(QStringLiteral("Other"), this);
    auto* otherLayout = new QVBoxLayout(other);
    m_tables = new QCheckBox(QStringLiteral("Daily results available on loading of results files"), other);
    m_tables->setObjectName(QStringLiteral("chkTables"));
    otherLayout->addWidget(m_tables);

    // Buttons
    const auto makeButton = [this](const char* name, int string) {
        // Each button starts with its string number as text and that number registered for
        // localisation; auto-default is off so only the button made default reacts to Enter.
        auto* b = new QPushButton(QString::number(string), this);
        b->setObjectName(QLatin1String(name));
        localise::setStringId(b, string);
        b->setAutoDefault(false);
        return b;
    };
    m_password = makeButton("cmdPassword", 242);
    m_clear = makeButton("cmdClear", 243);
    m_ok = makeButton("cmdOK", 306);
    m_cancel = makeButton("cmdCancel", 305);
    m_cancel->setDefault(true); // Enter cancels

    auto* statusBar = new QStatusBar(this);
    statusBar->setObjectName(QStringLiteral("sbStatusBar"));
    statusBar->setSizeGripEnabled(false);
    // The panel stretches across the bar; ok() writes to it only while disagreeing result sets are
    // being removed.
    m_statusPanel = new QLabel(statusBar);
    statusBar->addWidget(m_statusPanel, 1);

    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(levelLabel);
    levelRow->addWidget(m_userLevel, 1);
    auto* options = new QHBoxLayout;
    options->addWidget(analysis, 1);
    options->addWidget(display, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_password);
    buttons->addWidget(m_clear);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(14, 10, 14, 6);
    body->setSpacing(10);
    body->addLayout(levelRow);
    body->addLayout(options);
    body->addWidget(other);
    body->addSpacing(4);
    body->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menus);
    layout->addLayout(body);
    layout->addWidget(statusBar);

    connect(m_ok, &QPushButton::clicked, this, &OperationModeWindow::ok);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_password, &QPushButton::clicked, this, &OperationModeWindow::setPassword);
    connect(m_clear, &QPushButton::clicked, this, &OperationModeWindow::clearPassword);

    // Load
    localise::LocaliseForm(this);
    // Room round the captions: the longer ones otherwise touch the button's edges.
    for (QPushButton* b : {m_password, m_clear, m_ok, m_cancel})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 28);
    // When pbCDVersion is set the analysis boxes cannot be changed, and ok() refuses any state
    // with one of them unticked.
    if (s.pbCDVersion)
        for (QCheckBox* box : m_analysis)
            box->setEnabled(false);
    // Levels 1 to 3 show strings 273 to 275 and carry the level as item data, which ok() stores in
    // intUserLevel.
    for (int level = 1; level <= 3; ++level)
        m_userLevel->addItem(numbered(s, 272 + level), level);
    // The current level is found by its text; an intUserLevel outside 1 to 3 finds nothing (level
    // 0 looks for string 272, which is no item), leaving index -1, which ok() rejects with string
    // 281.
    m_userLevel->setCurrentIndex(m_userLevel->findText(numbered(s, 272 + s.intUserLevel)));
    m_analysis[0]->setChecked(!s.bIrrigationOff);
    m_analysis[1]->setChecked(!s.bDrainageOff);
    m_analysis[2]->setChecked(!s.bSalinityOff);
    m_clear->setEnabled(!s.strPassword.isEmpty());
    // A stored display value outside 0 to 2 leaves all three buttons unticked, and ok() then keeps
    // intDisplayOn as it was.
    if (s.intDisplayOn >= 0 && s.intDisplayOn <= 2)
        m_display[s.intDisplayOn]->setChecked(true);
    m_tables->setChecked(s.bTableOnLoading);
}

void OperationModeWindow::ok()
{
    state::Session& s = m_main.session();
    platform::Dialogs& dialogs = platform::dialogs();
    results::ResultsColl& loaded = *s.LoadedResults;

    // Every check and question comes first: a stop, or a No, leaves everything as it was.
    if (s.pbCDVersion &&
        !(m_analysis[0]->isChecked() && m_analysis[1]->isChecked() && m_analysis[2]->isChecked())) {
        dialogs.message(
            this,
            QStringLiteral("The currently selected drainage and salinity options are not appropriate "
                           "for the Controlled Drainage version of Fluvo!"),
            state::kProgramTitle, platform::Icon::Warning);
        return;
    }
    // removeAndClose below closes each set according to bTableOnLoading, so this option may only
    // change with nothing loaded; the box is put back to the stored value before returning.
    if (loaded.Count() >= 1 && m_tables->isChecked() != s.bTableOnLoading) {
        dialogs.message(this, QStringLiteral("Please remove all loaded results before changing this option"),
                        state::kProgramTitle, platform::Icon::Warning);
        m_tables->setChecked(s.bTableOnLoading);
        return;
    }
    // Index -1 is the no-selection case left by the constructor when the stored level matched no
    // item.
    if (m_userLevel->currentIndex() < 0) {
        dialogs.message(this, numbered(s, 281), state::kProgramTitle, platform::Icon::Warning);
        m_userLevel->setFocus();
        return;
    }

    const bool irrigationOff = !m_analysis[0]->isChecked();
    const bool drainageOff = !m_analysis[1]->isChecked();
    const bool salinityOff = !m_analysis[2]->isChecked();
    // A loaded set disagrees when any of its three off-flags differs from the new choice; a set
    // made with salinity off disagrees once the salinity box is ticked.
    const auto differs = [&](const results::Results& set) {
        return set.IrrigationOff() != irrigationOff || set.DrainageOff() != drainageOff ||
               set.SalinityOff() != salinityOff;
    };
    bool anyDiffers = false;
    // Sets are numbered from 1; once one disagrees, || stops calling differs for the rest.
    for (int n = 1; n <= loaded.Count(); ++n)
        anyDiffers = anyDiffers || differs(loaded.results(n));
    // One question covers all disagreeing sets; No returns with every setting and every set
    // unchanged.
    if (anyDiffers && !dialogs.askYesNo(this, numbered(s, 299), state::kProgramTitle))
        return;

    // Only a change from on to off counts here; a part that was already off asks nothing and is
    // not reapplied.
    const bool irrigationGoingOff = irrigationOff && !s.bIrrigationOff;
    const bool drainageGoingOff = drainageOff && !s.bDrainageOff;
    if (irrigationGoingOff) {
        // The irrigation question is asked once, and only if at least one crop slot holds a named
        // plan, because SetIrrigationMode drops those plans.
        for (int slot = 1; slot <= 3; ++slot) {
            if (s.scenario.hasCrop(slot) && !s.scenario.planName(slot).isEmpty()) {
                if (!dialogs.askYesNo(this, numbered(s, 290), state::kProgramTitle))
                    return;
                break;
            }
        }
    } else if (drainageGoingOff) {
        if (!dialogs.askYesNo(this, numbered(s, 291), state::kProgramTitle))
            return;
    }

    // Everything is agreed: apply.
    if (loaded.Count() < 1)
        s.bTableOnLoading = m_tables->isChecked();
    // The last ticked button is kept; with none ticked intDisplayOn is unchanged.
    for (int i = 0; i < 3; ++i)
        if (m_display[i]->isChecked())
            s.intDisplayOn = i;
    if (anyDiffers) {
        m_statusPanel->setText(QStringLiteral("Please wait....removing results"));
        // Slot by slot from 1; the sets above a removed one move down and the set that comes
        // into its slot is looked at next.
        int n = 1;
        // For sets 1, 2, 3 where the first two disagree: set 1 goes, the old 2 becomes 1 and goes
        // too, the old 3 becomes 1 and agrees, n moves to 2 and the loop ends with one set left.
        while (n <= loaded.Count()) {
            if (differs(loaded.results(n)))
                loaded.removeAndClose(n, s.bTableOnLoading);
            else
                ++n;
        }
        m_statusPanel->clear();
    }
    // Taken from item data, so the stored level is 1 to 3 whatever language the item texts are in.
    s.intUserLevel = m_userLevel->currentData().toInt();

    if (irrigationGoingOff) {
        modOperationMode::SetIrrigationMode(m_main, false);
        const int crops = s.scenario.cropCount();
        // intCropNumber is set to each crop number in turn while the crop-type status is
        // refreshed, and reset to 0 afterwards.
        for (int n = 1; n <= crops; ++n) {
            s.intCropNumber = n;
            ModTools::UpdateInputStatus(m_main, scenariodb::RecordKind::CropTypes, true);
        }
        s.intCropNumber = 0;
    } else if (!irrigationOff && s.bIrrigationOff) {
        modOperationMode::SetIrrigationMode(m_main, true);
    }
    if (drainageGoingOff) {
        modOperationMode::SetDrainageMode(m_main, false);
        ModTools::UpdateInputStatus(m_main, scenariodb::RecordKind::DrainageScenarios, true);
    } else if (!drainageOff && s.bDrainageOff) {
        modOperationMode::SetDrainageMode(m_main, true);
        // After switching back on, the drainage-scenario status is refreshed with whether the
        // scenario already names a drainage scenario.
        ModTools::UpdateInputStatus(m_main, scenariodb::RecordKind::DrainageScenarios,
                                    !s.scenario.drainageScenario().isEmpty());
    }
    // Salinity has no main-window changes here; only its flag is stored.
    s.bSalinityOff = salinityOff;
    // accept() comes last, so the dialog reports success only after every change above has been
    // applied.
    accept();
}

// Clear is enabled when the set-password window leaves a password in the session; a cancelled
// window changes nothing, and this never disables the button.
void OperationModeWindow::setPassword()
{
    SetPasswordWindow window(m_main, this);
    platform::showModal(window);
    if (!m_main.session().strPassword.isEmpty())
        m_clear->setEnabled(true);
}

// The session password is emptied and an empty password saved to the preferences store, with sync
// called at once, before the user is told.
void OperationModeWindow::clearPassword()
{
    state::Session& s = m_main.session();
    s.strPassword.clear();
    localise::Preferences::savePassword(m_main.preferencesStore(), QString());
    m_main.preferencesStore().sync();
    platform::dialogs().message(this, numbered(s, 244), state::kProgramTitle, platform::Icon::Information);
    m_clear->setEnabled(false);
}

// ---------------------------------------------------------------------------------------------
// frmPassword and frmSetPassword

PasswordWindowBase::PasswordWindowBase(const QString& name, int captionString, int labelString,
                                       QWidget* parent)
    : QDialog(parent)
{
    setObjectName(name);
    localise::setStringId(this, captionString);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    // The label starts with its string number as text and that number registered for localisation.
    m_label = new QLabel(QString::number(labelString), this);
    m_label->setObjectName(QStringLiteral("lblPassword"));
    localise::setStringId(m_label, labelString);
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtPassword"));
    m_text->setEchoMode(QLineEdit::Password);
    m_text->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // each character a "*"
    m_text->setMinimumWidth(240);
    m_ok = new QPushButton(QStringLiteral("306"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    localise::setStringId(m_ok, 306);
    // OK starts disabled and the textChanged handler below enables it only while the box holds
    // text; being default, it answers Enter.
    m_ok->setEnabled(false);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("305"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    localise::setStringId(m_cancel, 305);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addWidget(m_label);
    layout->addWidget(m_text);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    connect(m_text, &QLineEdit::textChanged, this,
            [this](const QString& t) { m_ok->setEnabled(!t.isEmpty()); });
    // ok() is virtual, so a click runs PasswordWindow::ok or SetPasswordWindow::ok.
    connect(m_ok, &QPushButton::clicked, this, [this] { ok(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    localise::LocaliseForm(this);
    // The caption is that of the label at design.
    if (captionString == labelString)
        setWindowTitle(m_label->text());
}

PasswordWindow::PasswordWindow(MainWindow& window, QWidget* parent)
    : PasswordWindowBase(QStringLiteral("frmPassword"), 240, 240, parent), m_main(window)
{}

void PasswordWindow::ok()
{
    // The comparison is exact, so case matters, as string 241 tells the user.
    if (m_text->text() == m_main.session().strPassword) {
        // The mode window is opened as a child of this one, and this window accepts only after it
        // closes, whatever its result.
        OperationModeWindow mode(m_main, this);
        platform::showModal(mode);
        accept();
        return;
    }
    // A wrong entry keeps the window open with the box cleared and focused; the OK/Cancel answer
    // to the message is not used.
    platform::dialogs().message(this, numbered(m_main.session(), 241), state::kProgramTitle,
                                platform::Icon::Warning, platform::Buttons::OkCancel);
    m_text->clear();
    m_text->setFocus();
}

SetPasswordWindow::SetPasswordWindow(MainWindow& window, QWidget* parent)
    : PasswordWindowBase(QStringLiteral("frmSetPassword"), 242, 245, parent), m_main(window)
{}

// Two passes: the first stores the text and asks for it again under label 246, the second
// compares; "abc" then "abc" sets the password, while "abc" then "abd" shows 247 and starts over
// under label 245.
void SetPasswordWindow::ok()
{
    state::Session& s = m_main.session();
    const QString text = m_text->text();
    // With an empty box nothing is stored and OK stays disabled.
    if (text.isEmpty()) {
        m_ok->setEnabled(false);
        return;
    }
    if (!m_retyping) {
        m_first = text;
        m_text->clear();
        m_ok->setEnabled(false);
        m_label->setText(numbered(s, 246));
        m_retyping = true;
        m_text->setFocus();
        return;
    }
    if (text == m_first) {
        platform::dialogs().message(this, numbered(s, 248), state::kProgramTitle,
                                    platform::Icon::Information);
        // Both the session and the preferences store get the new password, synced at once, before
        // the window closes.
        s.strPassword = m_first;
        localise::Preferences::savePassword(m_main.preferencesStore(), m_first);
        m_main.preferencesStore().sync();
        m_retyping = false;
        m_first.clear();
        accept();
        return;
    }
    platform::dialogs().message(this, numbered(s, 247), state::kProgramTitle, platform::Icon::Warning);
    m_text->clear();
    m_text->setFocus();
    // A mismatch discards the first entry, so both entries have to be typed again.
    m_retyping = false;
    m_first.clear();
    m_label->setText(numbered(s, 245));
    m_ok->setEnabled(false);
}

} // namespace fluvo::shell
