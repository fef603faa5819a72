// The results file reader, and every view of a set it loads.

#include "FuzzSupport.h"
#include "ResultsViews.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fluvo::results;
    QByteArray bytes = fluvo::fuzz::input(data, size);
    ResultsColl coll;
    Results& set = coll.makeRoomAndAdd();
    set.setFileName(QStringLiteral("fuzz.drr"));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    OperationModes modes;
    if (!set.LoadResultsFile(device, modes)) {
        // A file of other operation modes: load it as the program would under its modes.
        modes = set.modes();
        device.seek(0);
        if (!set.LoadResultsFile(device, modes))
            return 0;
    }
    fluvo::fuzz::exerciseViews(coll, set, modes, fluvo::fuzz::pick(data, size));
    return 0;
}
