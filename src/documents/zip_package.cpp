/*
 * Reads and writes the parts of a zip archive held wholly in memory. A package starts either from
 * existing bytes through open or empty through create, and both leave an archive and a byte source
 * in Impl, which the other methods share. Reads inflate one part at a time against a cap per part
 * and a running total. Writes only register data with the archive; finish compresses everything,
 * closes the archive and reads the result back from the same source, so it comes last.
 */
#include "documents/zip_package.h"

#include <zip.h>

#include <list>

namespace casevane::documents {

namespace {

// The text belongs to the error object, so it is copied here and callers must do this before
// zip_error_fini.
QString zipErrorText(zip_error_t* error) {
    return QString::fromUtf8(zip_error_strerror(error));
}

QString notAPackage(const QString& why) {
    return QStringLiteral("The document is not a valid Word package (") + why + QStringLiteral(").");
}

}  // namespace

// Lives on the heap, so moving a ZipPackage leaves the buffers and handles that libzip points to
// where they are.
struct ZipPackage::Impl {
    QByteArray original;  // the buffer source reads from it until the archive is closed
    zip_source_t* source = nullptr;
    zip_t* archive = nullptr;
    // Data handed to libzip for new or replaced parts must live until zip_close.
    std::list<QByteArray> pending;
    qint64 inflated = 0;  // bytes handed out by readPart so far

    // Discarding the archive drops its reference to the source, then ours is freed. The body runs
    // before the members are destroyed, so the byte buffers outlive both handles. After a failed
    // open, or after finish, archive is null and only the source remains to free.
    ~Impl() {
        if (archive) zip_discard(archive);
        if (source) zip_source_free(source);
    }

    // Gives the entry index, or a negative value when there is no match. Index 0 is a real entry,
    // so callers test the sign. Case is ignored: "Word/Document.xml" finds "word/document.xml".
    zip_int64_t locate(const QString& name) const {
        return zip_name_locate(archive, name.toUtf8().constData(), ZIP_FL_NOCASE | ZIP_FL_ENC_RAW);
    }
};

ZipPackage::ZipPackage(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
ZipPackage::~ZipPackage() = default;
ZipPackage::ZipPackage(ZipPackage&&) noexcept = default;
ZipPackage& ZipPackage::operator=(ZipPackage&&) noexcept = default;

Result<ZipPackage> ZipPackage::open(const QByteArray& bytes) {
    auto impl = std::make_unique<Impl>();
    impl->original = bytes;
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays owned by original.
    impl->source = zip_source_buffer_create(impl->original.constData(),
                                            zip_uint64_t(impl->original.size()), 0, &error);
    if (!impl->source) {
        const QString text = zipErrorText(&error);
        zip_error_fini(&error);
        return Result<ZipPackage>::failure(notAPackage(text));
    }
    impl->archive = zip_open_from_source(impl->source, 0, &error);
    if (!impl->archive) {
        const QString text = zipErrorText(&error);
        zip_error_fini(&error);
        return Result<ZipPackage>::failure(notAPackage(text));
    }
    zip_error_fini(&error);
    // The archive now holds a reference; keep ours so the bytes can be read back
    // after zip_close has written them.
    zip_source_keep(impl->source);
    return ZipPackage(std::move(impl));
}

Result<ZipPackage> ZipPackage::create() {
    auto impl = std::make_unique<Impl>();
    zip_error_t error;
    zip_error_init(&error);
    impl->source = zip_source_buffer_create(nullptr, 0, 0, &error);
    // ZIP_TRUNCATE starts with no entries. If the source could not be made, archive stays null, so
    // the one check below covers both failures.
    if (impl->source) impl->archive = zip_open_from_source(impl->source, ZIP_TRUNCATE, &error);
    if (!impl->archive) {
        const QString text = zipErrorText(&error);
        zip_error_fini(&error);
        return Result<ZipPackage>::failure(text);
    }
    zip_error_fini(&error);
    zip_source_keep(impl->source);
    return ZipPackage(std::move(impl));
}

QStringList ZipPackage::partNames() const {
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(d->archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(d->archive, zip_uint64_t(i), ZIP_FL_ENC_RAW);
        if (name) names.append(QString::fromUtf8(name));
    }
    return names;
}

bool ZipPackage::hasPart(const QString& name) const {
    return d->locate(name) >= 0;
}

// Entries are measured by bytes really inflated, and a successful read adds to the total for this
// package, so reading one part twice counts twice.
Result<QByteArray> ZipPackage::readPart(const QString& name) const {
    const zip_int64_t index = d->locate(name);
    if (index < 0)
        return Result<QByteArray>::failure(notAPackage(QStringLiteral("the part ") + name +
                                                       QStringLiteral(" is missing")));
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(d->archive, zip_uint64_t(index), ZIP_FL_UNCHANGED, &stat) != 0)
        return Result<QByteArray>::failure(notAPackage(QString::fromUtf8(zip_strerror(d->archive))));
    // The size in the header is only a claim; it is checked here and again while
    // inflating, so a part that lies about its size is stopped at the cap.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(kMaxPartSize))
        return Result<QByteArray>::failure(notAPackage(QStringLiteral("the part ") + name +
                                                       QStringLiteral(" is too large")));
    zip_file_t* file = zip_fopen_index(d->archive, zip_uint64_t(index), 0);
    if (!file)
        return Result<QByteArray>::failure(notAPackage(QString::fromUtf8(zip_strerror(d->archive))));
    QByteArray data;
    // Reserving comes after the cap check, so a false size in the header cannot ask for more than
    // kMaxPartSize.
    if (stat.valid & ZIP_STAT_SIZE) data.reserve(qsizetype(stat.size));
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(file, chunk, sizeof chunk);
        if (n < 0) {
            const QString text = QString::fromUtf8(zip_error_strerror(zip_file_get_error(file)));
            zip_fclose(file);
            return Result<QByteArray>::failure(notAPackage(text));
        }
        if (n == 0) break;
        // Tested before appending, so data never passes a cap. With 1000 bytes handed out earlier,
        // 65536 held and 500 just read, the total compared is 67036.
        if (data.size() + n > kMaxPartSize || d->inflated + data.size() + n > kMaxTotalSize) {
            zip_fclose(file);
            return Result<QByteArray>::failure(notAPackage(QStringLiteral("the part ") + name +
                                                           QStringLiteral(" is too large")));
        }
        data.append(chunk, qsizetype(n));
    }
    zip_fclose(file);
    d->inflated += data.size();
    return data;
}

