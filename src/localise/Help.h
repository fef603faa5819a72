#pragma once
// Help of Fluvo's windows. The program ships no help file, so Help > Contents, Help > Search and
// every help topic say so with numbered string 204 ("Unable to display Help contents. ..."): in
// an information box titled with the caption of the window whose Help was asked for, or, for the
// main window (marked with kProgramHelpProperty) and the boxes it opens, in a plain box under the
// program's title.
//
// The box goes through platform::Dialogs; a test that needs to know which topic was asked for
// keeps a HelpRecorder while it drives the window.

#include "platform/ui/Dialogs.h"

#include <QList>
#include <QString>

class QMenu;
class QWidget;

namespace fluvo::localise {

//! What a Help request names besides a topic of the help file (a context number above 0).
constexpr int kHelpContents = 0;
constexpr int kHelpSearch = -1;

//! The dynamic property that marks the program's main window: its Help is the program's.
inline constexpr char kProgramHelpProperty[] = "programHelp";

//! Help > Contents of `window` (and the main window's toolbar button "Help").
void showHelpContents(QWidget* window);
//! Help > Search For Help On...
void showHelpSearch(QWidget* window);
//! A help topic by its context number: a Help menu's topic item, a help picture, a message's
//! Help button.
void showHelpTopic(QWidget* window, int topic);
//! The Help button of an input box that `window` opens: the topic, shown over the box.
platform::HelpAction helpButton(QWidget* window, int topic);
//! Adds the items "&Contents" (string 201) and `topicCaption` (topic `topic`) to `window`'s Help
//! menu.
void addHelpItems(QMenu* help, QWidget* window, const QString& topicCaption, int topic);

//! While one lives, every Help request is recorded (the box is shown all the same).
class HelpRecorder
{
public:
    struct Request
    {
        const QWidget* window = nullptr;
        int topic = kHelpContents;
    };

    HelpRecorder();
    ~HelpRecorder();
    HelpRecorder(const HelpRecorder&) = delete;
    HelpRecorder& operator=(const HelpRecorder&) = delete;

    const QList<Request>& requests() const { return m_requests; }
    //! The topics asked for, in order (kHelpContents, kHelpSearch or a context number).
    QList<int> topics() const;

private:
    friend void recordHelpRequest(const QWidget* window, int topic);
    QList<Request> m_requests;
    HelpRecorder* m_previous = nullptr;
};

} // namespace fluvo::localise
