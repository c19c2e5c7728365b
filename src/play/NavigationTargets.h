#pragma once

#include "play/MainMenuNavigationDelegate.h"

#include <memory>
#include <string>
#include <vector>

// What the navigation hub hands the screens it opens that other parts of the game build. Each such screen
// registers its maker in the screen factory under its group ("CubeRecognizer", "ShowCubeSolution") and
// takes its input here, before its view loads, in the order of the setters.
class CubeRecognizerSetup {
public:
    virtual ~CubeRecognizerSetup() = default;
    virtual void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) = 0;
    virtual void setNumLayers(int numLayers) = 0;
};

class ShowCubeSolutionSetup {
public:
    virtual ~ShowCubeSolutionSetup() = default;
    virtual void setMainMenuNavigationDelegate(std::weak_ptr<MainMenuNavigationDelegate> delegate) = 0;
    virtual void setNumLayers(int numLayers) = 0;
    virtual void
    setRecognizedCubeFaces(std::shared_ptr<const MainMenuNavigationDelegate::RecognizedFaces> faces) = 0;
    virtual void
    setGridCentroidsColors(std::vector<std::shared_ptr<recognition::RecognizedCubeGrid>> colors) = 0;
    virtual void setSolutionString(std::string solutionString) = 0;
};
