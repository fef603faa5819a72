// The results CSV import and the imports of the older CSV and .bal layouts, and every view of a
// set they import.

#include "FuzzSupport.h"
#include "ResultsViews.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fluvo::results;
    const QByteArray bytes = fluvo::fuzz::input(data, size);
    for (int layout = 0; layout < 3; ++layout) {
        const QString name = layout == 2 ? QStringLiteral("fuzz.bal") : QStringLiteral("fuzz.csv");
        const QFileInfo file(fluvo::fuzz::scratchFile(name, bytes));
        const QString folder = file.absolutePath() + QLatin1Char('/');
        ResultsColl coll;
        Results& set = coll.makeRoomAndAdd();
        set.setFileName(name);
        ResultsFileOutcome imported;
        if (layout == 0)
            imported = set.ImportResultsCSV(name, folder);
        else if (layout == 1)
            imported = set.ImportOldResultsCSV(name, folder);
        else
            imported = set.ImportOldResultsBAL(name, folder);
        if (imported)
            fluvo::fuzz::exerciseViews(coll, set, set.modes(), fluvo::fuzz::pick(data, size));
    }
    return 0;
}
