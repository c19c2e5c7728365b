#pragma once

#include "model/CubeTurn.h"
#include "model/ZZGeometry.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// One recorded quarter turn: the axis, the layers along it, the sense, and whether it turns those layers
// or the whole cube. A half turn is two equal actions. Actions are values: copies share nothing but the
// guiding lines, which belong to the scene.
class ZZRotationAction {
public:
    ZZRotationAction(ZZAxisIndex axisIndex, std::set<int> layers, int rotationDirection, bool applyToLayer);
    // The committed quarter turn, with the guiding lines it added.
    explicit ZZRotationAction(CubeTurn turn) : m_turn(std::move(turn)) {}
    static ZZRotationAction actionWithAxisIndex(ZZAxisIndex axisIndex, std::set<int> layers,
                                                int rotationDirection, bool applyToLayer);

    // The turn to play or undo, whole.
    const CubeTurn& turn() const { return m_turn; }

    ZZAxisIndex axisIndex() const { return m_turn.axis; }
    void setAxisIndex(ZZAxisIndex axisIndex) { m_turn.axis = axisIndex; }
    const std::set<int>& layers() const { return m_turn.layers; }
    void setLayers(std::set<int> layers) { m_turn.layers = std::move(layers); }
    // +1 or -1: a quarter turn by rotationDirection * pi/2 about the axis's signed unit vector.
    int rotationDirection() const { return m_turn.rotationDirection; }
    void setRotationDirection(int rotationDirection) { m_turn.rotationDirection = rotationDirection; }
    // False for a turn of the whole cube.
    bool applyToLayer() const { return m_turn.applyToLayer; }
    void setApplyToLayer(bool applyToLayer) { m_turn.applyToLayer = applyToLayer; }
    const std::optional<std::string>& actionNotation() const { return m_actionNotation; }
    void setActionNotation(std::optional<std::string> notation) { m_actionNotation = std::move(notation); }
    const ZZGuidingLineNodes& guidingLineNodesGenerated() const { return m_turn.guidingLineNodesGenerated; }
    void setGuidingLineNodesGenerated(ZZGuidingLineNodes nodes) {
        m_turn.guidingLineNodesGenerated = std::move(nodes);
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
    CubeTurn m_turn;
    std::optional<std::string> m_actionNotation;
};
