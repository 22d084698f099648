# Sourced by the test and benchmark commands (bash, set -euo pipefail): starts
# the private services they run against (a sound server with a null sink, a
# print server with test queues). Each script under scripts/services/ starts
# its own in a private folder when the machine has it, exports where it is,
# and adds the command that stops it to stop_services; all are stopped when
# the calling command ends.
#
# An account without a runtime folder of its own (no session: a test run as
# another account, a container) would have Qt and the sound server's clients
# each make one in /tmp and leave it there: the run gets a private one (mode
# 0700, as they require), removed after the services.
stop_services=()
own_runtime=""
stop_all() {
  local c
  for c in "${stop_services[@]}"; do eval "$c" || true; done
  [ -z "$own_runtime" ] || rm -rf "$own_runtime"
}
trap stop_all EXIT
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  own_runtime=$(mktemp -d "${TMPDIR:-/tmp}/brotalia-run.XXXXXX")
  export XDG_RUNTIME_DIR=$own_runtime
fi
for service in "$(dirname "${BASH_SOURCE[0]}")"/services/*.sh; do
  [ -f "$service" ] || continue
  # shellcheck source=/dev/null
  source "$service"
done
