/*
 * Builds an Aho–Corasick automaton from a list of names and steps it through text one UTF-16 unit
 * at a time. The constructor grows a trie in ordered maps, flattens its edges into one array plus
 * a table for the root, and then links each node to its suffixes. The order matters, because
 * linking calls child(), which reads the flattened edges and the root table. Searching changes
 * nothing in the object: find keeps its state in a local variable and moves it with step().
 */
#include "practice/name_finder.h"

#include <algorithm>
#include <map>
#include <queue>

namespace casevane::practice {

NameFinder::NameFinder(const QList<QString>& names) : m_nameNext(size_t(names.size()), -1) {
    // The trie, with each node's edges in an ordered map while it is built.
    std::vector<std::map<char16_t, int>> children(1);
    // These hold the head and tail of each node's chain of equal names. If entries 0 and 1 are the
    // same name, firstName is 0 and m_nameNext[0] is 1, so find reports both.
    std::vector<int> firstName(1, -1);
    std::vector<int> lastName(1, -1);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (names[i].isEmpty()) continue;
        int node = 0;
        for (const QChar ch : names[i]) {
            // The size is read before the new node is pushed, so it is the index that node will
            // get.
            auto [it, added] = children[size_t(node)].try_emplace(ch.unicode(), int(children.size()));
            if (added) {
                children.emplace_back();
                firstName.push_back(-1);
                lastName.push_back(-1);
            }
            node = it->second;
        }
        // Names that read the same end at the same node, in list order.
        if (lastName[size_t(node)] < 0) firstName[size_t(node)] = int(i);
        else m_nameNext[size_t(lastName[size_t(node)])] = int(i);
        lastName[size_t(node)] = int(i);
    }

    m_nodes.resize(children.size());
    for (size_t n = 0; n < children.size(); ++n) {
        Node& node = m_nodes[n];
        node.firstEdge = int(m_edges.size());
        node.edgeCount = int(children[n].size());
        node.firstName = firstName[n];
        node.hasNames = firstName[n] >= 0;
        for (const auto& [ch, to] : children[n]) m_edges.push_back({ch, to});
    }
    // One slot for each UTF-16 unit. 0 can stand for "no edge" because no edge leads back to the
    // root.
    m_rootTable.assign(0x10000, 0);
    for (const auto& [ch, to] : children[0]) m_rootTable[ch] = to;

    // Suffix links, breadth first so a node's parent's links are ready before it.
    std::queue<int> queue;
    for (const auto& [ch, to] : children[0]) queue.push(to);
    while (!queue.empty()) {
        const int parent = queue.front();
        queue.pop();
        for (const auto& [ch, to] : children[size_t(parent)]) {
            // With the names "abc" and "bc", node "ab" falls back to "b"; trying 'c' from there
            // reaches "bc", which becomes the suffix of "abc".
            int fail = m_nodes[size_t(parent)].fail;
            int next = child(fail, ch);
            while (next < 0 && fail != 0) {
                fail = m_nodes[size_t(fail)].fail;
                next = child(fail, ch);
            }
            // A node is never its own suffix: the root's child falls back to the root.
            m_nodes[size_t(to)].fail = next >= 0 && next != to ? next : 0;
            const Node& failNode = m_nodes[size_t(m_nodes[size_t(to)].fail)];
            // The fallback node is shallower, so its own namedSuffix is already set. This lets
            // find jump from name to name past nodes that end none.
            m_nodes[size_t(to)].namedSuffix = failNode.hasNames ? m_nodes[size_t(to)].fail : failNode.namedSuffix;
            queue.push(to);
        }
    }
}

int NameFinder::child(int node, char16_t ch) const {
    if (node == 0) return m_rootTable.empty() || m_rootTable[ch] == 0 ? -1 : m_rootTable[ch];
    const Node& n = m_nodes[size_t(node)];
    const auto begin = m_edges.begin() + n.firstEdge;
    const auto end = begin + n.edgeCount;
    // The binary search relies on each node's edges being sorted by character, the order in which
    // the map yielded them.
    const auto it = std::lower_bound(begin, end, ch, [](const Edge& e, char16_t c) { return e.ch < c; });
    return it != end && it->ch == ch ? it->to : -1;
}

// Follows suffix links until an edge fits; a character that fits nowhere leaves the state at the
// root. Each fallback shortens the matched part, so the total work stays linear in the text.
int NameFinder::step(int state, char16_t ch) const {
    for (;;) {
        const int next = child(state, ch);
        if (next >= 0) return next;
        if (state == 0) return 0;
        state = m_nodes[size_t(state)].fail;
    }
}

}  // namespace casevane::practice
