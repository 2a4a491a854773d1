// How many queued events the message pumps have run, in every application of the program.
#pragma once

namespace gui {

// Work done while nothing pumped (beside a wait) that finds the count unchanged afterwards knows
// that no event's handler ran since it looked at the tables.
long long events_run();

}  // namespace gui
