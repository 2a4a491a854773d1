// The frame of a one-step read of the loaded result file: the file opened again (refused when it
// changed since the first read, whose line positions the step read relies on), and a failure
// reported with the run's error set.
#pragma once

#include <functional>

struct State;

namespace post {

class StreamedFile;

// Runs `read` on the loaded result file; false after a message when the file cannot be opened,
// changed since it was loaded, or `read` throws a ListingError.
bool reread_loaded_result(State& st, const std::function<void(StreamedFile&)>& read);

}  // namespace post
