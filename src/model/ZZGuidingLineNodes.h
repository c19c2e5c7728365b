#pragma once

#include <memory>

// The guiding lines one turn added for face marks, as the model keeps them: a handle to something only the
// scene that drew the lines defines. The model and the screens copy it, keep it with the turn in the
// history and give it back to the scene when the turn is undone; copies share the lines. An empty handle
// stands for a turn that added none.
class ZZGuidingLineNodes {
public:
    // Defined by the scene.
    struct Nodes;

    ZZGuidingLineNodes() = default;
    explicit ZZGuidingLineNodes(std::shared_ptr<const Nodes> nodes) : m_nodes(std::move(nodes)) {}

    bool empty() const { return !m_nodes; }
    const Nodes* nodes() const { return m_nodes.get(); }

    friend bool operator==(const ZZGuidingLineNodes&, const ZZGuidingLineNodes&) = default;

private:
    std::shared_ptr<const Nodes> m_nodes;
};
