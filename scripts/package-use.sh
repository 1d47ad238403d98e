#!/usr/bin/env bash
# Run inside a clean chroot by package-check.sh: installs the packages from
# DEB_DIR with their dependencies, uses each as a user would, purges them
# and checks that nothing they installed or made is left.
# Usage: package-use.sh DEB_DIR
set -euo pipefail
debs=$1
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
apt-get update -qq
apt-get install -y -qq -o Dpkg::Use-Pty=0 --no-install-recommends "$debs"/*.deb >/dev/null

fail() { echo "in the chroot: $*" >&2; exit 1; }
exchanger --version | grep -qx "exchanger [0-9.]*" || fail "exchanger --version"
envcal -V | grep -qx "envcal [0-9.]*" || fail "envcal -V"
exchanger solve --arrangement counter --unknown cold-exiting --ua 8000 --cp-warm 4180 \
  --cp-cold 4180 --flow-warm 2 --warm-in 90 --warm-out 60 --cold-in 20 --format csv >/dev/null ||
  fail "exchanger solve"
# A file's cases through the packaged many-case solver: no note that it is missing.
printf 'arrangement,unknown,ua,cp_warm,cp_cold,flow_warm,warm_in,warm_out,cold_in\ncounter,cold-exiting,8000,4180,4180,2,90,60,20\n' \
  >/tmp/cases.csv
notes=$(exchanger solve --input /tmp/cases.csv --format csv 2>&1 >/dev/null) || fail "exchanger solve --input"
[ -z "$notes" ] || fail "exchanger solve --input: $notes"
rm /tmp/cases.csv
envcal catalogue --format json >/dev/null || fail "envcal catalogue"
for page in exchanger envcal; do
  [ -f "/usr/share/man/man1/$page.1.gz" ] || fail "no compressed man page $page.1.gz"
done
[ -L /usr/share/bash-completion/completions/envcal ] || fail "envcal's completion is no link"
[ -d /usr/share/doc/python3-thermalcalc/examples ] || fail "no examples"
# root imports the module, as the bug report did: the byte code made then
# must go with the package.
python3 -c 'import thermalcalc, importlib.metadata as m
assert m.version("thermalcalc") == thermalcalc.__version__
r = thermalcalc.solve(arrangement="counter", unknown="outlets", ua=5000, cp_warm=4180,
                      cp_cold=2000, flow_warm=1, flow_cold=3, warm_in=90, cold_in=20)
assert abs(r.warm_out - 48.665) < 1e-3, r.warm_out' || fail "python3 -c 'import thermalcalc'"

owned=$(dpkg -L thermal-calculators python3-thermalcalc | grep -v '^/\.$\|^/usr$\|^/usr/share\(/doc\|/man\|/man/man1\)\?$')
apt-get purge -y -qq -o Dpkg::Use-Pty=0 thermal-calculators python3-thermalcalc >/dev/null
left=()
while IFS= read -r path; do
  # A folder other packages also use stays; everything else must be gone.
  if [ -e "$path" ] && ! { [ -d "$path" ] && [ -n "$(dpkg -S "$path" 2>/dev/null)" ]; }; then
    left+=("$path")
  fi
done <<<"$owned"
[ ! -e /usr/lib/python3/dist-packages/thermalcalc ] || left+=(/usr/lib/python3/dist-packages/thermalcalc)
if ((${#left[@]})); then fail "left after the purge: ${left[*]}"; fi
echo "installed, used and purged; nothing left behind"
