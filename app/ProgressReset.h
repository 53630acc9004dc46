#pragma once

// Erases the saved progress after asking on the terminal (unless `assumeYes`). True when erased.
bool ResetProgress(bool assumeYes);
