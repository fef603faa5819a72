/*
 * Routes every help request to one message box that shows noHelpText under the program title; the
 * search and topic entry points ignore their arguments and fall back to the contents one.
 */
#include "shell/Help.h"

#include "session/Session.h"

#include "platform/ui/Dialogs.h"

namespace fluvo::shell {

const char* noHelpText()
{
    return "Unable to display Help contents. There is no help associated with this project";
}

void showHelpContents(QWidget* owner)
{
    platform::dialogs().message(owner, QString::fromLatin1(noHelpText()), state::kProgramTitle);
}

void showHelpSearch(QWidget* owner)
{
    showHelpContents(owner);
}

void showHelpTopic(QWidget* owner, int /*topic*/)
{
    showHelpContents(owner);
}

} // namespace fluvo::shell
