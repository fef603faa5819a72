#pragma once
// Help of every window. The program ships no help file, so the Contents, Search and topic items
// all say so.

class QWidget;

namespace fluvo::shell {

//! The text shown when a window's help is asked for and there is no help file.
const char* noHelpText();

//! Help > Contents of a window (also the toolbar button "Help").
void showHelpContents(QWidget* owner);
//! Help > Search For Help On...
void showHelpSearch(QWidget* owner);
//! A topic item of a window's Help menu, by its topic number.
void showHelpTopic(QWidget* owner, int topic);

} // namespace fluvo::shell
