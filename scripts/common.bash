# Sourced by the scripts of this folder: the root of the tree, and the
# parallel jobs of builds and test runs (NOCTA_JOBS, default the cores).
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=${NOCTA_JOBS:-$(nproc 2>/dev/null || echo 2)}
