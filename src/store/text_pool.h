#pragma once

// Makes the texts of a record set being read as QStrings that share small
// blocks of memory instead of one allocation each.
//
// A large practice holds millions of short texts (ids, dates, names, notes);
// as ordinary QStrings each carries a header and an allocation of its own,
// which costs more than the text. Here many strings point into one block and
// share its header and reference count: a QString from the pool behaves in
// every way like any other (copies share, a change detaches, the block is
// freed with its last string), it only has neighbours. Blocks are small, so a
// string kept long after its record set is gone holds little memory, and
// growing a string in place never costs more than a block. Long texts get an
// allocation of their own.

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <vector>

namespace casevane::store {

class TextPool {
public:
    TextPool() = default;
    ~TextPool();
    TextPool(const TextPool&) = delete;
    TextPool& operator=(const TextPool&) = delete;

    // The text of the UTF-8 bytes, decoded as QString::fromUtf8 decodes.
    QString fromUtf8(QByteArrayView utf8);
    // The same for a text that many records repeat (a date, a status, a kind,
    // the key of a map): every equal text read through this pool is one
    // QString, so its characters are held once.
    QString repeated(QByteArrayView utf8);

    // The pool texts read on this thread come from while `pool` lives (the
    // readers of the store file and the mirror set one up for a whole read).
    class Use {
    public:
        explicit Use(TextPool& pool);
        ~Use();
        Use(const Use&) = delete;
        Use& operator=(const Use&) = delete;

    private:
        TextPool* m_previous;
    };
    // The pool in use on this thread, or nullptr.
    static TextPool* current();

    // Characters per block, and the longest text placed in a block.
    static constexpr qsizetype kBlockChars = 2040;
    static constexpr qsizetype kLongText = 256;
    // The longest text shared by repeated(), and how many different texts are
    // remembered: past that, texts are made anew (a field that turns out not
    // to repeat costs no more than a bounded table).
    static constexpr qsizetype kRepeatedText = 48;
    static constexpr qsizetype kRepeatedTexts = 1 << 14;

private:
    void newBlock();
    void releaseBlock();
    void growKnown();

    // The texts repeated() has made, with their UTF-8 bytes (in m_knownBytes),
    // found through an open-addressing table of small slots: a probe reads
    // little memory, and the text's own entry only when its hash matches.
    struct Known {
        quint64 hash = 0;
        qsizetype offset = 0;
        qsizetype size = 0;
        QString text;
    };
    struct Slot {
        quint32 check = 0;  // the high half of the hash
        qint32 known = -1;  // the index in m_known; -1 for an empty slot
    };
    std::vector<Known> m_known;
    std::vector<Slot> m_slots;
    QByteArray m_knownBytes;

    QTypedArrayData<char16_t>* m_block = nullptr;  // holds one reference while current
    char16_t* m_next = nullptr;
    char16_t* m_end = nullptr;
    QStringDecoder m_decoder{QStringDecoder::Utf8,
                             QStringDecoder::Flag::Stateless};
};

// A text read from stored data: from the pool in use on this thread, else an
// ordinary QString.
QString storedText(QByteArrayView utf8);
// The same for a text that many records repeat (TextPool::repeated).
QString storedRepeatedText(QByteArrayView utf8);

}  // namespace casevane::store
