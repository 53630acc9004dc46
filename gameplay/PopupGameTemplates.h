#pragma once

// Adds the game-over and result popups to the popup table, once; the game scene does this when it is
// built, so the table of the layer below never has to know these popups.
void AddGamePopupTemplates();
