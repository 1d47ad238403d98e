#!/usr/bin/env bash
# Installs what is missing, builds, and starts one of the programs.
# Usage: ./run.sh exchanger   or   ./run.sh envcal
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
program=${1:-}
case "$program" in
  exchanger | envcal) ;;
  *) echo "usage: $0 exchanger|envcal" >&2; exit 2 ;;
esac
"$root/scripts/setup.sh" "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
exec "$root/build/$program/$program"
