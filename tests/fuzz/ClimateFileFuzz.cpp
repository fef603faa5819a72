// The climate file reader, and what Fluvo does with a series it reads: its values, the CSV
// export and the file written back.

#include "FuzzSupport.h"

#include "model/io/ClimateFile.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace fluvo::model;
    QByteArray bytes = fluvo::fuzz::input(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    Climate climate;
    if (!io::readClimateFile(device, climate, QStringLiteral("fuzz.cld")))
        return 0;
    for (int i = 1; i <= climate.dayCount(); ++i) {
        climate.ETValue(i);
        climate.RainfallValue(i);
    }
    climate.ETOnDate(climate.Start());
    climate.RainfallOnDate(climate.Finish());
    io::climateCsvBytes(climate);
    io::climateFileBytes(climate);
    return 0;
}
