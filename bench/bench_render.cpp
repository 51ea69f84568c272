// Measures rendering each built-in template with its sample values into .docx
// bytes (the Word engine plus font forcing, settings read as at every render),
// and prints the median beside the 30 ms budget.
//   bench_render [repetitions]      (default 25)

#include "documents/docx_rendering.h"
#include "documents/template_catalogue.h"
#include "private_home.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace casevane;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;

    QTemporaryDir home;
    bench::usePrivateHome(home);

    std::printf("%-14s %12s %12s %10s   %s\n", "template", "median ms", "worst ms", "KB", "budget");
    for (const auto& def : documents::builtinTemplates()) {
        std::vector<double> times;
        qsizetype size = 0;
        for (int i = 0; i < repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            const auto bytes = documents::renderByType(def.id, def.sample);
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            if (!bytes.ok()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(def.id), qPrintable(bytes.error()));
                return 1;
            }
            size = bytes.value().size();
        }
        std::sort(times.begin(), times.end());
        std::printf("%-14s %12.2f %12.2f %10.1f   30 ms\n", qPrintable(def.id), times[times.size() / 2],
                    times.back(), static_cast<double>(size) / 1024.0);
    }
    return 0;
}
