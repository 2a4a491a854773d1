/*
 * Returns two strings fixed at build time by preprocessor macros.
 */
#include "support/source_dir.h"

const char* tolva_source_dir() { return TOLVA_SOURCE_DIR; }

const char* tolva_fake_solver() { return TOLVA_FAKE_SOLVER; }
