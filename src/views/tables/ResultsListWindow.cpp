/*
 * A dialog listing up to five loaded result sets, one grid row each, from which the chosen mode
 * offers viewing, summaries, export, removal or controlled-drainage results. Pressing a cell or a
 * row heading goes through selectRow. selectRow records m_row and enables the action buttons only
 * for a row that holds a loaded set, and each action checks m_row again before use. Export, remove
 * and cancel leave their outcome in the session's intSelectedResults and close through done. view
 * leaves the list open, and summary disables it. setSelectedResults ties one set's progress and
 * error signals to the status strip; view sets the tie while it opens a table, and the destructor
 * clears it.
 */
#include "views/tables/ResultsListWindow.h"

#include "views/tables/ProgressStatus.h"
#include "views/tables/ResultsTableWindow.h"
#include "views/tables/ResultsViews.h"

#include "cd/CD_Data.h"
#include "localise/Help.h"
#include "localise/LocaliseForm.h"
#include "localise/StringTable.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Grid.h"
#include "platform/ui/WindowPlacement.h"
#include "results/NumberText.h"
#include "results/Results.h"
#include "results/ResultsColl.h"
#include "session/Session.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace fluvo::views {

using localise::numberedString;

namespace {

namespace entry = results::entry;

//! Grid column c shows description entry c + 1: the names from the run's to the last crop's
//! plan, then the start and finish dates.
constexpr int kColumns = entry::FinishDate;
constexpr int entryOf(int column)
{
    return column + entry::RunName;
}
// Every entry before the start date is a name, so only the last two columns hold dates.
constexpr bool isName(int e)
{
    return e < entry::StartDate;
}

// Converts twips to pixels at 15 per pixel with integer division, so 2500 twips gives 166 pixels.
int px(int twips)
{
    return twips / 15;
}

// Every button starts disabled and is shown only in the mode that uses it; number 0 skips
// localisation and leaves the caption to the caller.
QPushButton* button(QWidget* parent, const char* name, int number, bool shown)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (number > 0)
        localise::setStringId(b, number);
    b->setVisible(shown);
    b->setEnabled(false);
    b->setMinimumWidth(130);
    return b;
}

} // namespace

