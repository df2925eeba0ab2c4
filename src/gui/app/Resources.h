#pragma once
// The program's compiled-in pictures (prefix ":/kordel": the splash picture,
// the application icon, the toolbar icons and the dialogs' pictures).

namespace kordel::gui {

// Registers the compiled-in pictures. The library is static, so a program
// that links it calls this before it loads the first ":/kordel/..." file;
// calling it again does nothing.
void initResources();

}  // namespace kordel::gui
