/*
 * Keeps one process-wide help handler, set by setHelpHandler; showHelp forwards owner and topic
 * only when one is installed.
 */
#include "climateimport/ClimateHelp.h"

namespace fluvo::climateimport {

namespace {
HelpHandler& help()
{
    static HelpHandler h;
    return h;
}
} // namespace

void showHelp(QWidget* owner, int topic)
{
    if (help())
        help()(owner, topic);
}

void setHelpHandler(HelpHandler h)
{
    help() = std::move(h);
}

} // namespace fluvo::climateimport
