#pragma once

// Fills the slots through which lower layers read the layers above them: the reports' current song and
// the title's wait on the age gate. Idempotent; called when the managers are built (and by tests that
// need them).
void ConnectLayerHooks();
