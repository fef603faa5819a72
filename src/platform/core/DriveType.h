#pragma once
// `ModTools.DriveType`: what kind of drive a path lies on. Every command that saves a file refuses
// a CD-ROM drive (code 5).

#include <QString>

namespace fluvo::platform::ModTools {

enum DriveTypeCode
{
    DriveUnknown = 0,   //!< the type cannot be determined
    DriveNoRoot = 1,    //!< no such root directory
    DriveRemovable = 2, //!< removable disk
    DriveFixed = 3,     //!< fixed disk
    DriveRemote = 4,    //!< network drive
    DriveCdRom = 5,     //!< CD-ROM drive
    DriveRamDisk = 6,   //!< RAM disk
};

//! The drive-type code of the file system that holds path (a drive root, a folder or a file, which
//! need not exist yet: its nearest existing folder decides).
int DriveType(const QString& path);

//! True when a save to path must be refused: it lies on a CD-ROM drive.
inline bool isCdRomTarget(const QString& path)
{
    return DriveType(path) == DriveCdRom;
}

} // namespace fluvo::platform::ModTools
