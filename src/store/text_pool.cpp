#include "store/text_pool.h"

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

TextPool::Use::Use(TextPool& pool) : m_previous(t_current) { t_current = &pool; }

TextPool::Use::~Use() { t_current = m_previous; }

TextPool* TextPool::current() { return t_current; }

QString storedText(QByteArrayView utf8) {
    TextPool* pool = TextPool::current();
    return pool ? pool->fromUtf8(utf8) : QString::fromUtf8(utf8);
}

}  // namespace casevane::store
