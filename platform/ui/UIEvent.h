#pragma once
#include "platform/core/MulticastEvent.h"

// A widget's event (a button's click, a slider's value): the general multicast event.
template <class... Args>
using UIEvent = MulticastEvent<Args...>;
