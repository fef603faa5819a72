/*
 * Implements the shared window bases. ScreenForm fills the screen and deletes itself when closed,
 * and ResultsView adds a stay-on-top flag and an Exit button. ModuleWindow adds the keyed tool bar
 * and the results-file flow, while subclasses supply resultsText and readResultsFile. Saving,
 * opening, the unsaved-results question and the autosave written on close all go through
 * core::writeDataFile, and all use the saved flag held by reference. Because that flag lives in
 * the session, it outlasts each window.
 */
#include "ModuleWindow.h"

#include "platform/ui/Dialogs.h"

#include <QCloseEvent>

namespace lintergrav::ui {

using fluvo::platform::Answer;
using fluvo::platform::Buttons;
using fluvo::platform::dialogs;
using fluvo::platform::Icon;

ScreenForm::ScreenForm(const QString& title, Gradient gradient, QWidget* parent)
    : QWidget(parent), m_gradient(gradient), m_form(new QVBoxLayout(this))
{
    setWindowTitle(title);
    // Every close destroys the form, so a reopened window is a new object.
    setAttribute(Qt::WA_DeleteOnClose);
}

void ScreenForm::paintEvent(QPaintEvent*)
{
    paintGradient(this, m_gradient);
}

void ScreenForm::setVisible(bool visible)
{
    // fillScreen runs only on a change from hidden to visible, so showing an already visible form
    // keeps its geometry.
    if (visible && !isVisible())
        fillScreen(this);
    QWidget::setVisible(visible);
}

ResultsView::ResultsView(const QString& title, Gradient gradient, QWidget* parent)
    : ScreenForm(title, gradient, parent)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    auto* exit = new QPushButton(QStringLiteral("Exit View Results "), this);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    form()->addWidget(exit, 0, Qt::AlignLeft);
}

ModuleWindow::ModuleWindow(core::DesignSession& session, bool& resultsSaved, ResultsFile file,
                           const QString& title, Gradient gradient, QWidget* parent)
    : ScreenForm(title, gradient, parent), m_session(session), m_resultsSaved(resultsSaved),
      m_file(std::move(file)), m_toolbar(new QToolBar(this))
{
    form()->setContentsMargins(5, 0, 5, 5);
    m_toolbar->setAutoFillBackground(true);
    // Added first, so the tool bar sits above every control a subclass later adds to form().
    form()->addWidget(m_toolbar);
}

void ModuleWindow::addToolbar(std::initializer_list<ToolbarCommand> commands)
{
    for (const ToolbarCommand& command : commands) {
        // A command without a key becomes a separator. For example, {"Refresh", "Refresh Table",
        // …} gives a button labelled Refresh with the tip Refresh Table.
        if (!command.key) {
            m_toolbar->addSeparator();
            continue;
        }
        QAction* action =
            m_toolbar->addAction(QString::fromLatin1(command.text ? command.text : command.key));
        // The key, stored as the object name, is what toolbarAction matches.
        action->setObjectName(QString::fromLatin1(command.key));
        action->setToolTip(QString::fromLatin1(command.tip));
        connect(action, &QAction::triggered, this, command.run);
        m_actions.append(action);
    }
}

QAction* ModuleWindow::toolbarAction(const QString& key) const
{
    // The first action with the key wins, and an unknown key gives null.
    for (QAction* action : m_actions)
        if (action->objectName() == key)
            return action;
    return nullptr;
}

QPushButton* ModuleWindow::newReturnButton()
{
    auto* button = new QPushButton(QStringLiteral("Return to Main Menu"), this);
    connect(button, &QPushButton::clicked, this, &QWidget::close);
    return button;
}

void ModuleWindow::showResultsView(QWidget* view)
{
    // The old view deletes itself on close. If it was already closed by its own Exit button, the
    // QPointer is null and this step is skipped.
    if (m_resultsView)
        m_resultsView->close();
    m_resultsView = view;
    m_resultsView->show();
}

bool ModuleWindow::saveResultsAs()
{
    fluvo::platform::FileRequest request;
    request.caption = QStringLiteral("Save");
    request.filter = m_file.filter;
    const QString path = dialogs().saveFileName(this, request);
    // With no name given, nothing is written and the result is false.
    if (path.isEmpty())
        return false;
    const core::WriteOutcome out =
        core::writeDataFile(m_session.autosave, path, m_file.module, resultsText());
    if (!out.ok) {
        showFileError(out.message);
        return false;
    }
    // Saved results need no question before they leave the tables, whichever command saved them.
    m_resultsSaved = true;
    return true;
}

void ModuleWindow::openResultsFile()
{
    if (!askToSaveResults(kOpenQuestion))
        return;
    fluvo::platform::FileRequest request;
    request.caption = QStringLiteral("Open");
    request.filter = m_file.filter;
    const QString path = dialogs().openFileName(this, request);
    // The flag changes only after a successful read. A failed read shows the read error and leaves
    // both the tables and the flag as they were.
    if (!path.isEmpty() && loadResultsFile(path))
        m_resultsSaved = true; // the results are the file's
}

bool ModuleWindow::loadResultsFile(const QString& path)
{
    if (readResultsFile(path))
        return true;
    showFileError(m_file.readError);
    return false;
}

bool ModuleWindow::askToSaveResults(const QString& question)
{
    if (m_resultsSaved)
        return true;
    const Answer answer = dialogs().message(this, question, QStringLiteral("Results not saved!"),
                                            Icon::Warning, Buttons::YesNoCancel, Answer::Yes);
    // Yes is the default button; No goes on without saving.
    if (answer == Answer::Cancel)
        return false;
    return answer == Answer::No || saveResultsAs();
}

bool ModuleWindow::askToSaveFullTables()
{
    // Short-circuit: answering No returns false without opening a save dialog.
    return dialogs().message(this, QStringLiteral("Save Results and Reset Tables?"),
                             QStringLiteral("Arrays full!"), Icon::Warning, Buttons::YesNo,
                             Answer::Yes) == Answer::Yes &&
           saveResultsAs();
}

void ModuleWindow::showFileError(const QString& message)
{
    dialogs().message(this, message, QStringLiteral("File Error!"), Icon::None, Buttons::Ok);
}

bool ModuleWindow::writeAutosaveFile()
{
    const core::WriteOutcome out =
        core::writeDataFile(m_session.autosave, QString(), m_file.module, resultsText());
    if (!out.ok)
        showFileError(out.message);
    return out.ok;
}

void ModuleWindow::closeEvent(QCloseEvent* event)
{
    // The result is ignored, so a failed autosave still lets the window close, after its error
    // message.
    writeAutosaveFile();
    if (m_resultsView)
        m_resultsView->close();
    event->accept();
}

} // namespace lintergrav::ui
