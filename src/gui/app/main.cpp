// kordel: the desktop program.
#include "gui/app/CCorvaneApp.h"

int main(int argc, char** argv)
{
    kordel::gui::CCorvaneApp app(argc, argv);
    return app.run();
}
