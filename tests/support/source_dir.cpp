#include "support/source_dir.h"

const char* tolva_source_dir() { return TOLVA_SOURCE_DIR; }
