// kordel: the desktop program.
#include "gui/app/CCorvaneApp.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // --version is answered before anything of the program starts: no window,
    // splash or settings, and it never reaches the command-line handling
    // (which would take it for a project file).
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("kordel %s\n", KORDEL_VERSION);
            return 0;
        }
    }
    kordel::gui::CCorvaneApp app(argc, argv);
    return app.run();
}
