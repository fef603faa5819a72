#pragma once
// Help of the climate windows: the program installs its help viewer; without one nothing is shown.

#include <functional>

class QWidget;

namespace fluvo::climateimport {

//! Shows help for a climate window: topic 0 the help contents, else one topic.
using HelpHandler = std::function<void(QWidget* owner, int topic)>;
void showHelp(QWidget* owner, int topic);
void setHelpHandler(HelpHandler handler);

} // namespace fluvo::climateimport
