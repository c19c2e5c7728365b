#pragma once

#include "model/ZZGeometry.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace scene3d {
class Node;
}

// One recorded quarter turn: the axis, the layers along it, the sense, and whether it turns those layers
// or the whole cube. A half turn is two equal actions. Actions are values: copies share nothing but the
// guiding-line nodes, which belong to the scene.
class ZZRotationAction {
public:
    using GuidingLineNodes = std::vector<std::shared_ptr<scene3d::Node>>;

    ZZRotationAction(ZZAxisIndex axisIndex, std::set<int> layers, int rotationDirection, bool applyToLayer);
    static ZZRotationAction actionWithAxisIndex(ZZAxisIndex axisIndex, std::set<int> layers,
                                                int rotationDirection, bool applyToLayer);

    ZZAxisIndex axisIndex() const { return m_axisIndex; }
    void setAxisIndex(ZZAxisIndex axisIndex) { m_axisIndex = axisIndex; }
    const std::set<int>& layers() const { return m_layers; }
    void setLayers(std::set<int> layers) { m_layers = std::move(layers); }
    // +1 or -1: a quarter turn by rotationDirection * pi/2 about the axis's signed unit vector.
    int rotationDirection() const { return m_rotationDirection; }
    void setRotationDirection(int rotationDirection) { m_rotationDirection = rotationDirection; }
    // False for a turn of the whole cube.
    bool applyToLayer() const { return m_applyToLayer; }
    void setApplyToLayer(bool applyToLayer) { m_applyToLayer = applyToLayer; }
    const std::optional<std::string>& actionNotation() const { return m_actionNotation; }
    void setActionNotation(std::optional<std::string> notation) { m_actionNotation = std::move(notation); }
    const GuidingLineNodes& guidingLineNodesGenerated() const { return m_guidingLineNodesGenerated; }
    void setGuidingLineNodesGenerated(GuidingLineNodes nodes) {
        m_guidingLineNodesGenerated = std::move(nodes);
    }

    // The opposite turn of the same layers, with the same guiding-line nodes and no notation.
    ZZRotationAction reversedAction() const;
    std::string description() const;

    // Parses one move ("R", "Uw'", "F2") on a cube of numLayers into a layer action, and gives the signed
    // number of quarter turns (-2, -1, +1, +2) in nRotation. Characters after the optional parts are
    // ignored. Throws std::invalid_argument for a bad token, a wide move below 4 layers or an order below 1.
    static ZZRotationAction _rotationActionForNotationString(std::string_view notationString, int numLayers,
                                                             bool usingClockWise, int& nRotation);
    // Parses moves separated by white space into quarter-turn actions, in order (two equal actions for a
    // half turn). Throws as the one-move parser, naming the bad move.
    static std::vector<ZZRotationAction> rotationActionsForSolutionString(std::string_view solutionString,
                                                                          int numLayer, bool usingClockWise);
    // The moves of a move list: its pieces between white space and line breaks, empty pieces dropped.
    static std::vector<std::string_view> solutionTokens(std::string_view solutionString);

private:
    ZZAxisIndex m_axisIndex;
    std::set<int> m_layers;
    int m_rotationDirection;
    bool m_applyToLayer;
    std::optional<std::string> m_actionNotation;
    GuidingLineNodes m_guidingLineNodesGenerated;
};