Status ZipPackage::writePart(const QString& name, const QByteArray& data) {
    // A list keeps its elements in place as it grows, so the reference taken next stays valid.
    // Writing a name again adds another buffer and keeps the earlier one.
    d->pending.push_back(data);
    const QByteArray& kept = d->pending.back();
    zip_source_t* part = zip_source_buffer(d->archive, kept.constData(), zip_uint64_t(kept.size()), 0);
    if (!part) return Status::failure(QString::fromUtf8(zip_strerror(d->archive)));
    zip_int64_t index = d->locate(name);
    // A match that differs only in case is replaced under its stored name, rather than added as a
    // second entry. Once replace or add succeeds the archive owns part; on failure it is still
    // ours to free.
    if (index >= 0) {
        if (zip_file_replace(d->archive, zip_uint64_t(index), part, ZIP_FL_ENC_UTF_8) != 0) {
            zip_source_free(part);
            return Status::failure(QString::fromUtf8(zip_strerror(d->archive)));
        }
    } else {
        index = zip_file_add(d->archive, name.toUtf8().constData(), part, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(part);
            return Status::failure(QString::fromUtf8(zip_strerror(d->archive)));
        }
    }
    // Documents are small and made while the user waits: the fastest deflate
    // level costs a few per cent of size and saves most of the time.
    zip_set_file_compression(d->archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 1);
    return okStatus();
}

// Ends the package: archive is null afterwards whether closing worked or not, so a second call
// gives the error below. A moved-from package, whose d is null, gets the same answer.
Result<QByteArray> ZipPackage::finish() {
    if (!d || !d->archive) return Result<QByteArray>::failure(QStringLiteral("The package is closed."));
    if (zip_close(d->archive) != 0) {
        const QString text = QString::fromUtf8(zip_strerror(d->archive));
        // A failed zip_close leaves the archive open, so it must be discarded here.
        zip_discard(d->archive);
        d->archive = nullptr;
        return Result<QByteArray>::failure(text);
    }
    d->archive = nullptr;
    // Borrowed from Impl, whose reference kept it alive through zip_close; it is closed after
    // reading but freed only by the destructor.
    zip_source_t* src = d->source;
    if (zip_source_open(src) != 0)
        return Result<QByteArray>::failure(QString::fromUtf8(zip_error_strerror(zip_source_error(src))));
    QByteArray out;
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_source_read(src, chunk, sizeof chunk);
        if (n < 0) {
            const QString text = QString::fromUtf8(zip_error_strerror(zip_source_error(src)));
            zip_source_close(src);
            return Result<QByteArray>::failure(text);
        }
        if (n == 0) break;
        out.append(chunk, qsizetype(n));
    }
    zip_source_close(src);
    return out;
}

}  // namespace casevane::documents
