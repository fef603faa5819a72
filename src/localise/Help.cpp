/*
 * Every Help entry point leads to showNoHelp, which records the request and then shows string 204.
 * Recorders stack through one static slot: each new recorder becomes the current one and remembers
 * the one before it.
 */
#include "localise/Help.h"

#include "localise/Preferences.h"
#include "localise/StringTable.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace fluvo::localise {

// This is declared outside the anonymous namespace so that it is the function HelpRecorder names
// as its friend.
void recordHelpRequest(const QWidget* window, int topic);

namespace {

HelpRecorder*& currentRecorder()
{
    static HelpRecorder* recorder = nullptr;
    return recorder;
}

QString programTitle()
{
    return QString::fromLatin1(kPreferencesApplication);
}

//! Help for `window`, in a box over `parent` (the window itself, or a box it opened).
void showNoHelp(QWidget* parent, const QWidget* window, int topic)
{
    recordHelpRequest(window, topic);
    const QWidget* top = window != nullptr ? window->window() : nullptr;
    // With no window, the main-window mark or an empty caption, the box uses the program's title
    // and no icon.
    if (top == nullptr || top->property(kProgramHelpProperty).toBool() || top->windowTitle().isEmpty())
        platform::dialogs().message(parent, numberedString(204), programTitle());
    else
        platform::dialogs().message(parent, numberedString(204), top->windowTitle(),
                                    platform::Icon::Information);
}

} // namespace

void recordHelpRequest(const QWidget* window, int topic)
{
    if (HelpRecorder* recorder = currentRecorder())
        recorder->m_requests.append({window, topic});
}

void showHelpContents(QWidget* window)
{
    showNoHelp(window, window, kHelpContents);
}

void showHelpSearch(QWidget* window)
{
    showNoHelp(window, window, kHelpSearch);
}

void showHelpTopic(QWidget* window, int topic)
{
    showNoHelp(window, window, topic);
}

platform::HelpAction helpButton(QWidget* window, int topic)
{
    // The box is supplied when the button is clicked, so the message opens over the box while the
    // request is recorded against window.
    return [window, topic](QWidget* box) { showNoHelp(box, window, topic); };
}

void addHelpItems(QMenu* help, QWidget* window, const QString& topicCaption, int topic)
{
    // Using window as the context drops both connections when the window is destroyed.
    QObject::connect(help->addAction(numberedString(201)), &QAction::triggered, window,
                     [window] { showHelpContents(window); });
    QObject::connect(help->addAction(topicCaption), &QAction::triggered, window,
                     [window, topic] { showHelpTopic(window, topic); });
}

HelpRecorder::HelpRecorder() : m_previous(currentRecorder())
{
    currentRecorder() = this;
}

HelpRecorder::~HelpRecorder()
{
    // Restoring the previous recorder lets recorders nest, so they must be destroyed in the
    // reverse order of their creation.
    currentRecorder() = m_previous;
}

QList<int> HelpRecorder::topics() const
{
    QList<int> topics;
    for (const Request& r : m_requests)
        topics << r.topic;
    return topics;
}

} // namespace fluvo::localise
