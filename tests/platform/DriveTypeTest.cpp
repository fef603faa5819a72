// The drive-type query with which file-saving commands refuse a CD-ROM drive.
#include "platform/core/DriveType.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace fluvo::platform::test {
namespace {

TEST(DriveTypeTest, KnowsMissingRootsAndWritableFolders)
{
    EXPECT_EQ(ModTools::DriveType(QString()), ModTools::DriveNoRoot);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int existing = ModTools::DriveType(dir.path());
    EXPECT_NE(existing, ModTools::DriveNoRoot);
    EXPECT_NE(existing, ModTools::DriveCdRom);
    // A file not written yet is judged by its folder.
    EXPECT_EQ(ModTools::DriveType(dir.filePath(QStringLiteral("run1.drr"))), existing);
    EXPECT_FALSE(ModTools::isCdRomTarget(dir.filePath(QStringLiteral("run1.drr"))));
}

} // namespace
} // namespace fluvo::platform::test
