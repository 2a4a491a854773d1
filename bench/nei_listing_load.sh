#!/usr/bin/env bash
# Speed of the NEi Nastran static listing reader: bench/listing_load.sh with the NEi listing.
#   bench/nei_listing_load.sh [path/to/build] [LISTING]
set -euo pipefail
exec bash "$(dirname "$0")/listing_load.sh" "${1:-$(dirname "$0")/../build}" nei ${2:+"$2"}
