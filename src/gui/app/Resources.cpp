#include "gui/app/Resources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE declares the resource's registration function in the
// enclosing namespace, so it is called from the global one.
static void registerKordelResources()
{
    Q_INIT_RESOURCE(kordel);
}

namespace kordel::gui {

void initResources()
{
    static const bool registered = [] {
        registerKordelResources();
        return true;
    }();
    (void)registered;
}

}  // namespace kordel::gui