ResultsListWindow::ResultsListWindow(state::Session& session, Mode mode, QWidget* mainWindow)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_session(session),
      m_mode(mode), m_mainWindow(mainWindow)
{
    setObjectName(QStringLiteral("frmResultsList"));
    setWindowTitle(QStringLiteral("Results Loaded in Memory"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* help = bar->addMenu(numberedString(200));
    localise::addHelpItems(help, this, QStringLiteral("Help - Results List Table"), 1160);
    layout->setMenuBar(bar);
    m_lblTitle = new QLabel(this);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    localise::setStringId(m_lblTitle, 2461);
    layout->addWidget(m_lblTitle);
    m_grid = new platform::Grid(this);
    m_grid->setObjectName(QStringLiteral("MSFlexGridResultsList"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_grid, 1);

    auto* buttons = new QHBoxLayout;
    m_cmdCancel = button(this, "cmdCancel", 305, true);
    // Cancel is the only button enabled before any row is chosen.
    m_cmdCancel->setEnabled(true);
    m_cmdView = button(this, "cmdView", 317, mode == Mode::View);
    m_cmdExport = button(this, "cmdExport", 328, mode == Mode::Export);
    m_cmdRemove = button(this, "cmdRemove", 329, mode == Mode::Remove);
    m_cmdDisplayCDResults = button(this, "cmdDisplayCDResults", 0, mode == Mode::CdResults);
    // The CD button was built with number 0, so its caption is set here as plain text.
    m_cmdDisplayCDResults->setText(QStringLiteral("View CD Results"));
    for (results::SummaryKind kind : results::kSummaryKinds) {
        const int k = static_cast<int>(kind);
        // Buttons are stored by the integer value of their kind, and the button text number comes
        // from the summary texts.
        m_cmdSummary[static_cast<size_t>(k)] =
            button(this, QStringLiteral("cmdSummaryView%1").arg(k).toLatin1().constData(),
                   results::summarytext::button(kind), mode == Mode::Summaries);
    }
    buttons->addWidget(m_cmdCancel);
    buttons->addStretch(1);
    // The summary buttons are laid out in reverse order of their kind values.
    buttons->addWidget(m_cmdSummary[2]);
    buttons->addWidget(m_cmdSummary[1]);
    buttons->addWidget(m_cmdSummary[0]);
    buttons->addWidget(m_cmdView);
    buttons->addWidget(m_cmdExport);
    buttons->addWidget(m_cmdRemove);
    buttons->addWidget(m_cmdDisplayCDResults);
    layout->addLayout(buttons);
    m_status = new ProgressStatus(this);
    layout->addWidget(m_status);

    localise::LocaliseForm(this);
    switch (mode) {
    case Mode::View:
        m_lblTitle->setText(numberedString(2479));
        break;
    case Mode::Summaries:
        m_lblTitle->setText(numberedString(2504));
        break;
    case Mode::Export:
        m_lblTitle->setText(numberedString(2464));
        break;
    // Remove mode keeps the title set from string 2461 above.
    case Mode::Remove:
        break;
    case Mode::CdResults:
        m_lblTitle->setText(QStringLiteral("Select Results to View:"));
        break;
    }
    // Only the export, remove and CD modes are modal; the view and summary modes leave other
    // windows usable.
    setModal(mode == Mode::Export || mode == Mode::Remove || mode == Mode::CdResults);
    buildGrid();
    resize(860, 330);

    connect(m_grid, &QAbstractItemView::pressed, this,
            [this](const QModelIndex& index) { selectRow(m_grid->gridRow(index)); });
    connect(m_grid->verticalHeader(), &QHeaderView::sectionPressed, this,
            [this](int viewRow) { selectRow(viewRow + 1); });
    connect(m_cmdView, &QPushButton::clicked, this, &ResultsListWindow::view);
    connect(m_cmdExport, &QPushButton::clicked, this, &ResultsListWindow::exportSet);
    connect(m_cmdRemove, &QPushButton::clicked, this, &ResultsListWindow::remove);
    connect(m_cmdDisplayCDResults, &QPushButton::clicked, this, &ResultsListWindow::displayCdResults);
    connect(m_cmdCancel, &QPushButton::clicked, this, &ResultsListWindow::cancel);
    for (results::SummaryKind kind : results::kSummaryKinds)
        connect(m_cmdSummary[static_cast<size_t>(kind)], &QPushButton::clicked, this,
                [this, kind] { summary(kind); });
    // Registers this window as the list that ResultsViews hands out.
    ResultsViews::instance().resultsList = this;
}

ResultsListWindow::~ResultsListWindow()
{
    // Drops the signal ties to any set before the window goes.
    setSelectedResults(nullptr);
}

void ResultsListWindow::buildGrid()
{
    m_grid->setUpdatesEnabled(false);
    // The run name is a column of its own, not a heading column: every cell of a row selects it.
    m_grid->setDimensions(6, kColumns, 1, 0);
    // A missing or empty piece of the '|'-separated titles falls back to the English title; '^' is
    // removed first, so a piece that is only '^' also falls back.
    const QStringList titles = numberedString(2463).split(QLatin1Char('|'));
    static const char* const kTitles[kColumns] = {"Run Name",          "Soil",
                                                  "Drainage Scenario", "Climate File",
                                                  "Crop 1 Name",       "Crop 1 Irrigation Plan",
                                                  "Crop 2 Name",       "Crop 2 Irrigation Plan",
                                                  "Crop 3 Name",       "Crop 3 Irrigation Plan",
                                                  "Start Date",        "End Date"};
    for (int c = 0; c < kColumns; ++c) {
        QString title = c < titles.size() ? titles.at(c) : QString();
        title.remove(QLatin1Char('^'));
        m_grid->setText(0, c, title.isEmpty() ? QString::fromLatin1(kTitles[c]) : title);
    }
    QFont headerFont = m_grid->horizontalHeader()->font();
    headerFont.setPointSize(10);
    m_grid->horizontalHeader()->setFont(headerFont);
    m_grid->horizontalHeader()->setFixedHeight(px(300) + 6);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    results::ResultsColl& coll = *m_session.LoadedResults;
    // At most five sets are listed, however many the collection holds.
    for (int r = 1; r <= coll.Count() && r <= 5; ++r) {
        const results::Results& set = coll.results(r);
        for (int c = 0; c < kColumns; ++c) {
            const QString held = set.InputSummary(entryOf(c));
            if (isName(entryOf(c))) {
                // Name entries are shown as stored.
                m_grid->setText(r, c, held);
                continue;
            }
            // The start and finish dates, as day serials or date texts; a text that is no date as it
            // stands.
            const auto serial = results::parseDateOrSerial(held);
            m_grid->setText(r, c, serial ? results::dateText(*serial) : held);
        }
    }
    for (int c = 0; c < kColumns; ++c)
        if (isName(entryOf(c)))
            m_grid->setColumnAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 0; c < kColumns; ++c) {
        // Names are 2500 twips wide and the climate file column 5000; the two date columns are
        // 1500.
        int width = isName(entryOf(c)) ? (c == 3 ? 5000 : 2500) : 1500;
        // Width 0 hides the drainage column when drainage is off, and the three irrigation-plan
        // columns when irrigation is off.
        if ((c == 2 && m_session.bDrainageOff) || ((c == 5 || c == 7 || c == 9) && m_session.bIrrigationOff))
            width = 0;
        m_grid->setColumnHidden(c, width == 0);
        m_grid->setColumnWidth(c, px(width));
    }
    // no name is cut short
    m_grid->widenColumnsToTexts();
    m_grid->widenColumnsToHeadings();
    m_grid->setUpdatesEnabled(true);
}

void ResultsListWindow::selectRow(int r)
{
    m_row = r;
    // A row below 1 is recorded but selects nothing, and the buttons are disabled.
    if (r >= 1)
        m_grid->selectBlock(r, 0, r, kColumns - 1);
    // A row past the loaded count, such as row 4 with three sets, disables every action.
    const bool valid = r >= 1 && r <= m_session.LoadedResults->Count();
    for (QPushButton* b : {m_cmdExport, m_cmdRemove, m_cmdView, m_cmdDisplayCDResults, m_cmdSummary[0],
                           m_cmdSummary[1], m_cmdSummary[2]})
        b->setEnabled(valid);
}

void ResultsListWindow::setSelectedResults(results::Results* set)
{
    // Old ties are dropped first, so a set's signals never reach this window twice or after
    // another set is chosen.
    for (const auto& c : m_selectedConnections)
        disconnect(c);
    m_selectedConnections.clear();
    m_selectedResults = set;
    if (set == nullptr)
        return;
    m_selectedConnections << connect(
        set, &results::Results::StartProgressBar, this,
        [this](const QString& text, bool bNumber) { m_status->start(text, bNumber); });
    m_selectedConnections << connect(set, &results::Results::PercentDone, this,
                                     [this](int p) { m_status->percent(p); });
    m_selectedConnections << connect(set, &results::Results::StopProgressBar, this,
                                     [this] { m_status->stop(); });
    m_selectedConnections << connect(set, &results::Results::RaiseFileError, this,
                                     [this](const QString& text, int) {
                                         // Pending events are handled before the warning dialog
                                         // appears.
                                         QCoreApplication::processEvents();
                                         platform::dialogs().warn(this, text);
                                     });
}

void ResultsListWindow::view()
{
    results::ResultsColl& coll = *m_session.LoadedResults;
    if (m_row < 1 || m_row > coll.Count())
        return;
    results::Results& set = coll.results(m_row);
    // While the table is found or built, the set's progress shows in this window's status strip.
    setSelectedResults(&set);
    ResultsViews& views = ResultsViews::instance();
    ResultsTableWindow* table = views.table(set);
    // A set already displayed is not opened twice: the message is shown and its table is centred
    // instead.
    if (views.colResultsDisplayed.contains(set.Tag())) {
        platform::dialogs().message(this, numberedString(2480), QString(), platform::Icon::Warning);
        if (table != nullptr)
            table->CentreMe();
        return;
    }
    if (table == nullptr) {
        // A set loaded without its table: the view command is not offered then, but a table is
        // built now rather than failing.
        table = &views.LoadNotShow(m_session, set, m_row);
    }
    // Recording the set as displayed lets cancel find and hide its table later.
    views.colResultsDisplayed.insert(set.Tag(), &set);
    // Only a hidden table is moved over the list; one already showing keeps its place.
    if (!table->isVisible())
        platform::placeOver(table, parentWidget() != nullptr ? parentWidget() : this);
    table->show();
    table->raise();
    setSelectedResults(nullptr);
}

void ResultsListWindow::summary(results::SummaryKind kind)
{
    results::ResultsColl& coll = *m_session.LoadedResults;
    const int f = m_row;
    if (f < 1 || f > coll.Count())
        return;
    results::Results& set = coll.results(f);
    // A seasonal summary needs the set to have seasonal results; otherwise the user is told and
    // nothing opens.
    if (kind == results::SummaryKind::Seasonal && !set.SeasonalAvailable) {
        platform::dialogs().message(this, numberedString(2840), QString(), platform::Icon::Information);
        return;
    }
    std::int32_t nResults = 0;
    // comparableSets returns the number of files and fills nResults, and both go to the hook.
    const std::int32_t nFiles = coll.comparableSets(f, kind, nResults);
    auto& hook = ResultsViews::instance().hooks.showSummary;
    // Without a registered showSummary hook, the button does nothing and the list stays enabled.
    if (!hook)
        return;
    // The list is disabled before the hook runs and is not enabled again here.
    setEnabled(false);
    hook(this, f, kind, nFiles, nResults);
}

void ResultsListWindow::exportSet()
{
    // The chosen row is left in the session for the code that opened the dialog.
    m_session.intSelectedResults = m_row;
    done(QDialog::Accepted);
}

void ResultsListWindow::remove()
{
    results::ResultsColl& coll = *m_session.LoadedResults;
    const int n = m_row;
    if (n < 1 || n > coll.Count())
        return;
    // Declining closes nothing and leaves the set loaded.
    if (!platform::dialogs().askYesNo(this, numberedString(2453), numberedString(2461)))
        return;
    m_status->panel(1)->setText(QStringLiteral("Please wait.....removing results file."));
    coll.ResultsRemove(n);
    // Starting at slot n, each occupied later slot is swapped one place down while Count reaches
    // that position, moving the remaining sets towards slot 1.
    for (int i = n; i <= 5; ++i)
        if (coll.Count() >= i && coll.hasSlot(i + 1))
            coll.SwapResults(i, i + 1, m_session.bTableOnLoading);
    m_status->panel(1)->clear();
    // After removal, the last loaded slot becomes the selection, or 0 when none remains.
    m_session.intSelectedResults = coll.Count();
    done(QDialog::Accepted);
}

void ResultsListWindow::displayCdResults()
{
    const int n = m_row;
    // This acts only in a CD version and only on a row that holds a loaded set.
    if (!m_session.pbCDVersion || n < 1 || n > m_session.LoadedResults->Count())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_status->panel(1)->setText(QStringLiteral("Please Wait...."));
    cd::CD_Results* table = m_session.ScenarioCDData->Results(n);
    // The cursor is restored before any hook or message runs, so it is not left busy behind them.
    QApplication::restoreOverrideCursor();
    if (table != nullptr && table->ResultsAvailable()) {
        if (auto& hook = ResultsViews::instance().hooks.displayCdResults)
            hook(this, *table);
    } else {
        platform::dialogs().message(
            this,
            QStringLiteral("The controlled drainage results of this result set could not be found. Please "
                           "check that its controlled drainage results file (.crr) lies beside its results "
                           "file."),
            windowTitle(), platform::Icon::Information);
    }
    m_status->panel(1)->clear();
    // The dialog closes whether or not results were found.
    done(QDialog::Accepted);
}

void ResultsListWindow::cancel()
{
    m_session.intSelectedResults = 0;
    ResultsViews& views = ResultsViews::instance();
    // With tables displayed the user is asked first; any answer but Yes keeps the list open and
    // every table shown.
    if (!views.colResultsDisplayed.isEmpty()) {
        if (platform::dialogs().message(this, numberedString(2481), QString(), platform::Icon::Question,
                                        platform::Buttons::YesNo,
                                        platform::Answer::Yes) != platform::Answer::Yes)
            return;
        for (results::Results* set : views.colResultsDisplayed)
            if (ResultsTableWindow* table = views.table(*set))
                table->hide();
        views.colResultsDisplayed.clear();
    }
    // The dialog is closed first; then the main window is enabled, raised and activated.
    done(QDialog::Rejected);
    if (m_mainWindow != nullptr) {
        m_mainWindow->setEnabled(true);
        m_mainWindow->raise();
        m_mainWindow->activateWindow();
    }
}

void ResultsListWindow::reject()
{
    // Escape comes here too, so it asks the same question and does the same cleanup as the Cancel
    // button.
    cancel();
}

} // namespace fluvo::views
