#pragma once
// Where the files Kordel ships with its programs are found: the reference
// database "banpian", the sheet template "date2", the welcome sound and the
// translations. They stand beside the executable in a build folder (or a
// copy of one run from anywhere); installed, they live in ../share/kordel
// relative to it, which also holds for a package unpacked anywhere. Which of
// the two applies is told by the layout alone.
//
// Installed, the shipped database is only ever read: each user works on a
// copy of it in $XDG_DATA_HOME/Kordel, made by the desktop program's first
// start, with the checksum of the shipped database it was made from beside it.

#include <QString>

namespace kordel::data {

inline constexpr const char* kInstalledDataFolder = "../share/kordel";
inline constexpr const char* kUserDataFolderName = "Kordel";
// Beside the user's copy: which shipped database it was made from.
inline constexpr const char* kUserCopyOriginSuffix = ".shipped";

struct ShippedFiles {
    QString folder;          // absolute, without a trailing slash
    bool installed = false;  // the installed layout holds the files

    QString filePath(const QString& name) const;
    QString database() const;  // folder/banpian
};

// The shipped files of a program in programFolder: beside it when its
// database is there, else in ../share/kordel when that folder exists, else
// beside it (where the messages for missing files then point).
ShippedFiles locateShippedFiles(const QString& programFolder);

// The shipped files of the running program.
ShippedFiles runningProgramFiles();

// The user's copy of the reference database: $XDG_DATA_HOME/Kordel/banpian
// (default ~/.local/share/Kordel/banpian).
QString userDatabasePath();

// True when path names the shipped database of an installed Kordel, which is
// opened read-only.
bool isInstalledShippedDatabase(const QString& path);

// SHA-256 of a file's bytes in hexadecimal; empty when it cannot be read.
QString fileChecksum(const QString& path);

}  // namespace kordel::data
