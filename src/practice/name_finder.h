#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <vector>

namespace casevane::practice {

// Finds which of many names occur in a text, in one pass over the text however
// many names there are (an Aho–Corasick automaton over UTF-16 code units). A
// name is found exactly where QString::contains(name, Qt::CaseSensitive) finds
// it, so a page counting thousands of parties over thousands of cases reads each
// case's texts once instead of once per party.
class NameFinder {
public:
    // The names to look for, by their index in the list; empty names are never found.
    explicit NameFinder(const QList<QString>& names);

    // Calls found(index) for every name occurring in text, once per occurrence
    // (a name found twice is reported twice; callers that count a name once keep
    // their own mark).
    template <typename Found>
    void find(QStringView text, Found&& found) const {
        int state = 0;
        for (const QChar ch : text) {
            state = step(state, ch.unicode());
            for (int at = m_nodes[size_t(state)].hasNames ? state : m_nodes[size_t(state)].namedSuffix; at > 0;
                 at = m_nodes[size_t(at)].namedSuffix)
                for (int k = m_nodes[size_t(at)].firstName; k >= 0; k = m_nameNext[size_t(k)]) found(k);
        }
    }

private:
    struct Node {
        int firstEdge = 0;    // its edges in m_edges: [firstEdge, firstEdge + edgeCount), by character
        int edgeCount = 0;
        int fail = 0;         // the longest proper suffix that is also a node
        int namedSuffix = 0;  // the longest proper suffix ending a name (0: none)
        int firstName = -1;   // the first name ending here (next ones through m_nameNext)
        bool hasNames = false;
    };
    struct Edge {
        char16_t ch;
        int to;
    };

    int child(int node, char16_t ch) const;
    int step(int state, char16_t ch) const;

    std::vector<Node> m_nodes;
    std::vector<Edge> m_edges;
    std::vector<int> m_nameNext;
    // The root's edges as a table: most characters of a text are read at the root.
    std::vector<int> m_rootTable;
};

}  // namespace casevane::practice
