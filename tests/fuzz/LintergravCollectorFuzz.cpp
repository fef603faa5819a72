// Lintergrav's collector file: read, recalculated, a lateral added and removed, written back.

#include "FuzzSupport.h"

#include "lintergrav/core/Collector.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace lintergrav::core;
    CollectorTable table;
    if (!table.read(fluvo::fuzz::input(data, size)))
        return 0;
    table.fileText();
    table.recalculate();
    table.addLateral(50, 5.0f, 0.001f, 0.014f, 200);
    table.removeLaterals(1, 1);
    table.fileText();
    return 0;
}
