#include "store/text_pool.h"

#include <QHash>

#include <algorithm>
#include <cstring>

namespace casevane::store {

namespace {

thread_local TextPool* t_current = nullptr;

}  // namespace

TextPool::~TextPool() { releaseBlock(); }

void TextPool::releaseBlock() {
    if (m_block && !m_block->deref()) QTypedArrayData<char16_t>::deallocate(m_block);
    m_block = nullptr;
    m_next = m_end = nullptr;
}

void TextPool::newBlock() {
    releaseBlock();
    auto [header, data] = QTypedArrayData<char16_t>::allocate(kBlockChars);
    Q_CHECK_PTR(header);
    m_block = header;
    m_next = data;
    m_end = data + kBlockChars;
}

QString TextPool::fromUtf8(QByteArrayView utf8) {
    // Empty and long texts are made as usual: nothing to share, or nothing to
    // gain by it.
    if (utf8.isEmpty() || utf8.size() > kLongText) return QString::fromUtf8(utf8);
    // A UTF-8 text never has more UTF-16 units than bytes; one more for the
    // terminating zero every QString with a header has.
    const qsizetype room = m_decoder.requiredSpace(utf8.size()) + 1;
    if (m_end - m_next < room) newBlock();
    char16_t* const start = m_next;
    char16_t* const end = reinterpret_cast<char16_t*>(m_decoder.appendToBuffer(reinterpret_cast<QChar*>(start), utf8));
    *end = u'\0';
    m_next = end + 1;
    m_block->ref();
    return QString(QStringPrivate(m_block, start, end - start));
}

QString TextPool::repeated(QByteArrayView utf8) {
    if (utf8.isEmpty() || utf8.size() > kRepeatedText) return fromUtf8(utf8);
    if (m_slots.empty()) growKnown();
    // Wide on every platform: the slot is chosen by the low half, checked by the high.
    const quint64 hash = qHash(utf8, 0);
    const auto check = static_cast<quint32>(hash >> 32);
    const size_t mask = m_slots.size() - 1;
    size_t at = size_t(hash) & mask;
    for (;; at = (at + 1) & mask) {
        const Slot slot = m_slots[at];
        if (slot.known < 0) break;
        if (slot.check != check) continue;
        const Known& known = m_known[size_t(slot.known)];
        if (known.size == utf8.size() &&
            std::memcmp(m_knownBytes.constData() + known.offset, utf8.data(), size_t(utf8.size())) == 0) {
            return known.text;
        }
    }
    QString text = fromUtf8(utf8);
    if (qsizetype(m_known.size()) >= kRepeatedTexts) return text;
    m_slots[at] = Slot{check, static_cast<qint32>(m_known.size())};
    m_known.push_back(Known{hash, m_knownBytes.size(), utf8.size(), text});
    m_knownBytes.append(utf8);
    // At most half full, so that a probe ends soon.
    if (m_known.size() * 2 > m_slots.size()) growKnown();
    return text;
}

void TextPool::growKnown() {
    m_slots.assign(std::max<size_t>(256, m_slots.size() * 2), Slot{});
    const size_t mask = m_slots.size() - 1;
    for (size_t i = 0; i < m_known.size(); ++i) {
        size_t at = size_t(m_known[i].hash) & mask;
        while (m_slots[at].known >= 0) at = (at + 1) & mask;
        m_slots[at] = Slot{static_cast<quint32>(m_known[i].hash >> 32), static_cast<qint32>(i)};
    }
}

TextPool::Use::Use(TextPool& pool) : m_previous(t_current) { t_current = &pool; }

TextPool::Use::~Use() { t_current = m_previous; }

TextPool* TextPool::current() { return t_current; }

QString storedText(QByteArrayView utf8) {
    TextPool* pool = TextPool::current();
    return pool ? pool->fromUtf8(utf8) : QString::fromUtf8(utf8);
}

QString storedRepeatedText(QByteArrayView utf8) {
    TextPool* pool = TextPool::current();
    return pool ? pool->repeated(utf8) : QString::fromUtf8(utf8);
}

}  // namespace casevane::store
