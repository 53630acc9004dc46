#pragma once

// Lets the player data reach the popups: the save's failure notice. Called once the managers exist.
void ConnectPopupServiceHooks();
