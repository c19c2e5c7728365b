#pragma once

// Registers the game's screens in the screen factory under their groups ("MainMenu", "GamePlay",
// "GameWin", "SelectGameRank", "GameHelp" with its pages, "GameSettingsVC") and makes the shared main menu
// the one play screens reach. Safe to call more than once.
void registerShellScreens();
