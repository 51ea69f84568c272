#pragma once

// A zip archive held in memory: the container of every .docx this program reads
// and writes. Parts are inflated only when asked for, each with a size cap, so a
// hostile package can cost neither a crash nor unbounded memory; parts that are
// never touched are copied over without being inflated.

#include "host/result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace casevane::documents {

class ZipPackage {
public:
    // The most a single part may inflate to.
    static constexpr qint64 kMaxPartSize = 64LL * 1024 * 1024;
    // The most all parts read from one package may inflate to together.
    static constexpr qint64 kMaxTotalSize = 256LL * 1024 * 1024;

    ~ZipPackage();
    ZipPackage(ZipPackage&&) noexcept;
    ZipPackage& operator=(ZipPackage&&) noexcept;

    // Opens an existing archive; the error text says why it is not one.
    static Result<ZipPackage> open(const QByteArray& bytes);
    // A new, empty archive.
    static Result<ZipPackage> create();

    QStringList partNames() const;
    bool hasPart(const QString& name) const;
    Result<QByteArray> readPart(const QString& name) const;
    // Replaces the part of that name, or adds it at the end.
    Status writePart(const QString& name, const QByteArray& data);
    // Closes the archive and gives its bytes; the package is unusable afterwards.
    Result<QByteArray> finish();

private:
    struct Impl;
    explicit ZipPackage(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

}  // namespace casevane::documents
