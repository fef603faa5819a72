// The climate text file shipped beside the program imports with the settings of a new database,
// without a question and without a flagged value.

#include "climateimport/ClimateImport.h"
#include "scenariodb/ClimateImportSettings.h"

#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace fluvo::shell::test {
namespace {

TEST(ShippedSamples, TheClimateTextFileImportsWithTheNewDatabasesSettings)
{
    const QDir bin(QStringLiteral(FLUVO_BIN_DIR));
    const QString sample = bin.filePath(QStringLiteral("Maricopa_2010-2014.csv"));
    ASSERT_TRUE(QFile::exists(sample));
    EXPECT_TRUE(QFile::exists(bin.filePath(QStringLiteral("Maricopa_2010-2014.md"))))
        << "its source and licence";
    QString error;
    const auto settings =
        scenariodb::readClimateImportSettings(bin.filePath(QStringLiteral("fluvo_2.mdb")), &error);
    ASSERT_TRUE(settings.has_value()) << error.toStdString();

    platform::ScopedScriptedDialogs dialogs;
    model::Climate climate;
    const auto table = climateimport::ImportFile(climate, sample, *settings);
    ASSERT_TRUE(table.has_value()) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.texts().join('\n').toStdString();
    ASSERT_EQ(table->rowCount(), 1826);
    EXPECT_EQ(table->LimitErrorCount, 0);
    EXPECT_EQ(table->AddedValueCount, 0);
    // AZMET Maricopa, 1 January 2010: ETo 2.07 mm, no rain; 31 December 2014: ETo 0.93, rain 5.59.
    EXPECT_EQ(table->row(1).date, QStringLiteral("01/Jan/2010"));
    EXPECT_EQ(table->row(1).et, QStringLiteral("2.07"));
    EXPECT_EQ(table->row(1).rainfall, QStringLiteral("0.00"));
    EXPECT_EQ(table->row(1826).date, QStringLiteral("31/Dec/2014"));
    EXPECT_EQ(table->row(1826).et, QStringLiteral("0.93"));
    EXPECT_EQ(table->row(1826).rainfall, QStringLiteral("5.59"));
}

} // namespace
} // namespace fluvo::shell::test
