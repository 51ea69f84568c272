#include "store/auto_backups.h"

#include "host/file_io.h"
#include "store/record_json.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace casevane::store {

namespace {

using rapidjson::SizeType;

// Counts the elements of the top-level "cases" array while the reader passes
// over the file; everything else is only checked to be JSON.
class CaseCounter : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, CaseCounter> {
public:
    // Null, true/false and numbers (given as text) end up here.
    bool Default() { return value(false); }
    bool String(const char*, SizeType, bool) { return value(false); }
    bool RawNumber(const char*, SizeType, bool) { return value(false); }
    bool StartObject() {
        if (!value(true)) return false;
        ++m_depth;
        return true;
    }
    bool Key(const char* name, SizeType length, bool) {
        m_casesNext = m_depth == 1 && !m_casesSeen && length == 5 && std::memcmp(name, "cases", 5) == 0;
        return true;
    }
    bool EndObject(SizeType) {
        --m_depth;
        return true;
    }
    bool StartArray() {
        const bool cases = m_depth == 1 && m_casesNext;
        if (!value(false)) return false;
        ++m_depth;
        if (cases) {
            m_inCases = true;
            m_casesSeen = true;
        }
        return true;
    }
    bool EndArray(SizeType) {
        if (--m_depth == 1) m_inCases = false;
        return true;
    }

    qint64 count() const { return m_count; }

private:
    // A value starts at the current depth; the one at the top must be an object.
    bool value(bool object) {
        if (m_depth == 0) return object;
        if (m_depth == 1) m_casesNext = false;
        if (m_inCases && m_depth == 2) ++m_count;
        return true;
    }

    int m_depth = 0;
    bool m_casesNext = false;
    bool m_casesSeen = false;
    bool m_inCases = false;
    qint64 m_count = 0;
};

// A file read a piece at a time, as RapidJSON's input stream: "\0" at the end.
class PieceStream {
public:
    using Ch = char;
    explicit PieceStream(std::istream& in) : m_in(in), m_buffer(1 << 16) { fill(); }

    Ch Peek() const { return *m_current; }
    Ch Take() {
        const Ch c = *m_current;
        if (m_current < m_last) {
            ++m_current;
        } else if (!m_ended) {
            m_before += m_got;
            fill();
        }
        return c;
    }
    size_t Tell() const { return m_before + static_cast<size_t>(m_current - m_buffer.data()); }

    // Never written to.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    size_t PutEnd(Ch*) { return 0; }

    bool failed() const { return m_failed; }

private:
    void fill() {
        m_in.read(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size() - 1));
        m_got = static_cast<size_t>(std::max<std::streamsize>(0, m_in.gcount()));
        if (m_in.bad()) m_failed = true;
        m_current = m_buffer.data();
        if (m_got == 0) {
            m_buffer[0] = '\0';
            m_last = m_buffer.data();
            m_ended = true;
        } else {
            m_last = m_buffer.data() + m_got - 1;
        }
    }

    std::istream& m_in;
    std::vector<char> m_buffer;
    char* m_current = nullptr;
    char* m_last = nullptr;
    size_t m_got = 0;
    size_t m_before = 0;
    bool m_ended = false;
    bool m_failed = false;
};

// Numbers are passed on as text: nothing here needs their value.
constexpr unsigned kCountFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

template <typename ByteStream>
rapidjson::ParseErrorCode countThrough(ByteStream& bytes, CaseCounter& counter) {
    // The streams the store reads through, so a leading byte-order mark is skipped as there.
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, ByteStream> input(bytes);
    rapidjson::Reader reader;
    return reader.Parse<kCountFlags>(input, counter).Code();
}

// Half a surrogate pair and a number too large for a double are repaired by
// the store's reader; such a file is readable, only slower to count: through
// the store's own reading.
bool storeRepairs(rapidjson::ParseErrorCode error) {
    return error == rapidjson::kParseErrorStringUnicodeSurrogateInvalid || error == rapidjson::kParseErrorNumberTooBig;
}

std::optional<qint64> countByReadingRecords(QByteArrayView bytes) {
    const std::optional<RecordSet> records = recordSetFromJson(bytes);
    if (!records) return std::nullopt;
    return records->cases.size();
}

}  // namespace

std::optional<qint64> countStoreCases(QByteArrayView bytes) {
    rapidjson::MemoryStream stream(bytes.data(), static_cast<size_t>(bytes.size()));
    CaseCounter counter;
    const rapidjson::ParseErrorCode error = countThrough(stream, counter);
    if (error == rapidjson::kParseErrorNone) return counter.count();
    if (storeRepairs(error)) return countByReadingRecords(bytes);
    return std::nullopt;
}

std::optional<qint64> countStoreCases(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    PieceStream stream(in);
    CaseCounter counter;
    const rapidjson::ParseErrorCode error = countThrough(stream, counter);
    if (stream.failed()) return std::nullopt;
    if (error == rapidjson::kParseErrorNone) return counter.count();
    if (storeRepairs(error)) {
        const Result<QByteArray> bytes = host::readWholeFile(file);
        return bytes ? countByReadingRecords(bytes.value()) : std::nullopt;
    }
    return std::nullopt;
}

Result<QList<AutoBackupEntry>> listAutoBackupsWithCases() {
    using R = Result<QList<AutoBackupEntry>>;
    const Result<QList<host::AutoBackupFile>> files = host::listAutoBackups();
    if (!files) return R::failure(files.error());
    QList<AutoBackupEntry> entries;
    for (const host::AutoBackupFile& file : files.value()) {
        const Result<std::filesystem::path> path = host::autoBackupFile(file.name);
        entries.append({file, path ? countStoreCases(path.value()) : std::nullopt});
    }
    return entries;
}

Result<std::optional<qint64>> countAutoBackupCases(const QString& name) {
    const Result<std::filesystem::path> path = host::autoBackupFile(name);
    if (!path) return Result<std::optional<qint64>>::failure(path.error());
    return countStoreCases(path.value());
}

Status restoreAutoBackup(const QString& name) {
    const Result<std::filesystem::path> path = host::autoBackupFile(name);
    if (!path) return Status::failure(path.error());
    // Read whole before anything else happens: whatever the rotation does
    // next, these are the bytes that go back.
    const Result<QByteArray> bytes = host::readWholeFile(path.value());
    if (!bytes) {
        return Status::failure(QStringLiteral("The backup \"%1\" cannot be read: %2").arg(name, bytes.error()));
    }
    if (!QByteArrayView(bytes.value()).isValidUtf8() || !countStoreCases(bytes.value())) {
        return Status::failure(
            QStringLiteral("The backup \"%1\" cannot be read as Casevane records, so it was not restored.").arg(name));
    }
    if (const Status kept = host::keepStoreAsAutoBackup(name); !kept) {
        return Status::failure(
            QStringLiteral("The current records could not be kept as a backup first, so nothing was restored: ") +
            kept.error());
    }
    return host::writeStoreBytes(bytes.value());
}

}  // namespace casevane::store
