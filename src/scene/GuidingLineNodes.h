#pragma once

#include "model/ZZGuidingLineNodes.h"
#include "scene/SCNGuidingLineNode.h"

#include <memory>
#include <vector>

// What a turn's guiding-line handle holds in this scene: the line nodes its commit added.
struct ZZGuidingLineNodes::Nodes {
    std::vector<std::shared_ptr<SCNGuidingLineNode>> lines;
};

// The line nodes behind a handle: none for an empty one.
inline const std::vector<std::shared_ptr<SCNGuidingLineNode>>&
guidingLinesOf(const ZZGuidingLineNodes& handle) {
    static const std::vector<std::shared_ptr<SCNGuidingLineNode>> none;
    return handle.empty() ? none : handle.nodes()->lines;
}

// A handle for line nodes: an empty one for none.
inline ZZGuidingLineNodes guidingLineNodesOf(std::vector<std::shared_ptr<SCNGuidingLineNode>> lines) {
    if (lines.empty()) {
        return {};
    }
    return ZZGuidingLineNodes(std::make_shared<const ZZGuidingLineNodes::Nodes>(std::move(lines)));
}
