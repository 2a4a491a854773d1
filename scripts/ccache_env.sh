# Sourced by the build scripts: lets ccache hit across clones and build folders. Paths below the
# clone are hashed relative to it, the working folder is left out of the hash, and the
# precompiled headers are usable from the cache (their defines and timestamps are not compared)
# and hashed through the checksum that scripts/ccache_launch.sh writes beside each.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_PCH_EXTSUM=true
# Entries of their own: a manifest that still lists a header's whole hash (from before the
# checksums) made every hit read the 64 MB header again.
export CCACHE_NAMESPACE=tolvanrix-pchsum
