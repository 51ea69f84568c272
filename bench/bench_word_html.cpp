// Measures the printable view of a generated pleading: each built-in template is
// rendered once with its sample values, then its .docx bytes are converted to
// HTML (Word-to-HTML, styles resolved) again and again. Prints the median and
// the worst time of each. Given Word files, converts those instead, so two
// builds can be timed on the same documents.
//   bench_word_html [repetitions] [file.docx ...]      (default 25 repetitions)

#include "documents/word_to_html.h"
#include "private_home.h"
#include "rendered_builtins.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

using namespace casevane;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;

    QTemporaryDir home;
    bench::usePrivateHome(home);

    // The documents: the files named, else the built-ins rendered with their samples.
    bench::NamedDocuments documents;
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read\n", argv[i]);
            return 1;
        }
        documents.append({QFileInfo(file).completeBaseName(), file.readAll()});
    }
    if (argc <= 2) {
        const auto builtins = bench::renderedBuiltins();
        if (!builtins) {
            std::fprintf(stderr, "%s\n", qPrintable(builtins.error()));
            return 1;
        }
        documents = builtins.value();
    }

    // Wall time, and the processor time the conversion took: on a machine shared
    // with other work the second is the steadier figure to compare builds by.
    std::printf("%-24s %12s %12s %12s %10s %10s\n", "Word to HTML", "median ms", "worst ms", "CPU ms", "docx KB",
                "HTML KB");
    for (const auto& [name, docx] : documents) {
        std::vector<double> times;
        qsizetype htmlSize = 0;
        const std::clock_t cpuStart = std::clock();
        for (int i = 0; i < repetitions; ++i) {
            QElapsedTimer timer;
            timer.start();
            const auto html = documents::wordToHtml(docx);
            times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            if (!html.ok()) {
                std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(html.error()));
                return 1;
            }
            if (i == 0) htmlSize = html.value().toUtf8().size();
        }
        const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC / repetitions;
        std::sort(times.begin(), times.end());
        std::printf("%-24s %12.2f %12.2f %12.2f %10.1f %10.1f\n", qPrintable(name.left(24)), times[times.size() / 2],
                    times.back(), cpuMs, static_cast<double>(docx.size()) / 1024.0, static_cast<double>(htmlSize) / 1024.0);
    }
    return 0;
}
