// The import of climate text files: import settings within their fields' ranges from the front
// of the input, the file from the rest; then the review's operations on the table and the export
// of the reviewed days as a climate file.

#include "FuzzSupport.h"

#include "climateimport/ClimateImport.h"
#include "model/io/ClimateFile.h"
#include "platform/ui/Dialogs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fluvo;
    static platform::ScopedScriptedDialogs dialogs;
    dialogs.clear();
    fuzz::ValueSource values(data, size);
    scenariodb::ClimateImportSettings settings;
    settings.DateOneColumn = values.flag();
    settings.DateColumn1 = values.integer(1, 20);
    settings.DateColumn2 = values.integer(1, 20);
    settings.DateColumn3 = values.integer(1, 20);
    settings.StartRow = values.integer(1, 3);
    settings.NumberOfColumns = values.integer(3, 20);
    settings.RainfallColumn = values.integer(1, 20);
    settings.ETColumn = values.integer(1, 20);
    settings.Deliminator = values.integer(1, 2);
    settings.ETMin = values.between(0.0f, 5.0f);
    settings.ETMax = values.between(5.0f, 30.0f);
    settings.RainfallMax = values.between(0.0f, 1000.0f);
    const QString path = fuzz::scratchFile(QStringLiteral("climate.csv"), values.rest());
    model::Climate climate;
    auto table = climateimport::ImportFile(climate, path, settings);
    if (!table)
        return 0;
    int column = 0;
    for (int row = 1; row <= table->rowCount(); ++row) {
        const auto next = table->NextError(row, column);
        if (!next)
            break;
        table->CorrectErrors(*next);
        row = *next;
    }
    for (const auto& row : table->rows)
        climateimport::valueWithinLimits(row.et, 1, settings);
    climateimport::ReviewCounts counts{table->LimitErrorCount, table->AddedValueCount};
    climateimport::resolveValues(*table, counts, true, true, 1.5f, 0.0f);
    model::io::ExportFile(climate, fuzz::scratchFile(QStringLiteral("climate.cld"), {}),
                          QStringLiteral("station"), table->climateDays());
    return 0;
}
