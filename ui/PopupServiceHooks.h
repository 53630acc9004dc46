#pragma once

// Lets the layers below the popups reach them: the advertising manager's offers and notices, and the
// save's failure notice. Called once the managers exist.
void ConnectPopupServiceHooks();
