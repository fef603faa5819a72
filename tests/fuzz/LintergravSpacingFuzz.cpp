// Lintergrav's spacing file: read, every run shown in the two results grids, and written back.

#include "FuzzSupport.h"

#include "lintergrav/core/SpacingFile.h"
#include "lintergrav/ui/SpacingGrid.h"

#include <QApplication>

namespace {

struct Windows
{
    lintergrav::ui::SpacingGrid hooghoudt{lintergrav::core::Method::Hooghoudt};
    lintergrav::ui::SpacingGrid gloverDumm{lintergrav::core::Method::GloverDumm};
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lintergrav;
    static Windows windows;
    core::DesignSession session;
    if (!core::readSpacingFile(fluvo::fuzz::input(data, size), session.spacingRuns))
        return 0;
    windows.hooghoudt.clearRuns();
    windows.gloverDumm.clearRuns();
    ui::showAllRuns(session, windows.hooghoudt, windows.gloverDumm);
    core::spacingFileText(session.spacingRuns);
    return 0;
}
