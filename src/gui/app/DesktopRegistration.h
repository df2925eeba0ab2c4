#pragma once
// Kordel's registration with the desktop: a .desktop entry that opens project
// files, an icon, and the MIME type of the .HXS project files, in the user's
// XDG data folder.

#include <QString>

namespace kordel::gui {

inline constexpr const char* kProjectMimeType = "application/x-kordel-project";

// The switch of a command line: "RegServer" or "UnregServer" as its whole
// last argument after "-" or "/", in any letter case; a switch followed by
// another argument is none. Returns "RegServer", "UnregServer" or empty.
QString registrationSwitch(const QStringList& arguments);

// Write or remove the registration. An empty result is success, else the
// reason in one line.
QString registerWithDesktop(const QString& executable);
QString unregisterFromDesktop();

}  // namespace kordel::gui
