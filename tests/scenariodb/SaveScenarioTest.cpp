// Finding the rows that a scenario save replaces.

#include "scenariodb/SaveScenario.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

using namespace fluvo::scenariodb;

TEST(SaveScenario, RowsNamedIgnoreCaseAndSurroundingBlanks)
{
    test::TempDatabase temp(true);
    Database db(temp.path);
    ASSERT_TRUE(db.isOpen());
    EXPECT_EQ(scenarioRowsNamed(db, QStringLiteral("  MARICOPA Cotton ")),
              QStringList{QStringLiteral("Maricopa cotton")});
    EXPECT_TRUE(scenarioRowsNamed(db, QStringLiteral("Maricopa")).isEmpty());
}
