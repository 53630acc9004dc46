#pragma once
#include "app/CommandLine.h"

// Installs the desktop's outside services for this run: the analytics log in the data folder and the
// simulated ad network chosen by --ads. Headless runs print one "ad: ..." line per advert event.
void InstallServices(const Options& options);
