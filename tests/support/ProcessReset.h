#pragma once

// Puts every process-wide singleton and cache back to the state of a fresh program start: the
// runtime and its scenes, sprite cache, key-value store, data and content folders, clocks, random
// generator, screen, configuration and session counters. Runs before every test (also for tests
// without a fixture), so the suite passes in any order in one process.
void ResetProcessState();
