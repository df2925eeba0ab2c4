// A test helper for the kill tests: saves, without end, the two versions of
// SaveLoop.h in turn, and says "ready" on its output after the first save.
//   kordel_save_loop sheet FILE.HXS    saves the project file
//   kordel_save_loop plates DATABASE   replaces the manufacturer's plate rows
#include "SaveLoop.h"

#include "data/DataSource.h"
#include "data/PlateCatalogue.h"
#include "sheet/ProjectFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const bool sheet = args[1] == QLatin1String("sheet");
    const kordel::data::DataSource source = kordel::data::DataSource::fromArgument(args[2]);
    for (long round = 0;; ++round) {
        const int version = static_cast<int>(round % 2);
        if (sheet) {
            if (!kordel::sheet::saveProjectFile(args[2], kordel::test::saveLoopSheet(version)))
                return 1;
        } else {
            kordel::data::replaceManufacturerRows(source, kordel::test::kSaveLoopManufacturer,
                                                  kordel::test::saveLoopPlates(version));
        }
        if (round == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
    }
}
